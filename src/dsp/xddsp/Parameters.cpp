/*
 * Keeps the listener list in step with listener lifetimes and fans each accepted change out to
 * every listener.
 */
#include "dsp/xddsp/Parameters.h"

#include <algorithm>

namespace XDDSP
{
Parameters::ParameterListener::ParameterListener (Parameters& registryToJoin) : registry (registryToJoin)
{
    // Registration order is notification order.
    registry.listeners.push_back (this);
}

Parameters::ParameterListener::~ParameterListener()
{
    auto& list = registry.listeners;
    const auto entry = std::find (list.begin(), list.end(), this);

    // Removing the address on destruction keeps the setters from calling a destroyed listener.
    if (entry != list.end())
        list.erase (entry);
}

void Parameters::ParameterListener::updateSampleRate (double, double) {}
void Parameters::ParameterListener::updateBufferSize (int) {}
void Parameters::ParameterListener::updateCustomParameter (int, int) {}

void Parameters::setSampleRate (double newSampleRate)
{
    // The negated comparison also rejects NaN, besides 0 and negatives.
    if (! (newSampleRate > 0.0))
        return;

    sampleRate = newSampleRate;
    sampleInterval = 1.0 / newSampleRate;

    for (auto* listener : listeners)
        listener->updateSampleRate (sampleRate, sampleInterval);
}

void Parameters::setBufferSize (int newBufferSize)
{
    if (newBufferSize <= 0)
        return;

    bufferSize = newBufferSize;

    for (auto* listener : listeners)
        listener->updateBufferSize (bufferSize);
}
} // namespace XDDSP
