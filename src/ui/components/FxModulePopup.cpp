/*
 * Shows one module's parameters as a panel of rows, each with a name label, a control attached to
 * the parameter tree and a value label, kept as parallel vectors indexed by row. showPopupWindow
 * resolves the module for a slot and restacks blocker, art, title and close button. It then builds
 * the rows and hides the window's controls. closePopupWindow destroys the rows, hides everything
 * and restores the window. followPage rebuilds only when the page now puts another module in the
 * open slot. Rows are torn down with attachments before their controls and controls before the
 * look-and-feel they use.
 */
#include "ui/components/FxModulePopup.h"

#include "editor/EditorLayout.h"
#include "processor/Parameters.h"
#include "resources/EmbeddedResources.h"
#include "ui/components/PopupCheckbox.h"
#include "ui/components/PopupParameterSlider.h"

#include <cmath>

namespace
{
namespace popupLayout = subrava::layout::popup;
using Tree = juce::AudioProcessorValueTreeState;

// Sizes in the panel's own layout units; resized applies them again on every pass.
constexpr float rowFontHeight = 12.6f;
constexpr float titleFontHeight = 24.0f;
constexpr float titleKerning = 0.06f;
constexpr float dropdownScale = 0.6f;

// A parameter's raw value truncated toward zero; 0 for a value no int can hold.
int truncated (float value) noexcept
{
    // Examples: 2.9 gives 2, -1.5 gives -1, NaN or 1e7 gives 0, so item IDs and module lookups
    // never see an overflowing cast.
    return std::isfinite (value) && std::abs (value) < 1.0e6f ? static_cast<int> (value) : 0;
}

// The embedded DM Sans, or the default face should it fail to load.
juce::Font titleFont (const juce::Typeface::Ptr& typeface)
{
    const auto font = typeface != nullptr ? juce::Font (typeface) : juce::Font();
    return font.withHeight (titleFontHeight).withExtraKerningFactor (titleKerning);
}

// Newest first, the reverse of their creation.
template <typename Element>
void destroyLastToFirst (std::vector<Element>& elements)
{
    // Pops one element at a time, so destruction order does not depend on how the vector clears
    // itself.
    while (! elements.empty())
        elements.pop_back();
}
} // namespace

// window may be null; each use of it is guarded.
FxModulePopup::FxModulePopup (Window* windowToCover, juce::AudioProcessorValueTreeState& state)
    : window (windowToCover), valueTreeState (state), titleLabel ({}, {})
{
    // If decoding fails the image is invalid and the background shows nothing.
    backgroundImage = subrava::resources::image (subrava::resources::popupPanelResource);

    // Invisible over the cross that the art draws, yet clickable.
    closeButton.setClickingTogglesState (false);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Calls closePopupWindow directly.
    closeButton.onClick = [this] { closePopupWindow(); };
    closeButton.setAlpha (0.0f);
    addAndMakeVisible (closeButton);

    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    // Added after the title and close button, so until showPopupWindow restacks them the art lies
    // above both.
    backgroundComponent = std::make_unique<juce::ImageComponent>();
    backgroundComponent->setImage (backgroundImage);
    addAndMakeVisible (*backgroundComponent);

    // The scale is also set by every layout pass; setting it here keeps the rows' drop-downs right
    // even when the panel opens before it has been laid out.
    dropdownLookAndFeel = std::make_unique<PopupDropdownLookAndFeel>();
    dropdownLookAndFeel->scale = dropdownScale;

    // May be null; titleFont then falls back to the default face.
    titleTypeface = subrava::resources::dmSansTypeface();
}

FxModulePopup::~FxModulePopup()
{
    // Rows go first because their combo boxes still point at dropdownLookAndFeel.
    clearPopupParameters();
    dropdownLookAndFeel.reset();
}

void FxModulePopup::paint (juce::Graphics&)
{
    // The art is drawn by backgroundComponent.
}

void FxModulePopup::resized()
{
    dropdownLookAndFeel->scale = dropdownScale;

    const juce::Font rowFont (rowFontHeight);

    for (auto& label : nameLabels)
        label->setFont (rowFont);

    for (auto& label : valueLabels)
        label->setFont (rowFont);

    closeButton.setBounds (popupLayout::closeButton);
    titleLabel.setBounds (popupLayout::title);
    titleLabel.setFont (titleFont (titleTypeface));

    if (backgroundComponent != nullptr)
        backgroundComponent->setBounds (getLocalBounds());

    if (blocker != nullptr)
        blocker->setBounds (getLocalBounds());

    // Rows are laid out only while the panel is open and has rows.
    if (! isOpen || currentSlot < -2 || nameLabels.empty())
        return;

    const auto width = getWidth();

    // A row's control and value label are looked up by the same index, bounded by each vector's
    // own size.
    for (size_t i = 0; i < nameLabels.size(); ++i)
    {
        const auto row = (int) i;
        nameLabels[i]->setBounds (popupLayout::nameBounds (row, width));

        if (i < controls.size())
            controls[i]->setBounds (popupLayout::controlBounds (row, width));

        if (i < valueLabels.size())
            valueLabels[i]->setBounds (popupLayout::valueBounds (row, width));
    }
}

//==============================================================================
void FxModulePopup::showPopupWindow (int slot)
{
    // The page is read once, so the title and the rows always show the same module.
    const auto module = moduleForSlot (slot);

    // Slot and module are recorded before anything else, so resized and followPage see the new
    // state.
    currentSlot = slot;
    currentModule = module;
    isOpen = true;

    // The blocker lies at the bottom, under the art.
    if (blocker == nullptr)
        blocker = std::make_unique<PopupBlocker>();

    // Also makes the blocker visible again after closePopupWindow hid it.
    addAndMakeVisible (*blocker);
    blocker->setBounds (getLocalBounds());

    if (backgroundComponent != nullptr)
    {
        // Removing and re-adding puts the art above the blocker and shows it again after a close;
        // title and close button are re-added the same way so they sit above the art.
        removeChildComponent (backgroundComponent.get());
        addAndMakeVisible (*backgroundComponent);
        backgroundComponent->setBounds (getLocalBounds());
    }

    titleLabel.setText (titleOfModule (module), juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    if (closeButton.getParentComponent() != nullptr)
        closeButton.getParentComponent()->removeChildComponent (&closeButton);

    if (titleLabel.getParentComponent() != nullptr)
        titleLabel.getParentComponent()->removeChildComponent (&titleLabel);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (closeButton);

    // Rows are added after the art and so lie above it.
    createRowsForModule (module);

    // Raised after the rows so both stay above them; false leaves keyboard focus alone.
    closeButton.toFront (false);
    titleLabel.toFront (false);

    if (window != nullptr)
        window->hideWindowControlsForPopup();

    setVisible (true);
    toFront (false);
    // Lays out the new rows now that isOpen is set.
    resized();
    repaint();
}

void FxModulePopup::closePopupWindow()
{
    // currentSlot -1 is also the bass stack's slot number, so the isOpen flag, not the slot, marks
    // the panel closed.
    isOpen = false;
    currentSlot = -1;
    currentModule = -1;

    // Destroys the rows; only the reusable parts are hidden below.
    clearPopupParameters();

    if (blocker != nullptr)
        blocker->setVisible (false);

    if (backgroundComponent != nullptr)
        backgroundComponent->setVisible (false);

    closeButton.setVisible (false);
    titleLabel.setVisible (false);

    // The window shows its controls again and applies the page, which the host may have changed.
    if (window != nullptr)
        window->showWindowControlsAfterPopup();

    setVisible (false);
    repaint();
}

// Example: with slot 0 open, a page change that puts another module in slot 0 rebuilds the panel,
// while one that leaves the same module there changes nothing.
void FxModulePopup::followPage()
{
    // Rebuilt only for another module: the rows of the module still in the slot, and whatever the user
    // is doing with them (a drag, an open drop-down), stay.
    if (isOpen && currentSlot >= 0 && moduleForSlot (currentSlot) != currentModule)
        showPopupWindow (currentSlot);
}

//==============================================================================
void FxModulePopup::createPopupParameters (int slot)
{
    // Maps the slot through the current page and then builds the rows.
    createRowsForModule (moduleForSlot (slot));
}

void FxModulePopup::createRowsForModule (int module)
{
    // Clears first, so repeated calls never stack rows.
    clearPopupParameters();

    const auto rows = rowsOfModule (module);

    for (size_t i = 0; i < rows.size(); ++i)
        addRow (rows[i], (int) i);

    // Raises every row part in turn, above the art and blocker.
    for (auto& control : controls)
        control->toFront (false);

    for (auto& label : nameLabels)
        label->toFront (false);

    for (auto& label : valueLabels)
        label->toFront (false);
}

void FxModulePopup::addRow (const PopupParameterInfo& info, int row)
{
    const auto width = getWidth();
    const auto& id = info.paramID;
    // Null for an ID the tree does not know; the control then keeps its defaults.
    auto* parameter = valueTreeState.getParameter (id);

    // emplace_back returns the new element, here the owning pointer, which is dereferenced to the
    // label.
    auto& nameLabel = *nameLabels.emplace_back (std::make_unique<juce::Label> (juce::String(), juce::String()));
    nameLabel.setText (info.displayName, juce::dontSendNotification);
    nameLabel.setBounds (popupLayout::nameBounds (row, width));
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (nameLabel);

    auto& valueLabel = *valueLabels.emplace_back (std::make_unique<PopupValueLabel>());
    valueLabel.setBounds (popupLayout::valueBounds (row, width));
    // The value label keeps the parameter ID and a tree pointer to show the value, and later a
    // pointer to its control.
    valueLabel.paramID = info.paramID;
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.valueTreeState = &valueTreeState;
    addAndMakeVisible (valueLabel);

    const auto rawValue = parameter != nullptr ? valueTreeState.getRawParameterValue (id)->load() : 0.0f;
    std::unique_ptr<juce::Component> control;

    switch (info.type)
    {
        case subrava::PopupControl::choice:
        {
            auto box = std::make_unique<juce::ComboBox> (juce::String());
            // Item IDs start at 1 because a ComboBox uses 0 for no selection, so raw value 2
            // selects ID 3.
            box->addItemList (info.choices, 1);

            if (parameter != nullptr)
                box->setSelectedId (truncated (rawValue) + 1, juce::dontSendNotification);

            box->setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
            box->setColour (juce::ComboBox::textColourId, juce::Colours::black);
            // The box keeps a pointer to the look-and-feel, which must outlive it; the
            // destructor's order ensures that.
            box->setLookAndFeel (dropdownLookAndFeel.get());
            comboBoxAttachments.push_back (std::make_unique<Tree::ComboBoxAttachment> (valueTreeState, id, *box));
            control = std::move (box);
            break;
        }

        case subrava::PopupControl::toggle:
        {
            auto checkbox = std::make_unique<PopupCheckbox>();
            checkbox->setClickingTogglesState (true);

            // Any raw value above 0.5 counts as on.
            if (parameter != nullptr)
                checkbox->setToggleState (rawValue > 0.5f, juce::dontSendNotification);

            buttonAttachments.push_back (std::make_unique<Tree::ButtonAttachment> (valueTreeState, id, *checkbox));
            control = std::move (checkbox);
            break;
        }

        case subrava::PopupControl::slider:
        {
            auto slider = std::make_unique<PopupParameterSlider>();
            slider->setSliderStyle (juce::Slider::LinearHorizontal);
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // Sends value changes during a drag, not only on release.
            slider->setChangeNotificationOnlyOnRelease (false);

            if (parameter != nullptr)
            {
                const auto& range = parameter->getNormalisableRange();
                // Copies the parameter's start, end and step, so the slider snaps to the same
                // steps.
                slider->setRange ((double) range.start, (double) range.end, (double) range.interval);
                slider->setValue ((double) rawValue, juce::dontSendNotification);
            }

            sliderAttachments.push_back (std::make_unique<Tree::SliderAttachment> (valueTreeState, id, *slider));
            control = std::move (slider);
            break;
        }
    }

    // Only a type outside the three cases leaves no control; the row then keeps its two labels.
    if (control == nullptr)
        return;

    control->setBounds (popupLayout::controlBounds (row, width));
    control->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (*control);
    // A non-owning pointer into controls; clearPopupParameters resets it before the control is
    // destroyed.
    valueLabel.control = control.get();
    controls.push_back (std::move (control));
}

void FxModulePopup::clearPopupParameters()
{
    // Detached from the panel before anything is destroyed.
    for (auto& control : controls)
        removeChildComponent (control.get());

    for (auto& label : nameLabels)
        removeChildComponent (label.get());

    for (auto& label : valueLabels)
    {
        removeChildComponent (label.get());
        label->control = nullptr; // its control goes first
    }

    // The attachments refer to their controls, so they go before the controls do.
    destroyLastToFirst (sliderAttachments);
    destroyLastToFirst (buttonAttachments);
    destroyLastToFirst (comboBoxAttachments);

    destroyLastToFirst (controls);
    destroyLastToFirst (nameLabels);
    destroyLastToFirst (valueLabels);
}

//==============================================================================
juce::String FxModulePopup::getModuleNameForIndex (int index)
{
    // Built once on first use, in module order starting at modules::wobbler, so index 0 names the
    // module numbered modules::wobbler.
    static const auto moduleNames = [] {
        std::array<juce::String, subrava::numFxModules> names;

        for (int i = 0; i < subrava::numFxModules; ++i)
            names[(size_t) i] = subrava::moduleTitle (subrava::modules::wobbler + i);

        return names;
    }();

    // Any index outside the effects modules gives the fixed text "UNKNOWN".
    if (index < 0 || index >= subrava::numFxModules)
        return "UNKNOWN";

    return moduleNames[(size_t) index];
}

int FxModulePopup::moduleForSlot (int slot) const
{
    // Negative slots name the fixed modules: -2 the sub engine, -1 the bass stack.
    if (slot == -2)
        return subrava::modules::subEngine;

    if (slot == -1)
        return subrava::modules::bassStack;

    const auto* page = valueTreeState.getRawParameterValue (pageNumID);
    // Other slots depend on the page parameter, truncated to an int; without that parameter the
    // result is -1.
    return page != nullptr ? subrava::fxModuleAt (truncated (page->load()), slot) : -1;
}

juce::String FxModulePopup::titleOfModule (int module)
{
    if (module == subrava::modules::bassStack || module == subrava::modules::subEngine)
        return subrava::moduleTitle (module);

    // Effects modules are offset by modules::wobbler: module wobbler + 2 uses index 2.
    return getModuleNameForIndex (module - subrava::modules::wobbler);
}

std::vector<FxModulePopup::PopupParameterInfo> FxModulePopup::rowsOfModule (int module)
{
    std::vector<PopupParameterInfo> rows;

    // Each row copies the key, caption, control type and choice texts of a row record of the
    // module.
    for (const auto* row : subrava::popupRowsOf (module))
        rows.push_back ({ row->key, row->caption, subrava::popupControlOf (*row), subrava::choiceTexts (*row) });

    return rows;
}

//==============================================================================
juce::Label* FxModulePopup::getNameLabel (int row) const noexcept
{
    // Negative or too-large rows give null rather than indexing out of range.
    return juce::isPositiveAndBelow (row, (int) nameLabels.size()) ? nameLabels[(size_t) row].get() : nullptr;
}

juce::Component* FxModulePopup::getRowControl (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, (int) controls.size()) ? controls[(size_t) row].get() : nullptr;
}

PopupValueLabel* FxModulePopup::getValueLabel (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, (int) valueLabels.size()) ? valueLabels[(size_t) row].get() : nullptr;
}
