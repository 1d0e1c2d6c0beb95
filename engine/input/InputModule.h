#pragma once

namespace engine::detail {

// Hooks the input phase of the running engine once (pointer state, canvas layout, pointer-event
// dispatch, in that order) and forgets everything when that engine shuts down. Every entry point
// of input and UI calls it; it is cheap when already done.
void EnsureInputModule();

}  // namespace engine::detail
