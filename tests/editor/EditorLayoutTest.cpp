// The layout table, and the embedded window art drawn from it: every well, icon and caption must lie
// under the control it belongs to.

#include "editor/EditorLayout.h"
#include "resources/EmbeddedResources.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace subrava;
using namespace subrava::layout;

namespace
{
// Each plate contributes its display, its gear and four knobs. FX pages reuse the three FX plates,
// so one pass over the plates covers the controls of any page.
std::vector<Bounds> childrenShownOnAPage()
{
    std::vector<Bounds> children { burgerButton, presetSaveButton, presetComboBox, presetPrevButton, presetNextButton,
                                   inputSlider, mixSlider, outputSlider, inputValueLabel, mixValueLabel, outputValueLabel,
                                   monoFreqLabel, qualityButton, phaseButton, oversampleButton, analogButton, bypassButton,
                                   mainVisualizer };

    // The two meters of a side overlap by design; each draws only its left 10 pixels.
    for (const auto& meter : { inputMeters[0], inputMeters[1], outputMeters[0], outputMeters[1] })
        children.push_back ({ meter.x, meter.y, 10, meter.height });

    for (int plate = 0; plate < numPlates; ++plate)
    {
        children.push_back (visualizerBounds (static_cast<Plate> (plate)));
        children.push_back (popupButtonBounds (static_cast<Plate> (plate)));

        for (int column = 0; column < numColumns; ++column)
            children.push_back (knobBounds (static_cast<Plate> (plate), static_cast<Column> (column)));
    }

    return children;
}

// Half-open intervals: boxes that only share an edge do not overlap. For example, a at x 0, width
// 10 and b at x 10 give 10 < 10, which is false.
bool overlap (Bounds a, Bounds b)
{
    return a.x < b.getRight() && b.x < a.getRight() && a.y < b.getBottom() && b.y < a.getBottom();
}

// Reads an art layer at window coordinates, whatever its stored size.
struct Layer
{
    // The image is loaded once per Layer and kept in its image field.
    explicit Layer (int resource) : image (resources::image (resource)) {}

    juce::Colour at (float x, float y) const
    {
        // The stored image may be larger than the window. Width over window width gives the
        // factor, and coordinates are truncated. For example, art stored at twice the window size
        // reads window point (100, 50) from pixel (200, 100).
        const auto scale = (float) image.getWidth() / (float) windowWidth;
        return image.getPixelAt ((int) (x * scale), (int) (y * scale));
    }

    // The share of the pixels in the area for which wanted (juce::Colour) holds.
    template <typename Predicate>
    float shareOf (Bounds area, Predicate wanted) const
    {
        const auto scale = (float) image.getWidth() / (float) windowWidth;
        // The area is scaled into image pixels and rounded outward, so partly covered pixels at
        // the edges count too.
        const auto pixels = area.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
        int count = 0;

        for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
            for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                count += wanted (image.getPixelAt (x, y)) ? 1 : 0;

        // The result runs from 0 (no pixel matches) to 1 (every pixel matches).
        return (float) count / (float) pixels.getWidth() / (float) pixels.getHeight();
    }

    juce::Image image;
};

// Wells and plates must be fully opaque, so any transparency fails isDark and isWhite.
bool isDark (juce::Colour c) { return c.getAlpha() == 255 && c.getPerceivedBrightness() < 0.2f; }
bool isWhite (juce::Colour c) { return c.getAlpha() == 255 && c.getPerceivedBrightness() > 0.8f; }
// The ink tests accept alpha above 200, allowing for antialiased art; isDrawn counts any pixel
// that is not fully transparent.
bool isOpaqueInk (juce::Colour c) { return c.getAlpha() > 200; }
bool isDarkInk (juce::Colour c) { return c.getAlpha() > 200 && c.getPerceivedBrightness() < 0.4f; }
bool isLightInk (juce::Colour c) { return c.getAlpha() > 200 && c.getPerceivedBrightness() > 0.7f; }
bool isDrawn (juce::Colour c) { return c.getAlpha() > 0; }
} // namespace

TEST (EditorLayout, KnobNumbersMapToModulesColumnsAndPlates)
{
    // Mapping a knob to its module and column and back must return the same index for all knobs.
    for (int knob = 0; knob < numKnobs; ++knob)
        EXPECT_EQ (knobIndex (moduleOfKnob (knob), columnOfKnob (knob)), knob);

    // The seven pages share the three FX plates: knob 8 + 12 (page - 1) + 4 slot + column.
    for (int page = 1; page <= numPages; ++page)
        for (int slot = 0; slot < modulesPerPage; ++slot)
        {
            const auto module = fxModuleAt (page, slot);
            EXPECT_EQ (popupSlotOf (module), slot);
            EXPECT_EQ (plateOf (module), fxSlotPlate (slot));

            for (int column = 0; column < numColumns; ++column)
                EXPECT_EQ (knobBounds (8 + 12 * (page - 1) + 4 * slot + column), knobBounds (fxSlotPlate (slot), static_cast<Column> (column)));
        }

    // Plates run bass stack, sub engine, then the three FX slots. The fixed modules have the
    // negative slots -1 and -2.
    constexpr std::array<int, numPlates> popupSlots { -1, -2, 0, 1, 2 };
    for (int plate = 0; plate < numPlates; ++plate)
        EXPECT_EQ (popupSlotOf (static_cast<Plate> (plate)), popupSlots[(size_t) plate]);
    EXPECT_EQ (popupSlotOf (modules::bassStack), -1);
    EXPECT_EQ (popupSlotOf (modules::subEngine), -2);
    // These fixed coordinates anchor the table, so a shift that moves every knob alike still
    // fails.
    EXPECT_EQ (knobBounds (knobIndex (modules::bassStack, Column::own)), (Bounds { 107, 248, 42, 42 }));
    EXPECT_EQ (knobBounds (knobIndex (modules::limit, Column::out)), (Bounds { 713, 428, 42, 42 }));
}

TEST (EditorLayout, HoverLabelsSitWhereThePlacementRulePutsThem)
{
    for (int knob = 0; knob < numKnobs; ++knob)
    {
        SCOPED_TRACE (knob);
        const auto k = knobBounds (knob);
        const auto label = hoverLabelBounds (knob);
        const auto plate = plateOf (moduleOfKnob (knob));
        // A label beside a knob sits 12 pixels above the knob's top on the first FX slot's plate,
        // 2 below it on the other FX plates, and 1 below it on the fixed modules.
        const auto sideY = plate == Plate::fxSlot1 ? k.y - 12 : isFxModule (moduleOfKnob (knob)) ? k.y + 2
                                                                                                 : k.y + 1;

        EXPECT_EQ (label.width, 77);
        EXPECT_EQ (label.height, 13);

        switch (hoverLabelPlacement (knob))
        {
            case Placement::left:
                // Side labels keep a 4-pixel gap from the knob's edge.
                EXPECT_EQ (label.getRight(), k.x - 4);
                EXPECT_EQ (label.y, sideY);
                // A label on the left is right-justified so that its text ends next to the knob.
                EXPECT_EQ (hoverLabelJustification (Placement::left), juce::Justification::centredRight);
                break;
            case Placement::right:
                EXPECT_EQ (label.x, k.getRight() + 4);
                EXPECT_EQ (label.y, sideY);
                break;
            case Placement::above:
                EXPECT_EQ (label.x, k.x - 18);
                EXPECT_EQ (label.getBottom(), k.y - 18);
                break;
            case Placement::below:
                // Labels below may sit at either of two x positions one pixel apart.
                EXPECT_TRUE (label.x == k.x - 18 || label.x == k.x - 17);
                EXPECT_EQ (label.y, k.getBottom() + 18);
                break;
        }
    }

    EXPECT_EQ (hoverLabelBounds (knobIndex (modules::rumbler, Column::own)), (Bounds { 351, 370, 77, 13 }));
    EXPECT_EQ (hoverLabelBounds (knobIndex (modules::shaker, Column::in)), (Bounds { 585, 488, 77, 13 }));
}

TEST (EditorLayout, NoTwoChildrenOverlapAndAllFitTheWindow)
{
    const auto children = childrenShownOnAPage();

    for (size_t i = 0; i < children.size(); ++i)
    {
        const auto& a = children[i];
        // Each child must lie wholly within the window; the index in the message names the failing
        // one.
        EXPECT_TRUE (a.x >= 0 && a.y >= 0 && a.getRight() <= windowWidth && a.getBottom() <= windowHeight) << i;

        // Starting j at i + 1 checks each pair once and skips a child against itself.
        for (size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE (overlap (a, children[j])) << i << " and " << j;
    }

    // The pop-up's children are checked only among themselves, as the panel hides the page's
    // controls while it is open.
    std::vector<Bounds> popupChildren { popup::closeButton, popup::title };
    for (int row = 0; row < popup::maxRows; ++row)
        for (auto b : { popup::nameBounds (row), popup::controlBounds (row), popup::valueBounds (row) })
            popupChildren.push_back (b);

    EXPECT_EQ (popup::nameBounds (0), (Bounds { 243, 114, 130, 32 }));
    for (size_t i = 0; i < popupChildren.size(); ++i)
        for (size_t j = i + 1; j < popupChildren.size(); ++j)
            EXPECT_FALSE (overlap (popupChildren[i], popupChildren[j])) << i << " and " << j;
}

TEST (WindowArt, EveryKnobTurnsInADarkWellOnAWhitePlate)
{
    // The GUI environment must exist before the embedded images are decoded.
    test::ensureGuiTestEnvironment();
    const Layer background (resources::backgroundResource);
    ASSERT_TRUE (background.image.isValid());

    // The knob look's white ring: outer radius 14.7 around the centre, 2.94 thick.
    for (int plate = 0; plate < numPlates; ++plate)
        for (int column = 0; column < numColumns; ++column)
        {
            SCOPED_TRACE (juce::String (plate) + " " + juce::String (column));
            const auto centre = knobBounds (static_cast<Plate> (plate), static_cast<Column> (column)).getCentre();

            int whiteAround = 0;

            // Sixteen samples, 22.5 degrees apart, go all the way round each knob.
            for (int step = 0; step < 16; ++step)
            {
                const auto angle = (float) step * juce::MathConstants<float>::twoPi / 16.0f;
                // 15.5 lies just outside the ring's 14.7 outer radius, so the sample falls on the
                // well, which must be dark.
                const auto ringEdge = centre.getPointOnCircumference (15.5f, angle);
                // 26 from the centre is past the edge of the 42-pixel knob box, on the plate
                // around the well.
                const auto plateAround = centre.getPointOnCircumference (26.0f, angle);
                EXPECT_TRUE (isDark (background.at (ringEdge.x, ringEdge.y))) << step;
                whiteAround += isWhite (background.at (plateAround.x, plateAround.y)) ? 1 : 0;
            }

            // Mostly plate around the well (a display well or the plate's edge may come near).
            EXPECT_GE (whiteAround, 12);
        }
}

TEST (WindowArt, DisplaysMetersSlidersAndTheNameFieldHaveDarkWells)
{
    test::ensureGuiTestEnvironment();
    const Layer background (resources::backgroundResource);
    const Layer header (resources::headerResource);

    std::vector<Bounds> displays { mainVisualizer };
    for (int plate = 0; plate < numPlates; ++plate)
        displays.push_back (visualizerBounds (static_cast<Plate> (plate)));

    // Three samples per display, at the two inset corners and the middle. width - 3 puts the last
    // sample at x + width - 2, one pixel inside the right edge.
    for (const auto& display : displays)
        for (auto [fx, fy] : { std::pair { 0.0f, 0.0f }, std::pair { 0.5f, 0.5f }, std::pair { 1.0f, 1.0f } })
            EXPECT_TRUE (isDark (background.at ((float) display.x + 1.0f + fx * (float) (display.width - 3),
                                                (float) display.y + 1.0f + fy * (float) (display.height - 3))))
                << display.x << " " << display.y;

    // Every segment of every meter (10 pixels wide, 21 up the meter's height).
    for (const auto& meter : { inputMeters[0], inputMeters[1], outputMeters[0], outputMeters[1] })
        for (int segment = 0; segment < 21; ++segment)
            EXPECT_TRUE (isDark (background.at ((float) meter.x + 5.0f, (float) meter.getBottom() - 12.0f * (float) (segment + 1) + 3.0f)));

    // The slider thumbs run along the middle line from end to end.
    for (const auto& slider : { inputSlider, mixSlider, outputSlider })
        for (int step = 0; step <= 10; ++step)
            EXPECT_TRUE (isDark (background.at ((float) slider.x + 2.0f + (float) step * (float) (slider.width - 4) / 10.0f, slider.getCentreY())));

    // The preset list writes its name in white along the field's middle.
    for (int step = 0; step <= 10; ++step)
        EXPECT_TRUE (isDark (header.at ((float) presetComboBox.x + 8.0f + (float) step * (float) (presetComboBox.width - 16) / 10.0f,
                                        presetComboBox.getCentreY())));
}

TEST (WindowArt, IconsAndCaptionsLieUnderTheirControls)
{
    test::ensureGuiTestEnvironment();
    const Layer header (resources::headerResource);
    const Layer fixedModules (resources::fixedModulesResource);
    const Layer captions (resources::sideCaptionsResource);

    for (const auto& button : { burgerButton, presetSaveButton, presetPrevButton, presetNextButton })
        EXPECT_GT (header.shareOf (button, isLightInk), 0.02f) << button.x;

    // The value read-outs above the sliders write on the bare panel.
    for (const auto& label : { inputValueLabel, mixValueLabel, outputValueLabel })
        EXPECT_EQ (header.shareOf (label, isDrawn), 0.0f) << label.x;

    // A gear under each pop-up button: on the fixed modules' layer for the bass stack and the sub
    // engine, on every page's layer for the FX slots.
    for (auto plate : { Plate::bassStack, Plate::subEngine })
        EXPECT_GT (fixedModules.shareOf (popupButtonBounds (plate), isDarkInk), 0.3f);

    for (int page = 1; page <= numPages; ++page)
    {
        // Page layers are consecutive resources from the first page's, so page p is that resource
        // + p - 1.
        const Layer overlay (resources::firstPageResource + page - 1);
        for (int slot = 0; slot < modulesPerPage; ++slot)
        {
            EXPECT_GT (overlay.shareOf (popupButtonBounds (fxSlotPlate (slot)), isDarkInk), 0.3f) << page << " " << slot;

            // Nothing of the page's overlay over its displays.
            EXPECT_EQ (overlay.shareOf (visualizerBounds (fxSlotPlate (slot)), isDrawn), 0.0f);
        }
    }

    // A light caption above each option control, and nothing over the white buttons themselves.
    for (const auto& caption : sideCaptions)
    {
        const auto control = caption.control;
        // The caption strip starts 14 pixels above the control and is 8 high, ending 6 pixels
        // above its top.
        EXPECT_GT (captions.shareOf ({ control.x, control.y - 14, control.width, 8 }, isOpaqueInk), 0.02f) << caption.text;
        EXPECT_EQ (captions.shareOf (control, isDrawn), 0.0f) << caption.text;
    }
}

TEST (WindowArt, ThePopupPanelIsWhiteUnderItsTitleAndRowsWithACloseCross)
{
    test::ensureGuiTestEnvironment();
    const Layer panel (resources::popupPanelResource);

    // Samples use width - 1 and height - 1, so the far corner is the area's last pixel, not one
    // past it.
    for (auto area : { popup::title, popup::nameBounds (0), popup::valueBounds (popup::maxRows - 1), popup::controlBounds (2) })
        for (auto [fx, fy] : { std::pair { 0.0f, 0.0f }, std::pair { 0.5f, 0.5f }, std::pair { 1.0f, 1.0f } })
            EXPECT_TRUE (isWhite (panel.at ((float) area.x + fx * (float) (area.width - 1), (float) area.y + fy * (float) (area.height - 1))));

    // The close cross needs at least 3% dark ink in its button's box.
    EXPECT_GT (panel.shareOf (popup::closeButton, isDarkInk), 0.03f);

    // Around the panel the window shows through a dark veil.
    for (auto [x, y] : { std::pair { 2.0f, 2.0f }, std::pair { 480.0f, 590.0f }, std::pair { 950.0f, 300.0f } })
    {
        const auto veil = panel.at (x, y);
        // The veil must be partly transparent, alpha strictly between 64 and 255, and dark, with
        // brightness under 0.1.
        EXPECT_TRUE (veil.getAlpha() > 64 && veil.getAlpha() < 255 && veil.getPerceivedBrightness() < 0.1f);
    }
}
