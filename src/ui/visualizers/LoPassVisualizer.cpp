/*
 * Instantiates the low-pass display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/LoPassVisualizer.h"

namespace subrava::ui
{
// Without this line, the extern declaration in the header leaves
// ScopeVisualizer<dsp::LoPassModule> undefined at link time.
template class ScopeVisualizer<dsp::LoPassModule>;
} // namespace subrava::ui
