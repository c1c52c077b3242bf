#include "Preview.h"

#include "editor/EditorLayout.h"
#include "resources/EmbeddedResources.h"

#include <cmath>

namespace subrava::artgen
{
namespace
{
using namespace subrava::layout;
using juce::Colour;
using Rect = juce::Rectangle<float>;

constexpr float pi = juce::MathConstants<float>::pi;

// Every font shares one typeface, loaded on the first call and kept in a function-local static for
// the rest of the run.
juce::Font dmSans (float height, float kerning = 0.0f)
{
    static const auto typeface = resources::dmSansTypeface();
    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (kerning);
}

bool knobShown (int knob, int page)
{
    // A knob is shown when its module is placed on every page or on exactly this page.
    const auto modulePage = knobPlacement (knob).page;
    return modulePage == everyPage || modulePage == page;
}

//==========================================================================
// The layout's rectangles, for checking the art against them

void drawControlRectangles (juce::Graphics& g, int page, bool popupOpen)
{
    // Fills at 28% alpha and outlines at 85% alpha, so the art under each rectangle still shows
    // while its edge stays sharp.
    const auto box = [&] (Bounds b, Colour colour) {
        g.setColour (colour.withAlpha (0.28f));
        g.fillRect (b.toFloat());
        g.setColour (colour.withAlpha (0.85f));
        g.drawRect (b.toFloat(), 0.5f);
    };

    // With the pop-up open, only the panel's parts and the main visualizer are marked; the return
    // skips the page's knobs and controls.
    if (popupOpen)
    {
        box (popup::closeButton, Colour (0xffff00ff));
        box (popup::title, Colour (0xff00c0ff));
        // Every row up to popup::maxRows is marked, however many rows a module actually uses.
        for (int row = 0; row < popup::maxRows; ++row)
        {
            box (popup::nameBounds (row), Colour (0xff00ff80));
            box (popup::controlBounds (row), Colour (0xffffa000));
            box (popup::valueBounds (row), Colour (0xff00ff80));
        }
        box (mainVisualizer, Colour (0xffff0000));
        return;
    }

    for (int knob = 0; knob < numKnobs; ++knob)
    {
        if (! knobShown (knob, page))
            continue;

        const auto bounds = knobBounds (knob);
        g.setColour (Colour (0x5000ff80));
        g.fillRect (bounds.toFloat());
        g.setColour (Colour (0xff00ff80));
        // Besides the filled bounds, a 29.4-unit circle centred in them is outlined to compare
        // with the knob drawn in the art.
        g.drawEllipse (bounds.toFloat().withSizeKeepingCentre (29.4f, 29.4f), 0.5f);

        g.setColour (Colour (0xc0ffe000));
        g.drawRect (hoverLabelBounds (knob).toFloat(), 0.5f);
    }

    for (auto b : { burgerButton, presetSaveButton, presetComboBox, presetPrevButton, presetNextButton })
        box (b, Colour (0xff00c0ff));
    // A meter draws its segments in the left 10 pixels of its bounds.
    for (auto b : { inputMeters[0], inputMeters[1], outputMeters[0], outputMeters[1] })
        box ({ b.x, b.y, 10, b.height }, Colour (0xffff0000));
    for (auto b : { inputSlider, mixSlider, outputSlider })
        box (b, Colour (0xffffa000));
    for (auto b : { inputValueLabel, mixValueLabel, outputValueLabel })
        box (b, Colour (0xff00ff80));
    for (auto b : { monoFreqLabel, qualityButton, phaseButton, oversampleButton, analogButton, bypassButton })
        box (b, Colour (0xffffa000));
    for (int plate = 0; plate < numPlates; ++plate)
    {
        box (visualizerBounds (static_cast<Plate> (plate)), Colour (0xffff0000));
        box (popupButtonBounds (static_cast<Plate> (plate)), Colour (0xffff00ff));
    }
    box (mainVisualizer, Colour (0xffff0000));
}

//==========================================================================
// The controls roughly as their looks draw them, to judge the finished window

void drawKnobRing (juce::Graphics& g, Bounds bounds, float proportion)
{
    // The radius is 70% of the smaller half-side, with integer halving first; 40x36 bounds give
    // 0.7 * 18 = 12.6.
    const auto r = 0.7f * (float) std::min (bounds.width / 2, bounds.height / 2);
    const auto start = 1.2f * pi;
    // The sweep runs from 1.2π up to 1.6π more at proportion 1. The 2 / r floor keeps a zero value
    // visible as an arc about 2 units long; with r = 12.6 that is about 0.16 rad.
    const auto end = start + std::max (proportion * 1.6f * pi, 2.0f / r);
    juce::Path ring;
    // An inner proportion of 0.8 makes the ring 20% of the radius thick.
    ring.addPieSegment (bounds.getCentreX() - r, bounds.getCentreY() - r, 2.0f * r, 2.0f * r, start, end, 0.8f);
    g.setColour (juce::Colours::white);
    g.fillPath (ring);
}

void drawHoverLabel (juce::Graphics& g, int knob, const juce::String& text)
{
    const auto bounds = hoverLabelBounds (knob).toFloat();
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds, 2.4f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bounds, 2.4f, 1.0f);
    g.setFont (dmSans (14.0f));
    // The text is inset 3 units on each side of the rounded box and justified to the side the
    // knob's label placement asks for.
    g.drawText (text, bounds.reduced (3.0f, 0.0f), hoverLabelJustification (hoverLabelPlacement (knob)), true);
}

void drawSliderThumb (juce::Graphics& g, Bounds slider, float proportion)
{
    const auto left = (float) slider.x;
    const auto w = (float) slider.width;
    const auto cy = slider.getCentreY();
    const auto tw = 18.75f, th = 7.9f;
    // The thumb's centre runs from left + tw/2 at 0 to the right end minus tw/2 at 1, so the thumb
    // never leaves the slider; a 100-unit slider at 0.5 centres it at left + 50.
    const auto tx = left + tw / 2.0f + proportion * (w - tw);
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (tx - tw / 2.0f, cy - th / 2.0f, tw, th, th / 2.0f);
    g.setColour (juce::Colours::black);
    // Two 2-unit dark bars, 3 units left and 1 unit right of the centre, sit symmetrically around
    // it as grip marks.
    g.fillRect (tx - 3.0f, cy - th / 2.0f, 2.0f, th);
    g.fillRect (tx + 1.0f, cy - th / 2.0f, 2.0f, th);
}

void drawWhiteButton (juce::Graphics& g, Bounds bounds, const juce::String& text)
{
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds.toFloat(), 4.0f);
    g.setColour (juce::Colours::black);
    g.setFont (dmSans (14.0f, 0.1f));
    g.drawText (text, bounds.toFloat(), juce::Justification::centred, true);
}

void drawMeter (juce::Graphics& g, Bounds bounds, float levelDb, float peakDb)
{
    // Maps dB to 0..21 lit segments over a 60 dB span after a 3.27 dB shift. For example, -9 dB
    // gives d = -5.73, so (54.27 / 60) * 21 + 0.5 = 19.49, which floors to 19 segments. Anything
    // at -3.27 dB or above lights all 21.
    const auto segments = [] (float db) {
        const auto d = db + 3.27f;
        return d <= -60.0f ? 0 : d >= 0.0f ? 21
                                           : (int) std::floor ((d + 60.0f) / 60.0f * 21.0f + 0.5f);
    };
    const auto lit = segments (levelDb);
    // The peak is capped at 20 so it always indexes a real segment.
    const auto peak = std::min (segments (peakDb), 20);
    const auto sh = 5.95f, h = (float) bounds.height;
    // The pitch spreads the space left over by 21 segments evenly between them, so 21 pitches
    // exactly fill the height. Segment 0 is at the bottom, and segment 20 starts at bounds.y.
    const auto s = sh + (h - 21.0f * sh) / 21.0f;

    for (int i = 0; i < 21; ++i)
    {
        // A segment is lit below the level, or when it is the peak segment at or above the level,
        // so a peak shows as a lone segment above the bar.
        const auto on = i < lit || (i == peak && peak >= lit);
        // Alpha drops 5% per segment below 19, reaching 0.05 at segment 0; the top two segments
        // stay opaque.
        const auto alpha = i >= 19 ? 1.0f : 1.0f - 0.05f * (float) (19 - i);
        const auto colour = on ? (i == 20 ? Colour (0xffff0021) : juce::Colours::white) : juce::Colours::black;
        g.setColour (colour.withAlpha (alpha));
        g.fillRect ((float) bounds.x, (float) bounds.y + h - (float) (i + 1) * s, 10.15f, sh);
    }
}

void drawSpectrum (juce::Graphics& g)
{
    const auto area = mainVisualizer.toFloat();
    const auto w = area.getWidth(), h = area.getHeight();
    // xOf spreads 20 Hz to 20 kHz over three decades of log10 after subtracting log10(20),
    // clamping other frequencies; about 632 Hz falls at the middle.
    const auto xOf = [&] (float f) { return area.getX() + (std::log10 (juce::jlimit (20.0f, 20000.0f, f)) - 1.30103f) / 3.0f * w; };
    // Values from -10 to 60 span the height bottom to top, and anything below -10 sits on the
    // bottom edge; 25 lands halfway at h - h * 35 / 70.
    const auto yOf = [&] (float v) { return area.getY() + (v < -10.0f ? h : h - h * (std::min (v, 60.0f) + 10.0f) / 70.0f); };

    g.setColour (Colour (0xff2a2a2a));
    // Eight lines cut the height into seven bands, each 10 units of the yOf scale.
    for (int k = 0; k <= 7; ++k)
        g.drawLine (area.getX(), area.getY() + (float) k * h / 7.0f, area.getRight(), area.getY() + (float) k * h / 7.0f, 0.5f);

    const float frequencies[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    for (auto f : frequencies)
        g.drawLine (xOf (f), area.getY(), xOf (f), area.getBottom(), 0.5f);

    g.setColour (Colour (0xff666666));
    g.setFont (dmSans (9.0f));
    for (auto f : frequencies)
    {
        const auto text = f < 1000.0f ? juce::String ((int) f) : juce::String (f / 1000.0f, 1) + "k";
        // Each label box is 40 units wide, centred on its grid line and 15 units above the bottom,
        // snapped to whole units and clipped to the area so the end labels stay inside.
        g.drawText (text, Rect ((float) (int) (xOf (f) - 20.0f), (float) (int) (area.getY() + h - 15.0f), 40.0f, 12.0f).getIntersection (area),
                    juce::Justification::centred, true);
    }

    g.setColour (Colour (0xff444444));
    // One band above the bottom is where yOf puts 0, since h - h * 10 / 70 = h - h / 7.
    g.drawLine (area.getX(), area.getY() + h - h / 7.0f, area.getRight(), area.getY() + h - h / 7.0f, 1.0f);

    for (int curve = 0; curve < 2; ++curve)
    {
        juce::Path p;
        for (int i = 1; i < 200; ++i)
        {
            // With i running from 1 to 199, f climbs geometrically to exactly 20000 Hz at i = 199,
            // starting just above 20 Hz.
            const auto f = 20.0f * std::pow (1000.0f, (float) i / 199.0f);
            // The first curve adds up to 12 units around 60 Hz, falling off as a Gaussian of the
            // distance in octaves.
            const auto boost = curve == 0 ? 12.0f * std::exp (-std::pow (std::log2 (f / 60.0f), 2.0f)) : 0.0f;
            // Each curve falls 9 units per octave from 38 at 100 Hz, with a 3-unit sine ripple.
            const auto v = 38.0f - 9.0f * std::log2 (f / 100.0f) + boost + 3.0f * std::sin ((float) i * 0.7f);
            const auto point = juce::Point<float> (xOf (f), yOf (v));
            if (i == 1)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
        g.setColour ((curve == 0 ? Colour (0xffff0000) : juce::Colours::white).withAlpha (0.4f));
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }

    g.setColour (Colour (0xff333333));
    g.drawRect (area, 1.0f);
}

void drawModuleDisplay (juce::Graphics& g, Bounds bounds, bool wave)
{
    const auto x0 = (float) bounds.x + 4.0f, w = (float) bounds.width - 8.0f;
    // The inner area keeps a 4-unit margin, and its vertical centre is rounded down by the integer
    // halving.
    const auto cy = (float) bounds.y + 4.0f + (float) ((bounds.height - 8) / 2);

    if (! wave)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 128));
        g.drawLine (x0, cy, x0 + w, cy, 1.0f);
        return;
    }

    juce::Path p;
    for (int i = 0; i <= 60; ++i)
    {
        const auto x = x0 + w * (float) i / 60.0f;
        // The trace draws two full sine periods across the width with an amplitude of 14 units.
        const auto y = cy - 14.0f * std::sin ((float) i / 60.0f * 4.0f * pi);
        if (i == 0)
            p.startNewSubPath (x, y);
        else
            p.lineTo (x, y);
    }
    g.setColour (juce::Colours::white);
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

void drawMockControls (juce::Graphics& g, int page, bool popupOpen)
{
    drawSpectrum (g);

    if (popupOpen)
        return;

    for (int knob = 0; knob < numKnobs; ++knob)
        if (knobShown (knob, page))
            drawKnobRing (g, knobBounds (knob), 0.1f + 0.8f * std::fmod ((float) knob * 0.37f, 1.0f));

    drawHoverLabel (g, knobIndex (modules::bassStack, Column::in), "-3.50 dB");
    drawHoverLabel (g, knobIndex (fxModuleAt (page, 1), Column::own), "12.00 Hz");
    drawHoverLabel (g, knobIndex (fxModuleAt (page, 2), Column::out), "0.00 dB");

    const std::array<float, 3> sliderValues { 0.5f, 1.0f, 0.62f };
    const std::array<const char*, 3> sliderTexts { "0.00 dB", "100.00 %", "5.76 dB" };
    const std::array<Bounds, 3> valueLabels { inputValueLabel, mixValueLabel, outputValueLabel };
    for (size_t i = 0; i < 3; ++i)
    {
        // The thumb, its value text and its label are paired by index across sliderCaptions,
        // sliderValues, sliderTexts and valueLabels.
        drawSliderThumb (g, sliderCaptions[i].control, sliderValues[i]);
        g.setColour (juce::Colours::white);
        g.setFont (dmSans (12.0f, 0.1f));
        g.drawText (sliderTexts[i], valueLabels[i].toFloat(), juce::Justification::centred, true);
    }

    drawWhiteButton (g, monoFreqLabel, "120.00 Hz");
    drawWhiteButton (g, qualityButton, "High");
    drawWhiteButton (g, phaseButton, juce::String::fromUTF8 ("0\xc2\xb0"));
    drawWhiteButton (g, oversampleButton, "2x");
    drawWhiteButton (g, analogButton, "Off");
    drawWhiteButton (g, bypassButton, "Off");

    g.setColour (juce::Colours::white);
    g.setFont (dmSans (12.0f));
    // The list's label sits 5 pixels in, and a label keeps a 5-pixel border of its own.
    g.drawText ("Default", presetComboBox.toFloat().reduced (10.0f, 1.0f),
                juce::Justification::centredLeft, true);

    drawMeter (g, inputMeters[0], -9.0f, -4.0f);
    drawMeter (g, inputMeters[1], -11.0f, -5.0f);
    drawMeter (g, outputMeters[0], -2.0f, 1.0f);
    drawMeter (g, outputMeters[1], -3.0f, 0.0f);

    drawModuleDisplay (g, bassStackVisualizer, true);
    drawModuleDisplay (g, subEngineVisualizer, true);
    for (int slot = 0; slot < modulesPerPage; ++slot)
        drawModuleDisplay (g, visualizerBounds (fxSlotPlate (slot)), page == 1);
}

// What the pop-up's own children draw: the title and the rows of FET Comp.
void drawMockPopupContents (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.setFont (dmSans (24.0f, 0.06f));
    g.drawText ("FET Comp", popup::title.toFloat(), juce::Justification::centred, true);

    const std::array<const char*, 4> names { "Attack", "Release", "Ratio", "Mono Split" };
    const std::array<const char*, 4> values { "0.01", "120.00", "", "Off" };
    for (int row = 0; row < 4; ++row)
    {
        g.setColour (juce::Colours::black);
        g.setFont (dmSans (12.6f));
        g.drawText (names[(size_t) row], popup::nameBounds (row).toFloat(), juce::Justification::centred, true);
        g.drawText (values[(size_t) row], popup::valueBounds (row).toFloat(), juce::Justification::centredRight, true);

        const auto control = popup::controlBounds (row).toFloat();
        if (row < 2)
        {
            // The track has margins of 5% of the width and is 7% of the height thick; its thumb
            // sits at 0 for row 0 and at 40% for row 1.
            const auto m = 0.05f * control.getWidth(), t = 0.07f * control.getHeight();
            g.fillRoundedRectangle (control.getX() + m, control.getCentreY() - 0.5f * t, control.getWidth() - 2.0f * m, t, 0.5f * t);
            const auto cx = control.getX() + m + (row == 0 ? 0.0f : 0.4f) * (control.getWidth() - 2.0f * m);
            const auto r = 0.2f * control.getHeight();
            g.setColour (juce::Colours::white);
            g.fillEllipse (cx - r, control.getCentreY() - r, 2.0f * r, 2.0f * r);
            g.setColour (Colour (0xff555555));
            g.drawEllipse (cx - r, control.getCentreY() - r, 2.0f * r, 2.0f * r, 0.5f * t);
        }
        else if (row == 2)
        {
            // Row 2 shows its value inside a boxed list, so its entry in values is empty.
            const auto box = control.reduced (1.0f);
            g.setColour (juce::Colours::white);
            g.fillRoundedRectangle (box, 2.0f);
            g.setColour (juce::Colours::black);
            g.drawRoundedRectangle (box, 2.0f, 1.0f);
            g.setFont (dmSans (11.76f));
            g.drawText ("4", control, juce::Justification::centred, true);
        }
        else
        {
            // Row 3 is a square outline 80% of the row height, centred in the control.
            const auto side = 0.8f * control.getHeight();
            g.setColour (juce::Colours::black);
            g.drawRoundedRectangle (control.withSizeKeepingCentre (side, side), 3.0f, 1.0f);
        }
    }
}
} // namespace

juce::Image composeWindow (const ArtLayers& layers, int page, int pixelWidth, bool withPopup)
{
    // The height is always 10/16 of the width, for example 600 for 960, and the image starts fully
    // transparent.
    juce::Image window (juce::Image::ARGB, pixelWidth, pixelWidth * 10 / 16, true);
    juce::Graphics g (window);
    g.addTransform (juce::AffineTransform::scale ((float) pixelWidth / (float) windowWidth));

    const auto target = layout::window.toFloat();
    // Page n uses resource n + 3, so page 1 uses 4 and page 7 uses 10; a page out of range falls
    // back to page 1's layer.
    const auto pageLayer = page >= 1 && page <= numPages ? page + 3 : 4;

    // Drawn bottom to top: background, header, fixed modules, side captions, then the page's
    // layer; any invalid layer is skipped.
    for (auto number : { 3, 11, 12, 2, pageLayer })
        if (layers[(size_t) number].isValid())
            g.drawImage (layers[(size_t) number], target, juce::RectanglePlacement::stretchToFit);

    if (withPopup && layers[1].isValid())
        g.drawImage (layers[1], target, juce::RectanglePlacement::centred);

    return window;
}

juce::Array<juce::File> writePreviews (const ArtLayers& layers, const juce::File& folder)
{
    folder.createDirectory();
    juce::Array<juce::File> written;

    const auto write = [&] (const juce::Image& image, const juce::String& name) {
        auto file = folder.getChildFile (name + ".png");
        // The old file is deleted first because a FileOutputStream writes on from the end of an
        // existing file. A file that fails to open or encode is left out of the returned list.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream))
            written.add (file);
    };

    // The two widths give 960x600 and 1920x1200 sets.
    for (int width : { 960, 1920 })
    {
        const auto size = juce::String (width) + "x" + juce::String (width * 10 / 16);

        // One pass past numPages makes the pop-up view, drawn over the last page and named
        // popup_page7.
        for (int page = 1; page <= numPages + 1; ++page)
        {
            const auto withPopup = page > numPages;
            const auto shownPage = withPopup ? numPages : page;
            const auto name = withPopup ? juce::String ("popup_page7") : "page" + juce::String (page);

            // Each view is saved twice, for example page1_960x600 with mock controls and
            // page1_layout_960x600 with rectangles.
            for (const auto withLayout : { false, true })
            {
                auto image = composeWindow (layers, shownPage, width, withPopup);
                juce::Graphics g (image);
                // This second Graphics needs its own scale, because the transform set inside
                // composeWindow does not carry over to it.
                g.addTransform (juce::AffineTransform::scale ((float) width / (float) windowWidth));

                if (withLayout)
                {
                    drawControlRectangles (g, shownPage, withPopup);
                }
                else if (withPopup)
                {
                    // The spectrum keeps running behind the panel; the panel's children draw on top.
                    drawMockPopupContents (g);
                }
                else
                {
                    drawMockControls (g, shownPage, false);
                }

                write (image, name + (withLayout ? "_layout_" : "_") + size);
            }
        }
    }

    return written;
}
} // namespace subrava::artgen
