#pragma once

#include <vector>

namespace XDDSP
{
// The sample rate and block size one signal graph runs at. Everything whose storage depends on them
// registers as a listener and is told synchronously, in registration order, when they change.
class Parameters
{
public:
    class ParameterListener
    {
    public:
        explicit ParameterListener (Parameters& registryToJoin);
        virtual ~ParameterListener();

        virtual void updateSampleRate (double newSampleRate, double newSampleInterval);
        virtual void updateBufferSize (int newBufferSize);
        virtual void updateCustomParameter (int, int);

        Parameters& registry;

        // The registry keeps this object's address.
        ParameterListener (const ParameterListener&) = delete;
        ParameterListener& operator= (const ParameterListener&) = delete;
    };

    Parameters() = default;
    virtual ~Parameters() = default;

    // Values of 0 or less are ignored and announced to nobody.
    void setSampleRate (double newSampleRate);
    void setBufferSize (int newBufferSize);

    double sampleRate = 44100.0;
    double sampleInterval = 1.0 / 44100.0;
    int bufferSize = 1;
    std::vector<ParameterListener*> listeners;

    // Listeners keep a reference to this object.
    Parameters (const Parameters&) = delete;
    Parameters& operator= (const Parameters&) = delete;
};
} // namespace XDDSP
