#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/ParameterTable.h"
#include "processor/PresetManager.h"
#include "ui/components/FxModulePopup.h"
#include "ui/components/HoverLabel.h"
#include "ui/components/HoverSlider.h"
#include "ui/components/VUMeter.h"
#include "ui/lookandfeel/BurgerMenuButtonLookAndFeel.h"
#include "ui/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "ui/lookandfeel/InvisibleButtonLAF.h"
#include "ui/lookandfeel/PresetDropdownLookAndFeel.h"
#include "ui/lookandfeel/PresetNavButtonLookAndFeel.h"
#include "ui/lookandfeel/PresetSaveButtonLookAndFeel.h"
#include "ui/lookandfeel/SmallKnobLookAndFeel.h"
#include "ui/lookandfeel/WhiteButtonLAF.h"
#include "ui/visualizers/BalanceVisualizer.h"
#include "ui/visualizers/BassStackVisualizer.h"
#include "ui/visualizers/BitcrushVisualizer.h"
#include "ui/visualizers/DegradeVisualizer.h"
#include "ui/visualizers/EnhanceVisualizer.h"
#include "ui/visualizers/EvenSatVisualizer.h"
#include "ui/visualizers/ExciteVisualizer.h"
#include "ui/visualizers/FETCompVisualizer.h"
#include "ui/visualizers/LimitVisualizer.h"
#include "ui/visualizers/LoBandVisualizer.h"
#include "ui/visualizers/LoPassVisualizer.h"
#include "ui/visualizers/LoShelfVisualizer.h"
#include "ui/visualizers/MainVisualizer.h"
#include "ui/visualizers/OddSatVisualizer.h"
#include "ui/visualizers/OptoCompVisualizer.h"
#include "ui/visualizers/PhasedVisualizer.h"
#include "ui/visualizers/RumblerVisualizer.h"
#include "ui/visualizers/ShakerVisualizer.h"
#include "ui/visualizers/SubEngineVisualizer.h"
#include "ui/visualizers/TapeVisualizer.h"
#include "ui/visualizers/ToneVisualizer.h"
#include "ui/visualizers/WarmthVisualizer.h"
#include "ui/visualizers/WidthVisualizer.h"
#include "ui/visualizers/WobblerVisualizer.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QMSubravaBassBoosterAudioProcessor;

// The plug-in's window: a fixed 960 x 600 face of embedded art with the controls laid over it where
// the layout table (EditorLayout.h) puts them. It changes the plug-in only through the parameters and
// the preset manager, and reads only what the processor publishes for display (levels, spectra, the
// oversampling choice, the modules' scope rings and LFO phases).
//
// The page: the window follows `pageNum` whenever it changes, whoever changes it (the host, a preset)
// and from whatever thread: knobs, hover labels, module displays and art show the new page, and a module
// pop-up open on an FX slot opens again on the module now in that slot.
//
// Message thread only. Parameter changes from other threads reach the controls through their
// attachments, which deliver them on the message thread.
class QMSubravaBassBoosterAudioProcessorEditor : public juce::AudioProcessorEditor,
                                                 public juce::Timer,
                                                 public juce::Slider::Listener,
                                                 public FxModulePopup::Window
{
public:
    QMSubravaBassBoosterAudioProcessorEditor (QMSubravaBassBoosterAudioProcessor& processor,
                                              juce::AudioProcessorValueTreeState& parameters);
    ~QMSubravaBassBoosterAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Every 16 ms: the levels into the meters, and the mix, octave and refresh period into the
    // displays of the five modules that process audio.
    void timerCallback() override;

    // A knob moved: its hover label shows the new value.
    void sliderValueChanged (juce::Slider* slider) override;

    //==============================================================================
    // The page (defined in PluginEditorPages.cpp)

    // Shows the knobs of the page `pageNum` holds (the bass stack's and sub engine's stay as they are).
    void updateSlidersVisibility();

    // Shows the bass stack's and sub engine's displays and those of the page's FX modules.
    void updateVisualizersVisibility();

    // Knobs, hover labels (shown fully transparent where their knob shows, hidden elsewhere) and displays.
    void updatePageVisibility();

    // updatePageVisibility and a fresh layout, run from the message loop after the caller has returned
    // (after a preset load); nothing happens when the window is gone by then.
    void postPageRefresh();

    // The 23 module displays by module number; null where a display does not exist (yet).
    std::array<juce::Component*, subrava::modules::count> moduleVisualizers() const noexcept;

    //==============================================================================
    // The module pop-up panel (PluginEditorPages.cpp)

    // Hides what the open panel covers: every control, label, meter and module display. The spectrum
    // stays, and keeps running behind the panel.
    void hideWindowControlsForPopup() override;

    // Shows again what hideWindowControlsForPopup hid, for the page `pageNum` holds now.
    void showWindowControlsAfterPopup() override;

    //==============================================================================
    // Texts of the global controls (PluginEditorGlobalControls.cpp)

    // The parameter's value with two decimals (no minus sign below 0.005 in magnitude) and its unit.
    void updateLabelFromParameter (juce::Label& label, const juce::String& paramID);

    // A choice parameter's current choice, or the phase as "180°" / "0°".
    void updateButtonText (juce::TextButton& button, const juce::String& paramID);

    // "On" or "Off" from the bypass parameter.
    void updateBypassButtonText();

    // The mono split frequency with two decimals and its unit.
    void updateMonoFreqLabelFromParameter();

    // A value with two decimals followed by `unit`; a magnitude below 0.005 reads "0.00", never "-0.00".
    static juce::String valueText (double value, const juce::String& unit);

    //==============================================================================
    // Preset bar actions (PluginEditorPresetBar.cpp)

    // The menu behind the menu button: 1 Reset, 2 Save Preset, 3 Load Preset, 4 Manual, 5 Help.
    void showBurgerMenuDropdown();
    void handleBurgerMenuResult (int itemId);

    // The save dialog, then the save to the chosen file with ".sbrv" appended when its name lacks it.
    void onPresetSaveClicked();
    void saveChosenPresetFile (const juce::File& chosen);

    // The load dialog, then the load of the chosen file when it is a usable preset.
    void loadCustomPreset();
    void loadChosenPresetFile (const juce::File& chosen);

    void onPresetDropdownChanged();
    void onPresetPrevClicked();
    void onPresetNextClicked();

    // The menu entries "Reset" and "Manual"/"Help".
    void resetToDefaultPreset();
    static juce::String supportPageAddress();

    // The list shows the name of the preset loaded or saved last, selecting its item if it has one, so
    // that every item can be picked again.
    void showCurrentPresetName();

    // What the preset bar asks of the user. Left empty, the real menu, file dialog and question ask;
    // tests put their own answers here. Every answer reaches the window through a weak reference, so
    // one that comes after the window has gone does nothing.
    struct FileDialog
    {
        juce::String title;
        juce::File startLocation;
        juce::String pattern;
        int flags = 0;
    };

    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)> menuAnswer;
    std::function<void (const FileDialog&, std::function<void (const juce::File&)>)> fileDialogAnswer;
    std::function<void (const juce::File&, std::function<void (bool)>)> overwriteAnswer;

    //==============================================================================
    // The window's parts, in declaration order, which is the reverse of their destruction order: every
    // look outlives the controls that use it, and every attachment goes before its control. They are
    // public so that tests can inspect them; only the window's own operations (and the pop-up panel,
    // through the two operations above) change them.

    static constexpr int numKnobs = subrava::numKnobs;
    static constexpr int numPopupButtons = 5;

    juce::AudioProcessorValueTreeState& valueTreeState;
    QMSubravaBassBoosterAudioProcessor& audioProcessor;

    InvisibleButtonLAF invisibleButtonLAF;
    SmallKnobLookAndFeel smallKnobLookAndFeel;

    // Knob i = 4 m + c: module m in the parameter table's order, column c = In, Out, Mix, own control.
    std::array<HoverSlider, numKnobs> knobs;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numKnobs> knobAttachments;
    std::vector<std::unique_ptr<HoverLabel>> hoverLabels; // entry i belongs to knob i

    std::unique_ptr<BurgerMenuButtonLookAndFeel> burgerMenuButtonLookAndFeel;
    std::unique_ptr<PresetSaveButtonLookAndFeel> presetSaveButtonLookAndFeel;
    std::unique_ptr<PresetDropdownLookAndFeel> presetDropdownLookAndFeel;
    std::unique_ptr<PresetNavButtonLookAndFeel> presetNavButtonLookAndFeel;
    juce::TextButton burgerButton;
    juce::TextButton presetSaveButton;
    juce::ComboBox presetComboBox;
    juce::TextButton presetPrevButton;
    juce::TextButton presetNextButton;
    std::unique_ptr<PresetManager> presetManager;

    std::array<std::unique_ptr<VUMeter>, 2> inputMeters;  // left, right
    std::array<std::unique_ptr<VUMeter>, 2> outputMeters; // left, right

    std::unique_ptr<WhiteButtonLAF> whiteButtonLAF;
    juce::TextButton qualityButton;
    juce::TextButton oversampleButton;
    juce::TextButton analogButton;
    juce::TextButton bypassButton;
    juce::Slider monoFreqSlider; // never shown: carries every change of monoFreq to monoFreqLabel
    juce::TextButton phaseButton;
    juce::Label monoFreqLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> monoFreqAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> phaseAttachment;

    // Keep the quality, oversample, analog and bypass texts true to their parameters whoever changes
    // them (host, automation, presets), in that order.
    std::array<std::unique_ptr<juce::ParameterAttachment>, 4> optionButtonAttachments;

    std::unique_ptr<HorizontalSliderLookAndFeel> horizontalSliderLookAndFeel;
    juce::Slider inputSlider;
    juce::Slider mixSlider;
    juce::Slider outputSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> inputAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> outputAttachment;
    juce::Label inputValueLabel;
    juce::Label mixValueLabel;
    juce::Label outputValueLabel;

    std::unique_ptr<subrava::ui::MainVisualizer> mainVisualizer;
    std::unique_ptr<subrava::ui::BassStackVisualizer> bassStackVisualizer;
    std::unique_ptr<subrava::ui::SubEngineVisualizer> subEngineVisualizer;
    std::unique_ptr<subrava::ui::WobblerVisualizer> wobblerVisualizer;
    std::unique_ptr<subrava::ui::RumblerVisualizer> rumblerVisualizer;
    std::unique_ptr<subrava::ui::ShakerVisualizer> shakerVisualizer;
    std::unique_ptr<subrava::ui::EnhanceVisualizer> enhanceVisualizer;
    std::unique_ptr<subrava::ui::PhasedVisualizer> phasedVisualizer;
    std::unique_ptr<subrava::ui::WarmthVisualizer> warmthVisualizer;
    std::unique_ptr<subrava::ui::BalanceVisualizer> balanceVisualizer;
    std::unique_ptr<subrava::ui::ToneVisualizer> toneVisualizer;
    std::unique_ptr<subrava::ui::ExciteVisualizer> exciteVisualizer;
    std::unique_ptr<subrava::ui::BitcrushVisualizer> bitcrushVisualizer;
    std::unique_ptr<subrava::ui::DegradeVisualizer> degradeVisualizer;
    std::unique_ptr<subrava::ui::TapeVisualizer> tapeVisualizer;
    std::unique_ptr<subrava::ui::OddSatVisualizer> oddSatVisualizer;
    std::unique_ptr<subrava::ui::EvenSatVisualizer> evenSatVisualizer;
    std::unique_ptr<subrava::ui::WidthVisualizer> widthVisualizer;
    std::unique_ptr<subrava::ui::LoPassVisualizer> loPassVisualizer;
    std::unique_ptr<subrava::ui::LoShelfVisualizer> loShelfVisualizer;
    std::unique_ptr<subrava::ui::LoBandVisualizer> loBandVisualizer;
    std::unique_ptr<subrava::ui::FETCompVisualizer> fetCompVisualizer;
    std::unique_ptr<subrava::ui::OptoCompVisualizer> optoCompVisualizer;
    std::unique_ptr<subrava::ui::LimitVisualizer> limitVisualizer;

    std::unique_ptr<FxModulePopup> fxModulePopup;

    // Invisible buttons over the gear icons: the bass stack, the sub engine, the page's slots 0 to 2.
    std::array<juce::TextButton, numPopupButtons> popupButtons;

    // The open file dialog and overwrite question: they close with the window, and their answers never
    // arrive after it.
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<juce::AlertWindow> overwriteQuestion;

    // JUCE leaves a menu open when the component it was shown for is deleted: the window closes its
    // menu itself.
    int openBurgerMenus = 0;

    // Hears every change of `pageNum` and posts followPage to the message thread.
    std::unique_ptr<juce::ParameterAttachment> pageAttachment;

private:
    void initializeControls();
    void setupTaskbar();
    void setupPopupButtons();
    void setupSliders();
    void setupLabels();
    void setupAttachments();
    void setupButtonsAndLabels();
    void setupVisualizers();
    void updateHoverLabelsVisibility();

    void setUpValueLabel (juce::Label& label, juce::Slider& slider, const juce::String& paramID);
    void showSliderValue (juce::Slider& slider, juce::Label& label, const juce::String& paramID);
    void applyTypedValue (juce::Label& label, const juce::String& paramID);
    void applyTypedMonoFreq();
    void cycleChoice (juce::TextButton& button, const juce::String& paramID);
    void toggleBypass();

    void openFileDialog (const FileDialog& dialog, std::function<void (const juce::File&)> answer);
    void askToOverwrite (const juce::File& file, std::function<void (bool)> answer);
    void saveToPresetFile (const juce::File& file);

    // pageNum as the window reads it: its raw value truncated toward zero.
    int currentPage() const;

    // Shows the page `pageNum` holds now, when it is not the one shown: the knobs, labels and displays,
    // or the pop-up's module when the pop-up is open, and the art.
    void followPage();
    int pageShown = 0; // the page updatePageVisibility or followPage last applied

    // The controls every page shows outside the knobs (sliders, value labels, option buttons, preset
    // bar) and the meters, shown or hidden together around the module pop-up.
    void setGlobalControlsVisible (bool shouldBeVisible);

    // Draws embedded images over the whole of `target`, each stretched to the window, at the scale the
    // art is composed for.
    void drawArtLayers (juce::Image& target, std::initializer_list<int> layers) const;

    // The window's art composed at the density of the screen it was last painted on, so that a paint
    // copies pixels instead of rescaling five large images: the layers every page shares, and those
    // with the overlay of the page last painted.
    juce::Image fixedArt;
    juce::Image composedArt;
    int composedArtPage = 0;
    float composedArtScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QMSubravaBassBoosterAudioProcessorEditor)
};
