#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/ParameterTable.h"
#include "ui/components/PopupBlocker.h"
#include "ui/components/PopupValueLabel.h"
#include "ui/lookandfeel/PopupDropdownLookAndFeel.h"

#include <memory>
#include <vector>

// The module pop-up: a panel over the whole window that shows one module's further parameters (its
// settings and mono split switch) as rows of caption, control and readout, under the module's title.
// The window creates it once, hidden; its pop-up buttons open it for a slot: -2 the sub engine, -1 the
// bass stack, 0 to 2 the FX module in that slot of the current page. While open it hides the window's
// own controls; its close button brings them back and re-applies the page. It reaches the window only
// through the two operations of FxModulePopup::Window.
//
// Rows exist only while the panel is open. The rows and the titles come from the parameter table;
// controls bind to their parameters through the value-tree attachments, and every attachment is
// destroyed before the control it binds. Message thread only.
class FxModulePopup : public juce::Component
{
public:
    // One row of the panel.
    struct PopupParameterInfo
    {
        juce::String paramID;
        juce::String displayName;
        subrava::PopupControl type = subrava::PopupControl::slider;
        juce::StringArray choices; // a choice row's items in order; empty for the other kinds
    };

    // What the panel asks of the window it covers.
    class Window
    {
    public:
        virtual ~Window() = default;

        // Hides the window's own controls, which the open panel covers.
        virtual void hideWindowControlsForPopup() = 0;

        // Shows them again, for the page `pageNum` holds now.
        virtual void showWindowControlsAfterPopup() = 0;
    };

    // `window` may be null: the panel then opens and closes without touching any window.
    FxModulePopup (Window* window, juce::AudioProcessorValueTreeState& valueTreeState);
    ~FxModulePopup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Opens the panel for `slot` (-2 sub engine, -1 bass stack, 0 to 2 the page's FX slots), or
    // rebuilds it for that slot when it is already open.
    void showPopupWindow (int slot);

    // While open on an FX slot whose module the page no longer holds: opens again on the module now in
    // that slot. Closed, or open on the bass stack or the sub engine, it stays as it is.
    void followPage();

    // Replaces the rows with those of the module in `slot`.
    void createPopupParameters (int slot);

    // Removes every row: the attachments first, then the controls, captions and readouts.
    void clearPopupParameters();

    // The title of FX module `index` (0 Wobbler to 20 Limit, in page order); "UNKNOWN" otherwise.
    static juce::String getModuleNameForIndex (int index);

    // For inspection (tests, pictures of the window).
    bool isPanelOpen() const noexcept { return isOpen; }
    int getCurrentSlot() const noexcept { return currentSlot; }
    int getNumRows() const noexcept { return (int) nameLabels.size(); }
    juce::Label* getNameLabel (int row) const noexcept;
    juce::Component* getRowControl (int row) const noexcept;
    PopupValueLabel* getValueLabel (int row) const noexcept;
    juce::Button& getCloseButton() noexcept { return closeButton; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }

private:
    // The module (a number of subrava::modules) that `slot` shows now, or -1 when none: the FX slots
    // follow the current page.
    int moduleForSlot (int slot) const;
    static juce::String titleOfModule (int module);
    static std::vector<PopupParameterInfo> rowsOfModule (int module);

    void createRowsForModule (int module);
    void addRow (const PopupParameterInfo& info, int row);
    void closePopupWindow();

    Window* window = nullptr;
    juce::AudioProcessorValueTreeState& valueTreeState;
    bool isOpen = false;
    int currentSlot = -1;
    int currentModule = -1; // the module the rows and title show; -1 while closed
    juce::Image backgroundImage;
    std::unique_ptr<juce::ImageComponent> backgroundComponent;
    std::unique_ptr<PopupBlocker> blocker;
    juce::TextButton closeButton;
    juce::Label titleLabel;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboBoxAttachments;
    std::vector<std::unique_ptr<juce::Label>> nameLabels;
    std::vector<std::unique_ptr<PopupValueLabel>> valueLabels;
    std::unique_ptr<PopupDropdownLookAndFeel> dropdownLookAndFeel;
    juce::Typeface::Ptr titleTypeface; // the embedded DM Sans, made once

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModulePopup)
};
