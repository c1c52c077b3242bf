// The window's construction and teardown, its knobs, hover labels and module displays, its paint and
// layout, and its refresh timer. The other roles of the window are defined in their own files:
// PluginEditorGlobalControls.cpp, PluginEditorPages.cpp and PluginEditorPresetBar.cpp.

#include "editor/PluginEditor.h"

#include "editor/EditorLayout.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "resources/EmbeddedResources.h"

namespace layout = subrava::layout;

namespace
{
// At 16 ms the timer runs about 62 times a second, so a peak held for peakHoldTicks (30) refreshes
// stays up for about 30 × 16 = 480 ms.
constexpr int refreshIntervalMs = 16;

// The meters hold a new peak for this many refreshes before it falls back.
constexpr int peakHoldTicks = 30;

// Stores the new level on every refresh, but raises the peak only when the level goes above the
// held peak. Only then does it restart the hold count; falling back is left to the meter. A null
// meter, before the meters are built or after the destructor drops them, is skipped.
void feedMeter (VUMeter* meter, float level)
{
    if (meter == nullptr)
        return;

    meter->level.store (level);

    // A level equal to the held peak does not restart the hold, so a steady signal lets its peak
    // fall back on schedule.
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
    // Returning false tells the caller the display was not fed, so extras such as the bass stack's
    // octave are skipped as well.
    if (display == nullptr || ! display->isVisible())
        return false;

    display->followOversampling (oversampleIndex);

    // The parameter holds a percentage and the display a fraction: 50 becomes 0.5. With no
    // parameter the display keeps its old mix but still counts as fed.
    if (mixPercent != nullptr)
        display->mix.store (mixPercent->load() / 100.0f);

    return true;
}
} // namespace

//==============================================================================
QMSubravaBassBoosterAudioProcessorEditor::QMSubravaBassBoosterAudioProcessorEditor (
    QMSubravaBassBoosterAudioProcessor& p, juce::AudioProcessorValueTreeState& parameters)
    : juce::AudioProcessorEditor (p), valueTreeState (parameters), audioProcessor (p)
{
    // The look-and-feels must exist before initializeControls, whose setup steps hand their raw
    // pointers to the controls (setupSliders takes horizontalSliderLookAndFeel, for one).
    burgerMenuButtonLookAndFeel = std::make_unique<BurgerMenuButtonLookAndFeel>();
    presetSaveButtonLookAndFeel = std::make_unique<PresetSaveButtonLookAndFeel>();
    presetDropdownLookAndFeel = std::make_unique<PresetDropdownLookAndFeel>();
    presetNavButtonLookAndFeel = std::make_unique<PresetNavButtonLookAndFeel>();

    presetManager = std::make_unique<PresetManager> (audioProcessor);

    horizontalSliderLookAndFeel = std::make_unique<HorizontalSliderLookAndFeel>();
    whiteButtonLAF = std::make_unique<WhiteButtonLAF>();

    initializeControls();

    // Sizing comes last, so the first resized call finds every child already built and can place
    // it.
    setSize (layout::windowWidth, layout::windowHeight);
}

QMSubravaBassBoosterAudioProcessorEditor::~QMSubravaBassBoosterAudioProcessorEditor()
{
    // No page change reaches the window while it comes apart.
    pageAttachment.reset();

    // Its answer, which comes later, finds the window gone and does nothing.
    if (openBurgerMenus > 0)
        juce::PopupMenu::dismissAllActiveMenus();

    // Every control drops its look-and-feel pointer here, before the member look-and-feels it
    // points at are destroyed along with the window.
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);

    // Each meter is taken out of the child list before it is destroyed, so the window never keeps
    // a pointer to a deleted child.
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

    // The pop-up was built with a pointer to this window, so it is removed and destroyed while the
    // window is still whole.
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
    // The attachments come after the sliders and labels: binding moves each knob to its parameter,
    // and that change reaches the hover labels through the listener that setupSliders registers.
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

    // pageShown records the page whose controls were just made visible.
    updateSlidersVisibility();
    updateHoverLabelsVisibility();
    pageShown = currentPage();

    // Added hidden: the pop-up covers the whole window and shows only when a module is opened.
    fxModulePopup = std::make_unique<FxModulePopup> (this, valueTreeState);
    addChildComponent (*fxModulePopup);

    // Channel 0 is the left meter of each side and channel 1 the right.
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
            // The SafePointer turns null if the window is destroyed before the queued call runs,
            // and the call then does nothing.
            juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] {
                if (auto* window = editor.getComponent())
                    window->followPage();
            });
        });

    // The timer starts last, so its first callback finds the meters and displays in place.
    startTimer (refreshIntervalMs);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupSliders()
{
    // The ids array runs parallel to the sliders array: entry i of each belongs to the same
    // parameter.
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
        // The lambda copies the pointers and the id, so it does not depend on these local arrays
        // after setup returns.
        slider->onValueChange = [this, slider = slider, label = label, id = *ids[i]] { showSliderValue (*slider, *label, id); };
        addAndMakeVisible (*slider);
    }

    // The value labels are set up and then filled from the parameters only after every slider is
    // configured.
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
        // The window listens to every knob so that sliderValueChanged can refresh that knob's
        // hover label.
        knob.addListener (this);
        addAndMakeVisible (knob);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::setupLabels()
{
    // There is one hover label per knob, and label i belongs to knob i.
    hoverLabels.reserve ((size_t) numKnobs);

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = knobs[(size_t) i];
        // The label keeps a pointer to its knob, and the knob keeps a raw back pointer to the
        // label, which hoverLabels owns.
        auto label = std::make_unique<HoverLabel> (this, &knob);

        label->setJustificationType (layout::hoverLabelJustification (layout::hoverLabelPlacement (i)));
        label->suffix = juce::String::fromUTF8 (subrava::knobRow (i)->unit);

        // A knob over a choice (the bass stack's octave) is shown and typed by its choices' names.
        label->choices = subrava::choiceTexts (*subrava::knobRow (i));
        label->updateText();

        // Hover labels are placed only here; resized does not move them.
        label->setBounds (layout::hoverLabelBounds (i));
        addAndMakeVisible (*label);

        knob.hoverLabel = label.get();
        hoverLabels.push_back (std::move (label));
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::setupAttachments()
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    // Each attachment sets its control to the parameter's current value as it is built.
    inputAttachment = std::make_unique<SliderAttachment> (valueTreeState, inputID, inputSlider);
    mixAttachment = std::make_unique<SliderAttachment> (valueTreeState, mixID, mixSlider);
    outputAttachment = std::make_unique<SliderAttachment> (valueTreeState, outputID, outputSlider);
    monoFreqAttachment = std::make_unique<SliderAttachment> (valueTreeState, monoFreqID, monoFreqSlider);
    phaseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, phaseID, phaseButton);

    // Knob i binds to the same parameter row (knobRow (i)) that gave label i its unit and choices,
    // so knob, label and parameter stay in step.
    for (int i = 0; i < numKnobs; ++i)
        knobAttachments[(size_t) i] = std::make_unique<SliderAttachment> (valueTreeState, subrava::knobRow (i)->key, knobs[(size_t) i]);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupVisualizers()
{
    // The cast is null if the editor's processor is not of this type, and every display then gets
    // a null processor.
    auto* processorOfThisEditor = dynamic_cast<QMSubravaBassBoosterAudioProcessor*> (&processor);

    mainVisualizer = std::make_unique<subrava::ui::MainVisualizer>();
    mainVisualizer->processor = processorOfThisEditor;
    addAndMakeVisible (*mainVisualizer);

    // Builds a display of the unique_ptr's own element type and links it to its module and to the
    // processor before showing it.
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

    // The displays are all created visible, and this call then hides those not on the shown page.
    updateVisualizersVisibility();
}

std::array<juce::Component*, subrava::modules::count> QMSubravaBassBoosterAudioProcessorEditor::moduleVisualizers() const noexcept
{
    // The entries must follow the module numbering, since resized places entry m at
    // visualizerBounds (m).
    return { bassStackVisualizer.get(), subEngineVisualizer.get(), wobblerVisualizer.get(), rumblerVisualizer.get(),
             shakerVisualizer.get(), enhanceVisualizer.get(), phasedVisualizer.get(), warmthVisualizer.get(),
             balanceVisualizer.get(), toneVisualizer.get(), exciteVisualizer.get(), bitcrushVisualizer.get(),
             degradeVisualizer.get(), tapeVisualizer.get(), oddSatVisualizer.get(), evenSatVisualizer.get(),
             widthVisualizer.get(), loPassVisualizer.get(), loShelfVisualizer.get(), loBandVisualizer.get(),
             fetCompVisualizer.get(), optoCompVisualizer.get(), limitVisualizer.get() };
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::drawArtLayers (juce::Image& target, std::initializer_list<int> layers) const
{
    juce::Graphics g (target);
    // Scaling by the screen density makes each layer, stretched over the window's logical bounds,
    // fill the physical-pixel image. At scale 2 a 960 × 600 window fills 1920 × 1200.
    g.addTransform (juce::AffineTransform::scale (composedArtScale));

    for (auto layer : layers)
    {
        const auto image = subrava::resources::image (layer);

        // A layer whose image cannot be loaded is skipped, and the layers under it still show.
        if (image.isValid())
            g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::paint (juce::Graphics& g)
{
    namespace res = subrava::resources;
    const auto page = currentPage();
    // The density can change when the window moves to another screen, and that change rebuilds the
    // cache below.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The four layers every page shares are composed once per screen density, the page's overlay on a
    // copy of them once per page: the same blending, in the same order, as drawing all five here.
    if (! fixedArt.isValid() || scale != composedArtScale)
    {
        composedArtScale = scale;
        // At scale 1.5 the image is 1440 × 900 pixels, and it is never smaller than 1 × 1.
        fixedArt = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        drawArtLayers (fixedArt, { res::backgroundResource, res::headerResource, res::fixedModulesResource, res::sideCaptionsResource });
        // Clearing the page image forces the overlay to be redrawn on the new fixed art.
        composedArt = {};
    }

    if (! composedArt.isValid() || page != composedArtPage)
    {
        // Any value that names no page shows the first page's art.
        const auto shownPage = page >= 1 && page <= subrava::numPages ? page : 1;
        composedArt = fixedArt.createCopy();
        // The page art resources are consecutive: page 3 draws firstPageResource + 2.
        drawArtLayers (composedArt, { res::firstPageResource + shownPage - 1 });
        // The requested page is stored, not the page drawn, so an out-of-range page reuses the
        // cache until the page changes.
        composedArtPage = page;
    }

    // Scaling by 1 / scale maps the physical-pixel image back onto logical pixels: 1920 pixels at
    // scale 2 cover the 960-pixel window.
    g.drawImageTransformed (composedArt, juce::AffineTransform::scale (1.0f / scale));
}

void QMSubravaBassBoosterAudioProcessorEditor::resized()
{
    // Every bound comes from the layout table, which the window art is drawn from too.
    for (int i = 0; i < numKnobs; ++i)
        knobs[(size_t) i].setBounds (layout::knobBounds (i));

    burgerButton.setBounds (layout::burgerButton);
    presetSaveButton.setBounds (layout::presetSaveButton);
    presetComboBox.setBounds (layout::presetComboBox);
    presetPrevButton.setBounds (layout::presetPrevButton);
    presetNextButton.setBounds (layout::presetNextButton);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        // The null checks cover a resize before initializeControls has built these children.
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

    // Modules without a display are skipped.
    for (int module = 0; module < subrava::modules::count; ++module)
        if (auto* display = displays[(size_t) module])
            display->setBounds (layout::visualizerBounds (module));

    if (fxModulePopup != nullptr)
        fxModulePopup->setBounds (layout::fxModulePopup);

    // Pop-up button i sits on plate i, in the order of layout::Plate.
    for (size_t i = 0; i < popupButtons.size(); ++i)
        popupButtons[i].setBounds (layout::popupButtonBounds (static_cast<layout::Plate> (i)));
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::timerCallback()
{
    // Index 0 is the left channel and 1 the right.
    feedMeter (inputMeters[0].get(), audioProcessor.inputLevels[0].load());
    feedMeter (inputMeters[1].get(), audioProcessor.inputLevels[1].load());
    feedMeter (outputMeters[0].get(), audioProcessor.outputLevels[0].load());
    feedMeter (outputMeters[1].get(), audioProcessor.outputLevels[1].load());

    const auto oversampleIndex = audioProcessor.oversampleIndex.load();
    // getRawParameterValue gives null for an unknown id, which feedProcessedDisplay and the octave
    // check both allow for.
    const auto raw = [this] (const juce::String& id) { return valueTreeState.getRawParameterValue (id); };

    // The octave is passed on only when the display is visible and fed. The float is truncated to
    // int, so 1.0 becomes 1.
    if (feedProcessedDisplay (bassStackVisualizer.get(), oversampleIndex, raw (bassStackMixID)))
        if (const auto* octave = raw (bassStackOctID))
            bassStackVisualizer->octave.store ((int) octave->load());

    // The timer feeds these four displays and the bass stack's above.
    feedProcessedDisplay (subEngineVisualizer.get(), oversampleIndex, raw (subEngineMixID));
    feedProcessedDisplay (wobblerVisualizer.get(), oversampleIndex, raw (wobblerMixID));
    feedProcessedDisplay (rumblerVisualizer.get(), oversampleIndex, raw (rumblerMixID));
    feedProcessedDisplay (shakerVisualizer.get(), oversampleIndex, raw (shakerMixID));
}

void QMSubravaBassBoosterAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // The search is linear over one label per knob. It stops at the first label bound to this
    // slider, and a slider with no hover label changes nothing.
    for (auto& label : hoverLabels)
    {
        if (label->slider == slider)
        {
            label->updateText();
            return;
        }
    }
}
