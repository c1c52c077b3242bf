#pragma once

// The identity of every host parameter. For each parameter key there is `<key>ID`, holding the key,
// which names the parameter everywhere (host automation, the saved state, preset files, routing,
// control attachments), and `<key>Name`, holding the display name hosts show. Code always refers to
// a parameter through these constants rather than repeating its text; keys compare case-sensitively.
//
// The constants are built during static initialisation and never change afterwards, so any thread may
// read them without a lock; nothing may read them during static initialisation.

#include <juce_core/juce_core.h>

#include "processor/ParameterTable.h"

// pageNumID, pageNumName, inputID, inputName ... limitRlsID, limitRlsName: one pair per row of the
// parameter table, holding the row's key and display name.
#define SUBRAVA_DECLARE_PARAMETER_CONSTANTS(key, name, definition) extern const juce::String key##ID, key##Name;
SUBRAVA_PARAMETER_TABLE (SUBRAVA_DECLARE_PARAMETER_CONSTANTS)
#undef SUBRAVA_DECLARE_PARAMETER_CONSTANTS

// Every parameter ID in host order (the order of the parameter table). The processor registers and
// removes its parameter listeners in this order. The list is built on the first call; any thread may
// call it.
const juce::StringArray& allParameterIDs();
