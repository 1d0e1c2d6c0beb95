#pragma once

namespace content {

// The template "Audio player" with its two mixers, and the settings asset "Audio setting".
void RegisterAudioPlayer();

}  // namespace content
