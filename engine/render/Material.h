#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// A shader name plus named parameters. The backend knows two shaders: "Sprites/Default" (plain
// textured drawing) and "TintedBrush", used by Graphics::Blit to stamp "_BrushTex" tinted with
// "_color" into the square at "_sPos" (x, y in target pixels from the bottom-left) of size
// "_size" (x, y) over the source.
class Material {
public:
    static constexpr const char* kDefaultShader = "Sprites/Default";
    static constexpr const char* kTintedBrushShader = "TintedBrush";

    explicit Material(std::string shader = kDefaultShader) : shaderName(std::move(shader)) {}

    std::string shaderName;
    std::string name;

    void SetTexture(const std::string& param, TexturePtr tex) { textures_[param] = std::move(tex); }
    TexturePtr GetTexture(const std::string& param) const;
    void SetVector(const std::string& param, Vector4 v) { vectors_[param] = v; }
    Vector4 GetVector(const std::string& param) const;
    void SetColor(const std::string& param, Color c) { colors_[param] = c; }
    Color GetColor(const std::string& param) const;
    void SetFloat(const std::string& param, float f) { floats_[param] = f; }
    float GetFloat(const std::string& param) const;
    bool HasProperty(const std::string& param) const;

private:
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
