// Reading the screen back: blits between textures, the screen as a texture, and screenshots.
#include <SDL.h>

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Backend.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

using render_detail::ToSdl;

void Graphics::Blit(Texture* source, RenderTexture* dest, const Material* material) {
    if (!dest) {
        Log::Error("Graphics.Blit needs a destination render texture.");
        return;
    }
    Graphics& g = Get();
    SDL_Renderer* r = g.renderer_;
    g.FlushBatch();
    std::shared_ptr<RenderTexture> copy;
    if (source == dest) {
        // Reading and writing one target at once is undefined; go through a copy.
        copy = RenderTexture::GetTemporary(dest->width(), dest->height());
        Blit(source, copy.get(), nullptr);
        source = copy.get();
    }
    SDL_Texture* dt = dest->Native();
    if (!dt) return;
    SDL_Texture* prev = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, dt);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    if (SDL_Texture* st = source ? source->Native() : nullptr) {
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(st, 255, 255, 255);
        SDL_SetTextureAlphaMod(st, 255);
        SDL_RenderCopy(r, st, nullptr, nullptr);
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
    }
    if (material && material->shaderName == Material::kTintedBrushShader) {
        TexturePtr brush = material->GetTexture("_BrushTex");
        SDL_Texture* bt = brush ? brush->Native() : nullptr;
        if (bt) {
            Vector4 pos = material->GetVector("_sPos"), size = material->GetVector("_size");
            SDL_Color c = ToSdl(material->GetColor("_color"));
            SDL_FRect dst{pos.x, dest->height() - (pos.y + size.y), size.x, size.y};
            SDL_SetTextureColorMod(bt, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(bt, c.a);
            SDL_RenderCopyF(r, bt, nullptr, &dst);
            SDL_SetTextureColorMod(bt, 255, 255, 255);
            SDL_SetTextureAlphaMod(bt, 255);
        }
    } else if (material && material->shaderName != Material::kDefaultShader) {
        static bool warned = false;
        if (!warned) Log::WarningF("Graphics.Blit: shader '{}' is unknown; copied plainly.", material->shaderName);
        warned = true;
    }
    render_detail::SetRenderTarget(prev);
    if (copy) RenderTexture::ReleaseTemporary(copy);
}

TexturePtr Graphics::ReadScreen() {
    EnsureScreenDrawn();
    FlushBatch();
    render_detail::SetRenderTarget(nullptr);
    auto tex = std::make_shared<Texture>(screenW_, screenH_);
    tex->name = "screen";
    if (screenW_ <= 0 || screenH_ <= 0) return tex;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, tex->RawTopDownMutable(), screenW_ * 4) != 0) {
        Log::ErrorF("Could not read the screen: {}", SDL_GetError());
        return tex;
    }
    // The screen is opaque, whatever alpha the drawing left.
    uint8_t* p = tex->RawTopDownMutable();
    for (size_t i = 3; i < static_cast<size_t>(screenW_) * screenH_ * 4; i += 4) p[i] = 255;
    tex->Apply();
    return tex;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto tex = ReadScreen();
    auto png = tex->EncodeToPNG();
    if (png.empty()) {
        Log::ErrorF("Could not encode the screenshot for {}.", path);
        return false;
    }
    // Every write, the flush and the close are checked, and the file is replaced only when whole:
    // a full disk leaves the old screenshot, or none, never a cut-short one.
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!AtomicFile::Write(path, bytes, &error, AtomicFile::Readers::Everyone)) {
        Log::ErrorF("Could not write the screenshot {}: {}", path, error);
        return false;
    }
    Log::InfoF("Screenshot of frame {} written to {}.", Time::frameCount(), path);
    return true;
}

void Graphics::RequestScreenshot(const std::string& path, long long frameCount) {
    screenshotPath_ = path;
    screenshotFrame_ = frameCount;
    screenshotDone_ = false;
}

void Graphics::OnAfterFrame() {
    if (!screenshotDone_ && screenshotFrame_ >= 0 && Time::frameCount() >= screenshotFrame_) {
        SaveScreenshot(screenshotPath_);
        screenshotDone_ = true;
    }
    if (window_ && screenTexture_) PresentScaledScreen();
    if (window_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
