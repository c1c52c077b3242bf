#pragma once

#include <algorithm>

namespace XDDSP
{
// Root of every processing node. A block (or part of one) is processed by `process`, which runs the
// node's cycle: `startProcess` chooses the step length, `stepProcess` runs once per step (and once
// more for what remains, even when nothing remains), `finishProcess` closes the block.
class ComponentBaseClass
{
public:
    ComponentBaseClass() = default;
    virtual ~ComponentBaseClass() = default;

    virtual void reset() {}
    virtual int startProcess (int start, int length) = 0;
    virtual void stepProcess (int, int) {}
    virtual void finishProcess() {}
    virtual void process (int start, int length) = 0;

    // Components are wired to each other's members by address.
    ComponentBaseClass (const ComponentBaseClass&) = delete;
    ComponentBaseClass& operator= (const ComponentBaseClass&) = delete;
};

// Base of every component. Derived is the component's own class; a block is cut into steps of at
// most MaxStep samples, so control inputs read once per step are read at least every MaxStep samples.
template <typename Derived, int MaxStep>
class Component : public ComponentBaseClass
{
public:
    Component() = default;

    int startProcess (int, int length) override { return std::min (length, MaxStep); }

    void process (int start, int length) override
    {
        if (! active)
            return;

        const int step = derived()->startProcess (start, length);
        int remaining = length;
        int position = start;

        while (step < remaining)
        {
            derived()->stepProcess (position, step);
            position += step;
            remaining -= step;
        }

        derived()->stepProcess (position, remaining);
        derived()->finishProcess();
    }

    // The component itself as its own class. Only valid once construction has finished, so the cast
    // is made where it is used, never stored from the base's constructor.
    Derived* derived() noexcept { return static_cast<Derived*> (this); }

    bool active = true;
};
} // namespace XDDSP
