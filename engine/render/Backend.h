#pragma once
// Internal to engine/render: the live SDL renderer, shared by textures and the drawing module.
#include <SDL.h>

#include <cstdint>

namespace engine::render_detail {

// The renderer of the running drawing module, or null.
SDL_Renderer* LiveRenderer();
// Bumped whenever a renderer is made; a texture handle from another generation is gone.
uint64_t LiveGeneration();
void SetLive(SDL_Renderer* r, uint64_t generation);
// Makes the named target current (null: the screen) and restores the screen's viewport.
void SetRenderTarget(SDL_Texture* target);
// Makes sure SDL_image and SDL_ttf are started.
void EnsureImageLibrary();
void EnsureFontLibrary();
// Draws the screen when the last frame's screen drawing was left out (off-screen).
void EnsureScreenDrawn();

}  // namespace engine::render_detail
