#include "engine/render/Material.h"

namespace engine {

TexturePtr Material::GetTexture(const std::string& param) const {
    auto it = textures_.find(param);
    return it == textures_.end() ? nullptr : it->second;
}

Vector4 Material::GetVector(const std::string& param) const {
    auto it = vectors_.find(param);
    return it == vectors_.end() ? Vector4{} : it->second;
}

Color Material::GetColor(const std::string& param) const {
    auto it = colors_.find(param);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(const std::string& param) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? 0.f : it->second;
}

bool Material::HasProperty(const std::string& param) const {
    return textures_.count(param) || vectors_.count(param) || colors_.count(param) || floats_.count(param);
}

}  // namespace engine
