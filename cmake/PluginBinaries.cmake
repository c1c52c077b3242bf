# How the plug-in binaries are linked beyond what juce_add_plugin does.

# JUCE 7.0.5's VST3 wrapper calls the heap on the audio thread in every process call, in two places of
# juce_VST3Common.h, both in the plug-in's binary as a host sees it:
#   - ClientBufferMapperData::setUpInputChannels copies each bus's channel mapping (a std::vector) by
#     value: an allocation and a free. Later JUCE versions take a reference.
#   - getMappedBuffer returns the block as a new AudioBuffer on the host's channels, whose destructor
#     frees its empty storage (a null pointer) at the end of the call. The patched mapper keeps one
#     AudioBuffer and re-points it at each block (setDataToReferTo neither allocates nor frees for up to
#     31 channels), and hands out a reference to it.
# The wrapper includes that header as <juce_audio_processors/format_types/juce_VST3Common.h>, so a patched
# copy, written here into the build tree, is put on the VST3 target's include path before JUCE's modules;
# the installed JUCE stays untouched. A JUCE whose header no longer copies the mapping gets no patch; one
# that does but differs in the other places stops the configure, so that the patch gets looked at.
# Replaces `from` in the variable `var` with `to`; `from` must occur exactly once.
function(_subrava_replace_once var from to)
    string(REPLACE "${from}" "" without "${${var}}")
    string(LENGTH "${${var}}" before)
    string(LENGTH "${without}" after)
    string(LENGTH "${from}" size)
    math(EXPR occurrences "(${before} - ${after}) / ${size}")

    if(NOT occurrences EQUAL 1)
        message(FATAL_ERROR "Cannot patch JUCE's juce_VST3Common.h for the VST3 wrapper: expected this text once, "
                            "found it ${occurrences} times:\n${from}")
    endif()

    string(REPLACE "${from}" "${to}" result "${${var}}")
    set(${var} "${result}" PARENT_SCOPE)
endfunction()

function(subrava_patch_vst3_wrapper_heap_calls target)
    set(header "juce_audio_processors/format_types/juce_VST3Common.h")
    set(original "${JUCE_MODULES_DIR}/${header}")
    set(overlay_dir "${CMAKE_BINARY_DIR}/juce-overlay")

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")
    file(READ "${original}" text)
    string(REPLACE "\r\n" "\n" text "${text}")

    set(copy_line "            const auto mapping = map[busIndex];\n")
    string(FIND "${text}" "${copy_line}" at)

    if(at EQUAL -1)
        message(STATUS "JUCE's ${header} does not copy the channel mapping: the VST3 wrapper is built unpatched")
        file(REMOVE_RECURSE "${overlay_dir}")
        return()
    endif()

    _subrava_replace_once(text "${copy_line}" "            const auto& mapping = map[busIndex];\n")
    _subrava_replace_once(text "    AudioBuffer<FloatType> getMappedBuffer (Steinberg::Vst::ProcessData& data,\n"
                               "    AudioBuffer<FloatType>& getMappedBuffer (Steinberg::Vst::ProcessData& data,\n")
    _subrava_replace_once(text "        return { channelPtr, (int) channels.size(), (int) data.numSamples };\n"
                               "        mappedBuffer.setDataToReferTo (channelPtr, (int) channels.size(), (int) data.numSamples);\n        return mappedBuffer;\n")
    _subrava_replace_once(text "    AudioBuffer<FloatType> getBlankBuffer (int usedChannels, int usedSamples)\n"
                               "    AudioBuffer<FloatType>& getBlankBuffer (int usedChannels, int usedSamples)\n")
    _subrava_replace_once(text "        return { channels.data(), (int) channels.size(), usedSamples };\n"
                               "        mappedBuffer.setDataToReferTo (channels.data(), (int) channels.size(), usedSamples);\n        return mappedBuffer;\n")
    _subrava_replace_once(text "    std::vector<FloatType*> channels;\n    ScratchBuffer<FloatType> scratchBuffer;\n};\n"
                               "    std::vector<FloatType*> channels;\n    ScratchBuffer<FloatType> scratchBuffer;\n    AudioBuffer<FloatType> mappedBuffer;\n};\n")
    _subrava_replace_once(text "    AudioBuffer<FloatType> buffer;\n\nprivate:\n    void copyToHostOutputBuses"
                               "    AudioBuffer<FloatType>& buffer;\n\nprivate:\n    void copyToHostOutputBuses")

    # Copied into place only when it changes, so that a new configure does not rebuild the wrapper.
    file(WRITE "${CMAKE_BINARY_DIR}/juce-overlay-staging/${header}" "${text}")
    configure_file("${CMAKE_BINARY_DIR}/juce-overlay-staging/${header}" "${overlay_dir}/${header}" COPYONLY)
    target_include_directories(${target} BEFORE PRIVATE "${overlay_dir}")
    message(STATUS "VST3 wrapper: patched copy of ${header} in ${overlay_dir}")
endfunction()

# Each binary exports its format's entry points and nothing else: no std:: template instances, which
# could bind to another plug-in's copies and include GNU unique symbols that keep a host from unloading
# the library, and no resources.
function(subrava_limit_exports target map)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()

if(TARGET SubravaBassBooster_VST3)
    subrava_patch_vst3_wrapper_heap_calls(SubravaBassBooster_VST3)
    subrava_limit_exports(SubravaBassBooster_VST3 "${CMAKE_CURRENT_LIST_DIR}/exports-vst3.map")
endif()

if(TARGET SubravaBassBooster_LV2)
    subrava_limit_exports(SubravaBassBooster_LV2 "${CMAKE_CURRENT_LIST_DIR}/exports-lv2.map")
endif()

# The resources are compiled into each binary and read by the product library alone.
set_target_properties(SubravaResources PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                                                  VISIBILITY_INLINES_HIDDEN ON)
