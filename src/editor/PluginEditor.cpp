#include "editor/PluginEditor.h"

#include "editor/EditorLayout.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "resources/EmbeddedResources.h"

#include <cmath>

namespace layout = subrava::layout;

namespace
{
constexpr int refreshIntervalMs = 16;

// The meters hold a new peak for this many refreshes before it falls back.
constexpr int peakHoldTicks = 30;

const juce::String degreesZero = juce::String::fromUTF8 ("0\xc2\xb0");
const juce::String degreesHalfTurn = juce::String::fromUTF8 ("180\xc2\xb0");

// What the editor shows after a parameter's value: the parameter table's unit text.
juce::String unitOf (const juce::String& paramID)
{
    const auto* row = subrava::findParameterRow (paramID);
    return row != nullptr ? juce::String::fromUTF8 (row->unit) : juce::String();
}

void feedMeter (VUMeter* meter, float level)
{
    if (meter == nullptr)
        return;

    meter->level.store (level);

    if (level > meter->peak.load())
    {
        meter->peak.store (level);
        meter->holdCounter.store (peakHoldTicks);
    }
}

// The refresh period and mix of a display of a module that processes audio; a hidden display is left
// as it is until it shows again.
template <typename Display>
bool feedProcessedDisplay (Display* display, int oversampleIndex, const std::atomic<float>* mixPercent)
{
    if (display == nullptr || ! display->isVisible())
        return false;

    display->followOversampling (oversampleIndex);

    if (mixPercent != nullptr)
        display->mix.store (mixPercent->load() / 100.0f);

    return true;
}

// A button that acts on each click without keeping a state of its own.
void setUpPushButton (juce::TextButton& button, juce::LookAndFeel& look)
{
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (false);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}
} // namespace

//==============================================================================
QMSubravaBassBoosterAudioProcessorEditor::QMSubravaBassBoosterAudioProcessorEditor (
    QMSubravaBassBoosterAudioProcessor& p, juce::AudioProcessorValueTreeState& parameters)
    : juce::AudioProcessorEditor (p), valueTreeState (parameters), audioProcessor (p)
{
    burgerMenuButtonLookAndFeel = std::make_unique<BurgerMenuButtonLookAndFeel>();
    presetSaveButtonLookAndFeel = std::make_unique<PresetSaveButtonLookAndFeel>();
    presetDropdownLookAndFeel = std::make_unique<PresetDropdownLookAndFeel>();
    presetNavButtonLookAndFeel = std::make_unique<PresetNavButtonLookAndFeel>();

    presetManager = std::make_unique<PresetManager> (audioProcessor);

    horizontalSliderLookAndFeel = std::make_unique<HorizontalSliderLookAndFeel>();
    whiteButtonLAF = std::make_unique<WhiteButtonLAF>();

    initializeControls();

    setSize (layout::windowWidth, layout::windowHeight);
}

QMSubravaBassBoosterAudioProcessorEditor::~QMSubravaBassBoosterAudioProcessorEditor()
{
    // No page change reaches the window while it comes apart.
    pageAttachment.reset();

    // Its answer, which comes later, finds the window gone and does nothing.
    if (openBurgerMenus > 0)
        juce::PopupMenu::dismissAllActiveMenus();

    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);

    for (auto* meter : { &inputMeters[0], &outputMeters[0], &inputMeters[1], &outputMeters[1] })
    {
        if (*meter != nullptr)
        {
            removeChildComponent (meter->get());
            meter->reset();
        }
    }

    for (juce::Component* control : std::initializer_list<juce::Component*> { &inputSlider, &mixSlider, &outputSlider, &qualityButton,
                                                                              &oversampleButton, &analogButton, &bypassButton, &monoFreqLabel })
        control->setLookAndFeel (nullptr);

    if (fxModulePopup != nullptr)
    {
        removeChildComponent (fxModulePopup.get());
        fxModulePopup.reset();
    }

    for (auto& button : popupButtons)
        button.setLookAndFeel (nullptr);
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::initializeControls()
{
    setupTaskbar();
    setupPopupButtons();
    setupSliders();
    setupLabels();
    setupAttachments();

    // Binding moves a knob to its parameter without telling its listeners when the knob's old value
    // is the range's new minimum (a sub engine speed of 5 ms): every label reads its knob once more.
    for (auto& label : hoverLabels)
        label->updateText();

    setupButtonsAndLabels();

    updateSlidersVisibility();
    updateHoverLabelsVisibility();
    pageShown = currentPage();

    fxModulePopup = std::make_unique<FxModulePopup> (this, valueTreeState);
    addChildComponent (*fxModulePopup);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        inputMeters[channel] = std::make_unique<VUMeter>();
        outputMeters[channel] = std::make_unique<VUMeter>();
        addAndMakeVisible (*inputMeters[channel]);
        addAndMakeVisible (*outputMeters[channel]);
    }

    setupVisualizers();

    // A parameter tells its listeners of a change before the tree's raw value, which the window reads,
    // holds it: the window follows once the message loop has passed the change on.
    if (auto* page = valueTreeState.getParameter (pageNumID))
        pageAttachment = std::make_unique<juce::ParameterAttachment> (*page, [this] (float) {
            juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] {
                if (auto* window = editor.getComponent())
                    window->followPage();
            });
        });

    startTimer (refreshIntervalMs);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupTaskbar()
{
    setUpPushButton (burgerButton, *burgerMenuButtonLookAndFeel);
    burgerButton.onClick = [this] { showBurgerMenuDropdown(); };
    addAndMakeVisible (burgerButton);

    setUpPushButton (presetSaveButton, *presetSaveButtonLookAndFeel);
    presetSaveButton.onClick = [this] { onPresetSaveClicked(); };
    addAndMakeVisible (presetSaveButton);

    presetComboBox.setLookAndFeel (presetDropdownLookAndFeel.get());
    presetComboBox.clear (juce::dontSendNotification);
    presetComboBox.addItem ("Load Custom Preset...", 1);
    presetComboBox.addSeparator();

    for (size_t i = 0; i < presetManager->factoryPresets.size(); ++i)
        presetComboBox.addItem (presetManager->factoryPresets[i].name, (int) i + 2);

    presetComboBox.onChange = [this] { onPresetDropdownChanged(); };
    addAndMakeVisible (presetComboBox);

    setUpPushButton (presetPrevButton, *presetNavButtonLookAndFeel);
    presetPrevButton.onClick = [this] { onPresetPrevClicked(); };
    addAndMakeVisible (presetPrevButton);

    setUpPushButton (presetNextButton, *presetNavButtonLookAndFeel);
    presetNextButton.onClick = [this] { onPresetNextClicked(); };
    addAndMakeVisible (presetNextButton);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupPopupButtons()
{
    for (size_t i = 0; i < popupButtons.size(); ++i)
    {
        auto& button = popupButtons[i];
        const auto slot = layout::popupSlotOf (static_cast<layout::Plate> (i));

        setUpPushButton (button, invisibleButtonLAF);
        button.onClick = [this, slot] {
            if (fxModulePopup != nullptr)
                fxModulePopup->showPopupWindow (slot);
        };
        addAndMakeVisible (button);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::setupSliders()
{
    const std::array<std::pair<juce::Slider*, juce::Label*>, 3> sliders { { { &inputSlider, &inputValueLabel },
                                                                            { &mixSlider, &mixValueLabel },
                                                                            { &outputSlider, &outputValueLabel } } };
    const std::array<const juce::String*, 3> ids { &inputID, &mixID, &outputID };

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        auto& [slider, label] = sliders[i];
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setLookAndFeel (horizontalSliderLookAndFeel.get());
        slider->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        slider->onValueChange = [this, slider = slider, label = label, id = *ids[i]] { showSliderValue (*slider, *label, id); };
        addAndMakeVisible (*slider);
    }

    for (size_t i = 0; i < sliders.size(); ++i)
        setUpValueLabel (*sliders[i].second, *sliders[i].first, *ids[i]);

    for (size_t i = 0; i < sliders.size(); ++i)
        updateLabelFromParameter (*sliders[i].second, *ids[i]);

    for (auto& knob : knobs)
    {
        knob.setLookAndFeel (&smallKnobLookAndFeel);
        knob.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.addListener (this);
        addAndMakeVisible (knob);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::setUpValueLabel (juce::Label& label, juce::Slider& slider, const juce::String& paramID)
{
    label.setEditable (true, false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentWhite);
    label.setText (valueText (slider.getValue(), unitOf (paramID)), juce::dontSendNotification);
    label.setFont (juce::Font (whiteButtonLAF->typeface).withHeight (12.0f).withExtraKerningFactor (0.1f));

    label.onEditorShow = [&label, &slider] {
        if (auto* editor = label.getCurrentTextEditor())
        {
            editor->setJustification (juce::Justification::centred);
            editor->setText (juce::String (slider.getValue(), 2), false);
            editor->selectAll();
        }
    };
    label.onTextChange = [this, &label, paramID] { applyTypedValue (label, paramID); };

    addAndMakeVisible (label);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupLabels()
{
    hoverLabels.reserve ((size_t) numKnobs);

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = knobs[(size_t) i];
        auto label = std::make_unique<HoverLabel> (this, &knob);

        label->setJustificationType (layout::hoverLabelJustification (layout::hoverLabelPlacement (i)));
        label->suffix = juce::String::fromUTF8 (subrava::knobRow (i)->unit);

        // A knob over a choice (the bass stack's octave) is shown and typed by its choices' names.
        label->choices = subrava::choiceTexts (*subrava::knobRow (i));
        label->updateText();

        label->setBounds (layout::hoverLabelBounds (i));
        addAndMakeVisible (*label);

        knob.hoverLabel = label.get();
        hoverLabels.push_back (std::move (label));
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::setupAttachments()
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    inputAttachment = std::make_unique<SliderAttachment> (valueTreeState, inputID, inputSlider);
    mixAttachment = std::make_unique<SliderAttachment> (valueTreeState, mixID, mixSlider);
    outputAttachment = std::make_unique<SliderAttachment> (valueTreeState, outputID, outputSlider);
    monoFreqAttachment = std::make_unique<SliderAttachment> (valueTreeState, monoFreqID, monoFreqSlider);
    phaseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, phaseID, phaseButton);

    for (int i = 0; i < numKnobs; ++i)
        knobAttachments[(size_t) i] = std::make_unique<SliderAttachment> (valueTreeState, subrava::knobRow (i)->key, knobs[(size_t) i]);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupButtonsAndLabels()
{
    const std::array<std::pair<juce::TextButton*, const juce::String*>, 3> choiceButtons { { { &qualityButton, &qualityID },
                                                                                             { &oversampleButton, &oversampleID },
                                                                                             { &analogButton, &analogID } } };

    for (size_t i = 0; i < choiceButtons.size(); ++i)
    {
        auto& [button, id] = choiceButtons[i];
        setUpPushButton (*button, *whiteButtonLAF);
        button->onClick = [this, button = button, id = *id] { cycleChoice (*button, id); };
        updateButtonText (*button, *id);
        addAndMakeVisible (*button);

        if (auto* parameter = valueTreeState.getParameter (*id))
            optionButtonAttachments[i] = std::make_unique<juce::ParameterAttachment> (
                *parameter, [this, button = button, id = *id] (float) { updateButtonText (*button, id); });
    }

    setUpPushButton (bypassButton, *whiteButtonLAF);
    bypassButton.onClick = [this] { toggleBypass(); };
    updateBypassButtonText();
    addAndMakeVisible (bypassButton);

    if (auto* parameter = valueTreeState.getParameter (bypassID))
        optionButtonAttachments[3] = std::make_unique<juce::ParameterAttachment> (*parameter, [this] (float) { updateBypassButtonText(); });

    monoFreqLabel.setLookAndFeel (whiteButtonLAF.get());
    monoFreqLabel.setEditable (true, false, false);
    monoFreqLabel.setJustificationType (juce::Justification::centred);
    monoFreqLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    monoFreqLabel.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    monoFreqLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    monoFreqLabel.onEditorShow = [this] {
        if (auto* editor = monoFreqLabel.getCurrentTextEditor())
        {
            // Typing happens inside the look's rounded white box, centred like the value it replaces.
            editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
            editor->setJustification (juce::Justification::centred);

            if (auto* parameter = valueTreeState.getParameter (monoFreqID))
                editor->setText (juce::String (parameter->convertFrom0to1 (parameter->getValue()), 2), false);

            editor->selectAll();
        }
    };
    monoFreqLabel.onTextChange = [this] { applyTypedMonoFreq(); };
    updateMonoFreqLabelFromParameter();
    addAndMakeVisible (monoFreqLabel);

    // The label shows the parameter's own value, in the same format however it changed.
    monoFreqSlider.onValueChange = [this] { updateMonoFreqLabelFromParameter(); };

    phaseButton.setLookAndFeel (whiteButtonLAF.get());
    phaseButton.setClickingTogglesState (true);
    updateButtonText (phaseButton, phaseID);
    phaseButton.onClick = [this] { phaseButton.setButtonText (phaseButton.getToggleState() ? degreesHalfTurn : degreesZero); };
    phaseButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (phaseButton);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupVisualizers()
{
    auto* processorOfThisEditor = dynamic_cast<QMSubravaBassBoosterAudioProcessor*> (&processor);

    mainVisualizer = std::make_unique<subrava::ui::MainVisualizer>();
    mainVisualizer->processor = processorOfThisEditor;
    addAndMakeVisible (*mainVisualizer);

    const auto wire = [this, processorOfThisEditor] (auto& display, auto& module) {
        display = std::make_unique<typename std::decay_t<decltype (display)>::element_type>();
        display->module = &module;
        display->processor = processorOfThisEditor;
        addAndMakeVisible (*display);
    };

    auto& p = audioProcessor;
    wire (bassStackVisualizer, p.bassStackModule);
    wire (subEngineVisualizer, p.subEngineModule);
    wire (wobblerVisualizer, p.wobblerModule);
    wire (rumblerVisualizer, p.rumblerModule);
    wire (shakerVisualizer, p.shakerModule);
    wire (enhanceVisualizer, p.enhanceModule);
    wire (phasedVisualizer, p.phasedModule);
    wire (warmthVisualizer, p.warmthModule);
    wire (balanceVisualizer, p.balanceModule);
    wire (toneVisualizer, p.toneModule);
    wire (exciteVisualizer, p.exciteModule);
    wire (bitcrushVisualizer, p.bitcrushModule);
    wire (degradeVisualizer, p.degradeModule);
    wire (tapeVisualizer, p.tapeModule);
    wire (oddSatVisualizer, p.oddSatModule);
    wire (evenSatVisualizer, p.evenSatModule);
    wire (widthVisualizer, p.widthModule);
    wire (loPassVisualizer, p.loPassModule);
    wire (loShelfVisualizer, p.loShelfModule);
    wire (loBandVisualizer, p.loBandModule);
    wire (fetCompVisualizer, p.fetCompModule);
    wire (optoCompVisualizer, p.optoCompModule);
    wire (limitVisualizer, p.limitModule);

    updateVisualizersVisibility();
}

std::array<juce::Component*, subrava::modules::count> QMSubravaBassBoosterAudioProcessorEditor::moduleVisualizers() const noexcept
{
    return { bassStackVisualizer.get(), subEngineVisualizer.get(), wobblerVisualizer.get(), rumblerVisualizer.get(),
             shakerVisualizer.get(), enhanceVisualizer.get(), phasedVisualizer.get(), warmthVisualizer.get(),
             balanceVisualizer.get(), toneVisualizer.get(), exciteVisualizer.get(), bitcrushVisualizer.get(),
             degradeVisualizer.get(), tapeVisualizer.get(), oddSatVisualizer.get(), evenSatVisualizer.get(),
             widthVisualizer.get(), loPassVisualizer.get(), loShelfVisualizer.get(), loBandVisualizer.get(),
             fetCompVisualizer.get(), optoCompVisualizer.get(), limitVisualizer.get() };
}

//==============================================================================
int QMSubravaBassBoosterAudioProcessorEditor::currentPage() const
{
    const auto* page = valueTreeState.getRawParameterValue (pageNumID);
    const auto value = page != nullptr ? page->load() : 0.0f;

    // Truncated toward zero; anything that is no page number (NaN included) shows no FX module.
    return value > -1.0f && value < (float) (subrava::numPages + 1) ? (int) value : 0;
}

void QMSubravaBassBoosterAudioProcessorEditor::drawArtLayers (juce::Image& target, std::initializer_list<int> layers) const
{
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (composedArtScale));

    for (auto layer : layers)
    {
        const auto image = subrava::resources::image (layer);

        if (image.isValid())
            g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::paint (juce::Graphics& g)
{
    namespace res = subrava::resources;
    const auto page = currentPage();
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The four layers every page shares are composed once per screen density, the page's overlay on a
    // copy of them once per page: the same blending, in the same order, as drawing all five here.
    if (! fixedArt.isValid() || scale != composedArtScale)
    {
        composedArtScale = scale;
        fixedArt = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        drawArtLayers (fixedArt, { res::backgroundResource, res::headerResource, res::fixedModulesResource, res::sideCaptionsResource });
        composedArt = {};
    }

    if (! composedArt.isValid() || page != composedArtPage)
    {
        // Any value that names no page shows the first page's art.
        const auto shownPage = page >= 1 && page <= subrava::numPages ? page : 1;
        composedArt = fixedArt.createCopy();
        drawArtLayers (composedArt, { res::firstPageResource + shownPage - 1 });
        composedArtPage = page;
    }

    g.drawImageTransformed (composedArt, juce::AffineTransform::scale (1.0f / scale));
}

void QMSubravaBassBoosterAudioProcessorEditor::resized()
{
    for (int i = 0; i < numKnobs; ++i)
        knobs[(size_t) i].setBounds (layout::knobBounds (i));

    burgerButton.setBounds (layout::burgerButton);
    presetSaveButton.setBounds (layout::presetSaveButton);
    presetComboBox.setBounds (layout::presetComboBox);
    presetPrevButton.setBounds (layout::presetPrevButton);
    presetNextButton.setBounds (layout::presetNextButton);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        if (inputMeters[channel] != nullptr)
            inputMeters[channel]->setBounds (layout::inputMeters[channel]);

        if (outputMeters[channel] != nullptr)
            outputMeters[channel]->setBounds (layout::outputMeters[channel]);
    }

    inputSlider.setBounds (layout::inputSlider);
    mixSlider.setBounds (layout::mixSlider);
    outputSlider.setBounds (layout::outputSlider);
    inputValueLabel.setBounds (layout::inputValueLabel);
    mixValueLabel.setBounds (layout::mixValueLabel);
    outputValueLabel.setBounds (layout::outputValueLabel);

    qualityButton.setBounds (layout::qualityButton);
    oversampleButton.setBounds (layout::oversampleButton);
    analogButton.setBounds (layout::analogButton);
    bypassButton.setBounds (layout::bypassButton);
    phaseButton.setBounds (layout::phaseButton);
    monoFreqLabel.setBounds (layout::monoFreqLabel);

    if (mainVisualizer != nullptr)
        mainVisualizer->setBounds (layout::mainVisualizer);

    const auto displays = moduleVisualizers();

    for (int module = 0; module < subrava::modules::count; ++module)
        if (auto* display = displays[(size_t) module])
            display->setBounds (layout::visualizerBounds (module));

    if (fxModulePopup != nullptr)
        fxModulePopup->setBounds (layout::fxModulePopup);

    for (size_t i = 0; i < popupButtons.size(); ++i)
        popupButtons[i].setBounds (layout::popupButtonBounds (static_cast<layout::Plate> (i)));
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::timerCallback()
{
    feedMeter (inputMeters[0].get(), audioProcessor.inputLevels[0].load());
    feedMeter (inputMeters[1].get(), audioProcessor.inputLevels[1].load());
    feedMeter (outputMeters[0].get(), audioProcessor.outputLevels[0].load());
    feedMeter (outputMeters[1].get(), audioProcessor.outputLevels[1].load());

    const auto oversampleIndex = audioProcessor.oversampleIndex.load();
    const auto raw = [this] (const juce::String& id) { return valueTreeState.getRawParameterValue (id); };

    if (feedProcessedDisplay (bassStackVisualizer.get(), oversampleIndex, raw (bassStackMixID)))
        if (const auto* octave = raw (bassStackOctID))
            bassStackVisualizer->octave.store ((int) octave->load());

    feedProcessedDisplay (subEngineVisualizer.get(), oversampleIndex, raw (subEngineMixID));
    feedProcessedDisplay (wobblerVisualizer.get(), oversampleIndex, raw (wobblerMixID));
    feedProcessedDisplay (rumblerVisualizer.get(), oversampleIndex, raw (rumblerMixID));
    feedProcessedDisplay (shakerVisualizer.get(), oversampleIndex, raw (shakerMixID));
}

void QMSubravaBassBoosterAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    for (auto& label : hoverLabels)
    {
        if (label->slider == slider)
        {
            label->updateText();
            return;
        }
    }
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::updateSlidersVisibility()
{
    const auto page = currentPage();

    for (int i = 0; i < numKnobs; ++i)
    {
        const auto knobPage = subrava::knobPlacement (i).page;

        if (knobPage != subrava::everyPage)
            knobs[(size_t) i].setVisible (knobPage == page);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::updateHoverLabelsVisibility()
{
    for (auto& label : hoverLabels)
    {
        if (label->slider == nullptr)
            continue;

        if (label->slider->isVisible())
        {
            label->setVisible (true);
            label->setAlpha (0.0f);
        }
        else
        {
            label->setVisible (false);
        }
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::updateVisualizersVisibility()
{
    const auto page = currentPage();
    const auto displays = moduleVisualizers();

    for (int module = 0; module < subrava::modules::count; ++module)
        if (auto* display = displays[(size_t) module])
            display->setVisible (! subrava::isFxModule (module) || subrava::pageOfModule (module) == page);
}

void QMSubravaBassBoosterAudioProcessorEditor::updatePageVisibility()
{
    pageShown = currentPage();
    updateSlidersVisibility();
    updateHoverLabelsVisibility();
    updateVisualizersVisibility();
}

void QMSubravaBassBoosterAudioProcessorEditor::followPage()
{
    const auto page = currentPage();

    if (page == pageShown)
        return;

    pageShown = page;

    // The open pop-up covers the page; its close applies the page to the knobs, labels and displays.
    if (fxModulePopup != nullptr && fxModulePopup->isPanelOpen())
        fxModulePopup->followPage();
    else
        updatePageVisibility();

    repaint();
}

void QMSubravaBassBoosterAudioProcessorEditor::postPageRefresh()
{
    juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] {
        if (auto* window = editor.getComponent())
        {
            window->updatePageVisibility();
            window->resized();
        }
    });
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::setGlobalControlsVisible (bool shouldBeVisible)
{
    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &inputSlider, &mixSlider, &outputSlider, &inputValueLabel, &mixValueLabel, &outputValueLabel, &phaseButton,
             &qualityButton, &oversampleButton, &analogButton, &bypassButton, &monoFreqLabel, &burgerButton,
             &presetSaveButton, &presetComboBox, &presetPrevButton, &presetNextButton })
        control->setVisible (shouldBeVisible);

    for (auto* meters : { &inputMeters, &outputMeters })
        for (auto& meter : *meters)
            if (meter != nullptr)
                meter->setVisible (shouldBeVisible);
}

void QMSubravaBassBoosterAudioProcessorEditor::hideWindowControlsForPopup()
{
    for (auto& knob : knobs)
        knob.setVisible (false);

    for (auto& label : hoverLabels)
        label->setVisible (false);

    setGlobalControlsVisible (false);

    for (auto* display : moduleVisualizers())
        if (display != nullptr)
            display->setVisible (false);

    for (auto& button : popupButtons)
        button.setVisible (false);
}

void QMSubravaBassBoosterAudioProcessorEditor::showWindowControlsAfterPopup()
{
    setGlobalControlsVisible (true);

    updateVisualizersVisibility();

    for (int i = 0; i < numKnobs; ++i)
        if (subrava::knobPlacement (i).page == subrava::everyPage)
            knobs[(size_t) i].setVisible (true);

    for (auto& button : popupButtons)
        button.setVisible (true);

    // The read-outs were left alone while hidden: a value that changed meanwhile shows now.
    updateLabelFromParameter (inputValueLabel, inputID);
    updateLabelFromParameter (mixValueLabel, mixID);
    updateLabelFromParameter (outputValueLabel, outputID);

    updatePageVisibility();
}

//==============================================================================
juce::String QMSubravaBassBoosterAudioProcessorEditor::valueText (double value, const juce::String& unit)
{
    return (std::abs (value) < 0.005 ? juce::String ("0.00") : juce::String (value, 2)) + unit;
}

void QMSubravaBassBoosterAudioProcessorEditor::updateLabelFromParameter (juce::Label& label, const juce::String& paramID)
{
    if (auto* parameter = valueTreeState.getParameter (paramID))
        label.setText (valueText ((double) parameter->convertFrom0to1 (parameter->getValue()), unitOf (paramID)), juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::updateButtonText (juce::TextButton& button, const juce::String& paramID)
{
    auto* parameter = valueTreeState.getParameter (paramID);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        const auto index = choice->getIndex();
        button.setButtonText (juce::isPositiveAndBelow (index, choice->choices.size()) ? choice->choices[index] : juce::String());
    }

    if (paramID == phaseID)
    {
        const auto on = parameter != nullptr && parameter->convertFrom0to1 (parameter->getValue()) > 0.5f;
        button.setButtonText (on ? degreesHalfTurn : degreesZero);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::updateBypassButtonText()
{
    if (auto* parameter = valueTreeState.getParameter (bypassID))
        bypassButton.setButtonText (parameter->getValue() >= 0.5f ? "On" : "Off");
}

void QMSubravaBassBoosterAudioProcessorEditor::updateMonoFreqLabelFromParameter()
{
    if (auto* parameter = valueTreeState.getParameter (monoFreqID))
        monoFreqLabel.setText (juce::String (parameter->convertFrom0to1 (parameter->getValue()), 2) + unitOf (monoFreqID),
                               juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::showSliderValue (juce::Slider& slider, juce::Label& label, const juce::String& paramID)
{
    // While the module pop-up covers the label it keeps its text; the pop-up's close shows it again.
    if (label.isVisible())
        label.setText (valueText (slider.getValue(), unitOf (paramID)), juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::applyTypedValue (juce::Label& label, const juce::String& paramID)
{
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (valueTreeState.getParameter (paramID));

    if (parameter == nullptr)
        return;

    // Only a plain number is taken: "5 dB", "abc", a lone sign or nothing leave the value as it is.
    const auto text = label.getText().trim();

    if (text.containsOnly ("0123456789.-+") && text.containsAnyOf ("0123456789"))
    {
        const auto& range = parameter->getNormalisableRange();
        const auto value = juce::jlimit (range.start, range.end, text.getFloatValue());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    updateLabelFromParameter (label, paramID);
}

void QMSubravaBassBoosterAudioProcessorEditor::applyTypedMonoFreq()
{
    auto* parameter = valueTreeState.getParameter (monoFreqID);

    if (parameter == nullptr)
        return;

    // Whatever else was typed around the number ("87 Hz") is dropped; what holds no digit ("-", ".",
    // "abc") is no number and leaves the value as it is.
    const auto text = monoFreqLabel.getText().trim().retainCharacters ("0123456789.-+");

    if (text.containsAnyOf ("0123456789"))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (range.convertTo0to1 (juce::jlimit (range.start, range.end, text.getFloatValue())));
    }

    updateMonoFreqLabelFromParameter();
}

void QMSubravaBassBoosterAudioProcessorEditor::cycleChoice (juce::TextButton& button, const juce::String& paramID)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter (paramID));

    if (choice == nullptr || choice->choices.isEmpty())
        return;

    const auto next = (juce::jmax (0, choice->getIndex()) + 1) % choice->choices.size();
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) next));
    updateButtonText (button, paramID);
}

void QMSubravaBassBoosterAudioProcessorEditor::toggleBypass()
{
    auto* bypass = dynamic_cast<juce::AudioParameterBool*> (valueTreeState.getParameter (bypassID));

    if (bypass == nullptr)
        return;

    bypass->setValueNotifyingHost (bypass->get() ? 0.0f : 1.0f);
    updateBypassButtonText();
}

//==============================================================================
// The preset bar's actions.

namespace
{
constexpr int menuItemHeight = 25;
constexpr const char* presetFilePattern = "*.sbrv";

enum MenuItem
{
    resetItem = 1,
    savePresetItem,
    loadPresetItem,
    manualItem,
    helpItem
};

// The list's item ids: "Load Custom Preset..." and, after it, factory preset i as i + 2.
constexpr int loadCustomPresetItemId = 1;
constexpr int firstFactoryPresetItemId = 2;

#ifndef SUBRAVA_SUPPORT_PAGE
 #define SUBRAVA_SUPPORT_PAGE "https://plugins.qm-audio.example/pages/contact"
#endif

// The browser is started through a shell command line that quotes the address in double quotes, where
// a "$", "`" or "\" would still act: only the plain characters of a web address pass.
bool isPlainWebAddress (const juce::String& address)
{
    return (address.startsWith ("https://") || address.startsWith ("http://"))
           && address.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:/_");
}
} // namespace

void QMSubravaBassBoosterAudioProcessorEditor::showBurgerMenuDropdown()
{
    juce::PopupMenu menu;
    menu.addItem (resetItem, "Reset");
    menu.addSeparator();
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (loadPresetItem, "Load Preset");
    menu.addSeparator();
    menu.addItem (manualItem, "Manual");
    menu.addItem (helpItem, "Help");
    menu.setLookAndFeel (presetDropdownLookAndFeel.get());

    const auto options = juce::PopupMenu::Options().withTargetComponent (&burgerButton).withStandardItemHeight (menuItemHeight);
    auto answer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] (int itemId) {
        if (auto* window = editor.getComponent())
            window->handleBurgerMenuResult (itemId);
    };

    if (menuAnswer)
    {
        menuAnswer (menu, options, std::move (answer));
        return;
    }

    ++openBurgerMenus;
    menu.showMenuAsync (options, [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                                  answer = std::move (answer)] (int itemId) {
        if (auto* window = editor.getComponent())
            --window->openBurgerMenus;

        answer (itemId);
    });
}

void QMSubravaBassBoosterAudioProcessorEditor::handleBurgerMenuResult (int itemId)
{
    switch (itemId)
    {
        case resetItem:
            resetToDefaultPreset();
            break;
        case savePresetItem:
            onPresetSaveClicked();
            break;
        case loadPresetItem:
            loadCustomPreset();
            break;
        case manualItem:
        case helpItem:
            if (isPlainWebAddress (supportPageAddress()))
                juce::URL (supportPageAddress()).launchInDefaultBrowser();
            break;
        default:
            break; // dismissed
    }
}

juce::String QMSubravaBassBoosterAudioProcessorEditor::supportPageAddress()
{
    return SUBRAVA_SUPPORT_PAGE;
}

void QMSubravaBassBoosterAudioProcessorEditor::resetToDefaultPreset()
{
    presetManager->loadDefaultPreset();
    updatePageVisibility();
    presetComboBox.setText ("Default", juce::dontSendNotification);

    for (auto& label : hoverLabels)
        if (label->slider != nullptr)
            label->updateText();

    updateLabelFromParameter (inputValueLabel, inputID);
    updateLabelFromParameter (mixValueLabel, mixID);
    updateLabelFromParameter (outputValueLabel, outputID);
    updateButtonText (qualityButton, qualityID);
    updateButtonText (oversampleButton, oversampleID);
    updateButtonText (analogButton, analogID);
    updateBypassButtonText();
    updateMonoFreqLabelFromParameter();
    repaint();
}

void QMSubravaBassBoosterAudioProcessorEditor::showCurrentPresetName()
{
    presetComboBox.setText (presetManager->currentPresetName, juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::onPresetSaveClicked()
{
    // JUCE's own dialog asks before replacing the file chosen in it.
    openFileDialog ({ "Save Preset", presetManager->presetFolder, presetFilePattern,
                      juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting },
                    [this] (const juce::File& chosen) { saveChosenPresetFile (chosen); });
}

void QMSubravaBassBoosterAudioProcessorEditor::saveChosenPresetFile (const juce::File& chosen)
{
    if (chosen == juce::File())
    {
        showCurrentPresetName();
        return;
    }

    const auto target = PresetManager::withPresetExtension (chosen);

    // The dialog asked about the name chosen in it, not about the one with the extension appended.
    if (target != chosen && target.existsAsFile())
    {
        askToOverwrite (target, [this, target] (bool replace) {
            if (replace)
                saveToPresetFile (target);
            else
                showCurrentPresetName();
        });
        return;
    }

    saveToPresetFile (target);
}

void QMSubravaBassBoosterAudioProcessorEditor::saveToPresetFile (const juce::File& file)
{
    presetManager->saveUserPreset (file);
    showCurrentPresetName();
}

void QMSubravaBassBoosterAudioProcessorEditor::loadCustomPreset()
{
    openFileDialog ({ "Load Preset", presetManager->presetFolder, presetFilePattern,
                      juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles },
                    [this] (const juce::File& chosen) { loadChosenPresetFile (chosen); });
}

void QMSubravaBassBoosterAudioProcessorEditor::loadChosenPresetFile (const juce::File& chosen)
{
    // Whatever the outcome, the list shows the current name again, so that "Load Custom Preset..."
    // can be picked once more.
    if (! presetManager->canLoadUserPreset (chosen))
    {
        showCurrentPresetName();
        return;
    }

    presetManager->loadUserPreset (chosen);
    showCurrentPresetName();
    postPageRefresh();
}

void QMSubravaBassBoosterAudioProcessorEditor::openFileDialog (const FileDialog& dialog, std::function<void (const juce::File&)> answer)
{
    // The answer runs only while this window exists: a dialog still open when the window goes is
    // deleted with it, before it can answer.
    auto guardedAnswer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                          answer = std::move (answer)] (const juce::File& file) {
        if (editor != nullptr)
            answer (file);
    };

    if (fileDialogAnswer)
    {
        fileDialogAnswer (dialog, std::move (guardedAnswer));
        return;
    }

    fileChooser = std::make_unique<juce::FileChooser> (dialog.title, dialog.startLocation, dialog.pattern);
    fileChooser->launchAsync (dialog.flags, [guardedAnswer = std::move (guardedAnswer)] (const juce::FileChooser& chooser) {
        guardedAnswer (chooser.getResult());
    });
}

void QMSubravaBassBoosterAudioProcessorEditor::askToOverwrite (const juce::File& file, std::function<void (bool)> answer)
{
    auto guardedAnswer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                          answer = std::move (answer)] (bool replace) {
        if (editor != nullptr)
            answer (replace);
    };

    if (overwriteAnswer)
    {
        overwriteAnswer (file, std::move (guardedAnswer));
        return;
    }

    overwriteQuestion = std::make_unique<juce::AlertWindow> ("Save Preset",
                                                             "\"" + file.getFileName() + "\" already exists. Do you want to replace it?",
                                                             juce::MessageBoxIconType::QuestionIcon, this);
    overwriteQuestion->addButton ("Replace", 1, juce::KeyPress (juce::KeyPress::returnKey));
    overwriteQuestion->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The window owns the question; deleted with the window, it still answers (0), which the guard
    // then drops. Answered, it is no longer needed and goes.
    auto onClose = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                    guardedAnswer = std::move (guardedAnswer)] (int result) {
        if (auto* window = editor.getComponent())
            window->overwriteQuestion.reset();

        guardedAnswer (result == 1);
    };

    overwriteQuestion->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onClose)), false);
}

void QMSubravaBassBoosterAudioProcessorEditor::onPresetDropdownChanged()
{
    const auto id = presetComboBox.getSelectedId();

    if (id == loadCustomPresetItemId)
    {
        loadCustomPreset();
        return;
    }

    if (id >= firstFactoryPresetItemId)
    {
        presetManager->loadFactoryPreset (id - firstFactoryPresetItemId);
        showCurrentPresetName();
        postPageRefresh();
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::onPresetPrevClicked()
{
    const auto index = presetManager->currentPresetIndex;

    if (index <= 0)
        presetManager->loadDefaultPreset();
    else
        presetManager->loadFactoryPreset (index - 1);

    showCurrentPresetName();
    postPageRefresh();
}

void QMSubravaBassBoosterAudioProcessorEditor::onPresetNextClicked()
{
    const auto index = presetManager->currentPresetIndex;
    const auto count = (int) presetManager->factoryPresets.size();

    if (index == -1)
    {
        if (count > 0)
            presetManager->loadFactoryPreset (0);
    }
    else if (index >= count - 1)
    {
        presetManager->loadDefaultPreset();
    }
    else
    {
        presetManager->loadFactoryPreset (index + 1);
    }

    showCurrentPresetName();
    postPageRefresh();
}
