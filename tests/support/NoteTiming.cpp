/*
 * Builds a test bass line of five sine notes with faded edges at known starts. findNoteEdges then
 * locates each note's onset and release in a rendered signal, as half-peak crossings of a 20 ms
 * moving RMS envelope. The mean-offset functions compare the edges found in two renderings, note
 * by note, and give the average shift in milliseconds. A typical flow is makeBassLine, rendering,
 * findNoteEdges on the output and on a reference, then meanOnsetOffsetMs or meanReleaseOffsetMs.
 */
#include "support/NoteTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace subrava::test
{
namespace
{
constexpr double noteFrequencies[] = { 110.0, 82.4, 146.8, 98.0, 123.5 };
constexpr double envelopeSeconds = 0.02;
constexpr double fadeSeconds = 0.002;
constexpr double pi = 3.141592653589793;

// RMS over the `window` samples ending at each sample.
std::vector<double> rmsEnvelope (const float* x, int n, int window)
{
    // For i below window the sum holds only i + 1 squares but is still divided by window, so the
    // envelope ramps up over the first window samples.
    std::vector<double> envelope ((size_t) n);
    double sum = 0.0;

    for (int i = 0; i < n; ++i)
    {
        sum += (double) x[i] * (double) x[i];

        if (i >= window)
            sum -= (double) x[i - window] * (double) x[i - window];

        // Subtracting old squares can leave a tiny negative sum from rounding; clamping at zero
        // keeps sqrt defined.
        envelope[(size_t) i] = std::sqrt (std::max (0.0, sum) / (double) window);
    }

    return envelope;
}

// Where the envelope passes `level` between samples i - 1 and i, by linear interpolation.
double crossing (const std::vector<double>& envelope, size_t i, double level)
{
    const double a = envelope[i - 1], b = envelope[i];
    // Linear interpolation between the two samples; for example, a = 0.2, b = 0.6 and level 0.3
    // give i - 1 + 0.25. Equal values would divide by zero, so i is returned instead.
    return b == a ? (double) i : (double) (i - 1) + (level - a) / (b - a);
}

template <typename Edge>
double meanOffsetMs (const std::vector<NoteEdges>& later, const std::vector<NoteEdges>& reference,
                     double referenceDelay, double sampleRate, Edge edge)
{
    double sum = 0.0;
    int count = 0;

    // Notes are paired by index up to the shorter list, and only pairs found in both renderings
    // count.
    for (size_t k = 0; k < std::min (later.size(), reference.size()); ++k)
    {
        if (later[k].found && reference[k].found)
        {
            sum += edge (later[k]) - (edge (reference[k]) + referenceDelay);
            ++count;
        }
    }

    // The mean offset is converted from samples to ms; for example, a 96-sample sum over 2 notes
    // at 48 kHz gives 1 ms. With no usable pair the result is NaN.
    return count > 0 ? 1000.0 * sum / (double) count / sampleRate : std::numeric_limits<double>::quiet_NaN();
}
} // namespace

BassLine makeBassLine (double sampleRate, double leadIn, double tail, float amplitude)
{
    BassLine line;
    line.sampleRate = sampleRate;

    const auto noteLength = (int) std::lround (BassLine::noteSeconds * sampleRate);
    const auto spacing = (int) std::lround ((BassLine::noteSeconds + BassLine::restSeconds) * sampleRate);
    const auto first = (int) std::lround (leadIn * sampleRate);
    const auto numNotes = (int) std::size (noteFrequencies);
    // The buffer holds the lead-in, the first numNotes - 1 note spacings, one full last note and
    // the tail.
    line.samples.assign ((size_t) (first + (numNotes - 1) * spacing + noteLength + (int) std::lround (tail * sampleRate)), 0.0f);

    for (int k = 0; k < numNotes; ++k)
    {
        const int start = first + k * spacing;
        line.noteStarts.push_back (start);

        for (int i = 0; i < noteLength; ++i)
        {
            // 2 ms fades: a note, not a click.
            const double fade = std::min (1.0, (double) std::min (i, noteLength - 1 - i) / (fadeSeconds * sampleRate));
            // A raised cosine takes the gain from 0 to 1 over the fade; at 48 kHz the fade is 96
            // samples, so sample 48 gets fade 0.5 and gain 0.5.
            const double gain = 0.5 - 0.5 * std::cos (pi * fade);
            // The sine restarts at phase 0 at each note's start, because i counts from that start.
            line.samples[(size_t) (start + i)] = amplitude * (float) (gain * std::sin (2.0 * pi * noteFrequencies[k] * i / sampleRate));
        }
    }

    return line;
}

std::vector<NoteEdges> findNoteEdges (const float* signal, int numSamples, const BassLine& line, int expectedDelay)
{
    // The window is 20 ms of samples (960 at 48 kHz) and never less than one sample.
    const auto envelope = rmsEnvelope (signal, numSamples, std::max (1, (int) std::lround (envelopeSeconds * line.sampleRate)));
    const auto spacing = (int) std::lround ((BassLine::noteSeconds + BassLine::restSeconds) * line.sampleRate);
    std::vector<NoteEdges> edges;

    for (const int start : line.noteStarts)
    {
        // Each note is looked for in its own stretch of the signal, from a quarter of the spacing before
        // its expected start to the next note's stretch.
        const auto from = (size_t) std::clamp (start + expectedDelay - spacing / 4, 1, numSamples);
        // Stretches run from start + delay - S/4 to start + delay + S - S/4, for spacing S, so
        // consecutive stretches abut. The clamp at 1 keeps envelope[i - 1] in range.
        const auto to = (size_t) std::clamp (start + expectedDelay + spacing - spacing / 4, 1, numSamples);
        NoteEdges note;

        // A stretch lying wholly past the end of the signal clamps to an empty range, and the note
        // is reported as not found.
        if (from >= to)
        {
            edges.push_back (note);
            continue;
        }

        const double level = *std::max_element (envelope.begin() + (long) from, envelope.begin() + (long) to);
        const double half = 0.5 * level;

        // A stretch with this little energy is treated as silence, so no edge is reported for it.
        if (level <= 1.0e-6)
        {
            edges.push_back (note);
            continue;
        }

        // The onset is the first upward crossing of half the stretch's peak, found by scanning
        // forward.
        for (size_t i = from; i < to; ++i)
        {
            if (envelope[i] >= half && envelope[i - 1] < half)
            {
                note.onset = crossing (envelope, i, half);
                note.found = true;
                break;
            }
        }

        // The release is the last downward crossing, found by scanning backward. It is searched
        // for even when no onset was found, but only the onset sets found.
        for (size_t i = to - 1; i > from; --i)
        {
            if (envelope[i - 1] >= half && envelope[i] < half)
            {
                note.release = crossing (envelope, i, half);
                break;
            }
        }

        edges.push_back (note);
    }

    return edges;
}

double meanOnsetOffsetMs (const std::vector<NoteEdges>& later, const std::vector<NoteEdges>& reference,
                          double referenceDelay, double sampleRate)
{
    return meanOffsetMs (later, reference, referenceDelay, sampleRate, [] (const NoteEdges& e) { return e.onset; });
}

double meanReleaseOffsetMs (const std::vector<NoteEdges>& later, const std::vector<NoteEdges>& reference,
                            double referenceDelay, double sampleRate)
{
    return meanOffsetMs (later, reference, referenceDelay, sampleRate, [] (const NoteEdges& e) { return e.release; });
}
} // namespace subrava::test
