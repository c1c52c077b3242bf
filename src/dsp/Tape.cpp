/*
 * Prepares and resets the tape module through the shared module frame, and turns one amount
 * control into settings for its drive, saturation and hiss blocks. Each block keeps its previous
 * value alongside the new one.
 */
#include "dsp/Tape.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
namespace
{
constexpr float defaultSaturation = 50.0f;
constexpr float defaultHiss = 20.0f;
constexpr float saturationDrive = 50.0f;
constexpr float hissLevel = 0.0030199517f; // -50.4 dB
} // namespace

void TapeModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        driveProcessor.prepare (spec);
        saturationProcessor.prepare (spec);
        hissProcessor.prepare (spec);
    });
}

void TapeModule::reset()
{
    // The blocks keep their settings and state; only saturation and hiss return to zero.
    resetFxModule (*this, [this] {
        saturation = 0.0f;
        hiss = 0.0f;
    });
}

void TapeModule::setAmt (float amt) noexcept
{
    amount = amt;
    // Choosing an amount puts back the default saturation and hiss, replacing any values set
    // earlier.
    saturation = defaultSaturation;
    hiss = defaultHiss;

    driveProcessor.amount = amt;
    // The current gain becomes the last target, not the gain reached so far. The new ramp
    // therefore starts from where the previous setting was headed.
    driveProcessor.currentGain = driveProcessor.targetGain.load();
    driveProcessor.targetGain = DriveProcessor::gainForAmount (amt);

    saturationProcessor.previousDrive = saturationProcessor.drive.load();
    saturationProcessor.drive = saturationDrive;

    hissProcessor.previousLevel = hissProcessor.level.load();
    hissProcessor.level = hissLevel;
}
} // namespace subrava::dsp
