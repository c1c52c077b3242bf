#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A short stereo bass line (E2, A2, D2 with harmonics and a plucked envelope), peaking at -6 dBFS,
// so the plug-in can be heard and measured without any audio file at hand.
juce::AudioBuffer<float> makeDemoBassClip (double sampleRate);
