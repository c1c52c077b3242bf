#pragma once

#include <vector>

namespace subrava::test
{
// Timing of notes as a listener hears it: where a note's RMS envelope (20 ms) rises through half the
// note's level and where it falls back through it.

// A bass line of separate notes (110, 82.4, 146.8, 98 and 123.5 Hz, 0.4 s each, 0.6 s apart from the
// end of one to the start of the next), after `leadIn` seconds of silence, with `tail` seconds of
// silence after the last note.
struct BassLine
{
    double sampleRate = 0.0;
    std::vector<float> samples;
    std::vector<int> noteStarts; // first sample of each note

    static constexpr double noteSeconds = 0.4;
    static constexpr double restSeconds = 0.6;
};

BassLine makeBassLine (double sampleRate, double leadIn = 0.3, double tail = 0.4, float amplitude = 0.5f);

struct NoteEdges
{
    double onset = 0.0;   // samples: the envelope rises through half the note's level
    double release = 0.0; // samples: the envelope falls back through it for the last time
    bool found = false;
};

// The edges of every note of `line` in `signal`, which lags the line by about `expectedDelay` samples
// (each note is looked for from a quarter of the note spacing before that). A note whose envelope never
// rises stays not found.
std::vector<NoteEdges> findNoteEdges (const float* signal, int numSamples, const BassLine& line, int expectedDelay);

// Mean offset, in milliseconds, of `later`'s onsets (or releases) from `reference`'s moved by
// `referenceDelay` samples, over the notes found in both. NaN when no note is found in both.
double meanOnsetOffsetMs (const std::vector<NoteEdges>& later, const std::vector<NoteEdges>& reference,
                          double referenceDelay, double sampleRate);
double meanReleaseOffsetMs (const std::vector<NoteEdges>& later, const std::vector<NoteEdges>& reference,
                            double referenceDelay, double sampleRate);
} // namespace subrava::test
