#include "game/presentation/DrawTex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Okv::Draw {
namespace {
constexpr float kMaxFillStamps = 8192;
engine::Vector2 Ceil(engine::Vector2 p) { return {std::ceil(p.x), std::ceil(p.y)}; }
}  // namespace

DrawTex::~DrawTex() { ReleaseTextures(); }

void DrawTex::ReleaseTextures() {
    if (bufferTexture) engine::RenderTexture::ReleaseTemporary(bufferTexture);
    bufferTexture.reset();
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
    initialTexture.reset();
}

engine::Vector2 DrawTex::TextureDimensions() const {
    if (!renderTexture) return {};
    return {static_cast<float>(renderTexture->width()), static_cast<float>(renderTexture->height())};
}

void DrawTex::Setup(engine::Vector2 imageSize, std::shared_ptr<BrushStats> brush) {
    if (!drawImage || dimensity <= 0) {
        engine::Log::Error("DrawTex.Setup needs an image to draw on and a positive dimensity.");
        return;
    }
    if (!blitMaterial) blitMaterial = std::make_shared<engine::Material>(engine::Material::kTintedBrushShader);
    ReleaseTextures();
    drawImage->rectTransform()->sizeDelta(imageSize);
    int w = std::max(1, static_cast<int>(imageSize.x / dimensity));
    int h = std::max(1, static_cast<int>(imageSize.y / dimensity));
    renderTexture = engine::RenderTexture::Create(w, h);
    renderTexture->name = "Draw texture";
    drawImage->texture = renderTexture;
    initialTexture = engine::Texture::Create(w, h, engine::Color::white());
    initialTexture->Apply();
    engine::Graphics::Blit(initialTexture.get(), renderTexture.get());
    bufferTexture = engine::RenderTexture::GetTemporary(w, h);
    SetBrush(std::move(brush));
    SetColor(engine::Color::black());
    SetBrushSize(1);
}

void DrawTex::SetBrush(std::shared_ptr<BrushStats> stats) {
    brushStats = std::move(stats);
    if (blitMaterial && brushStats && !brushStats->brushTex.empty()) blitMaterial->SetTexture("_BrushTex", brushStats->brushTex[0]);
}

void DrawTex::SetColor(engine::Color color) {
    currentColor = color;
    if (brushStats) currentColor.a = brushStats->alpha;
    if (blitMaterial) blitMaterial->SetColor("_color", currentColor);
}

void DrawTex::SetBrushSize(float size) {
    diameterRatio = size;
    float d = brushStats ? brushStats->Diameter() : 0;
    if (blitMaterial) blitMaterial->SetVector("_size", {size * d, size * d, 0, 0});
}

bool DrawTex::GetPixelByMousePosition(engine::Vector2 mPos, engine::Vector2& texturePos) const {
    texturePos = {0, 0};
    if (!drawImage || !renderTexture) return false;
    engine::RectTransform& rect = *drawImage->rectTransform();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, mPos, engine::Camera::main(), local))
        return false;
    engine::Rect r = rect.rect();
    if (r.width <= 0 || r.height <= 0) return false;
    texturePos = {local.x / r.width * static_cast<float>(renderTexture->width()),
                  local.y / r.height * static_cast<float>(renderTexture->height())};
    return true;
}

engine::Vector2 DrawTex::SamplePointer() const {
    engine::Vector3 m = engine::Input::mousePosition();
    engine::Vector2 p;
    GetPixelByMousePosition({m.x, m.y}, p);
    return p;
}

void DrawTex::StartDrawSession() {
    if (!renderTexture) return;
    engine::Vector2 p = SamplePointer();
    Stamp(Ceil(p));
    lastMPos = p;
}

void DrawTex::UpdateDraw() {
    if (!renderTexture || !brushStats) return;
    engine::Vector2 p = SamplePointer();
    float d = engine::Vector2::Distance(lastMPos, p);
    if (d < brushStats->minDis) return;
    Stamp(Ceil(p));
    // A spacing of zero or less would ask for endless stamps: such a brush fills nothing in. A
    // tiny one is held to a count no stroke across a texture needs.
    if (d >= brushStats->maxDis && brushStats->spawnDistance > 0) {
        int n = static_cast<int>(std::min(d / brushStats->spawnDistance, kMaxFillStamps));
        for (int i = 1; i <= n; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(n + 1);
            Stamp(Ceil(lastMPos + (p - lastMPos) * f));
        }
    }
    lastMPos = p;
}

void DrawTex::ResetImage() {
    if (initialTexture && renderTexture) engine::Graphics::Blit(initialTexture.get(), renderTexture.get());
}

void DrawTex::Stamp(engine::Vector2 p) {
    if (!blitMaterial || !brushStats) return;
    const auto& shapes = brushStats->brushTex;
    if (shapes.size() > 1) blitMaterial->SetTexture("_BrushTex", shapes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shapes.size())))]);
    float r = diameterRatio * brushStats->Diameter() * 0.5f;
    blitMaterial->SetVector("_sPos", {p.x - r, p.y - r, 0, 0});
    UpdateTexture();
}

void DrawTex::UpdateTexture() {
    if (!renderTexture || !bufferTexture) return;
    engine::Graphics::Blit(renderTexture.get(), bufferTexture.get(), blitMaterial.get());
    engine::Graphics::Blit(bufferTexture.get(), renderTexture.get());
}

}  // namespace Okv::Draw
