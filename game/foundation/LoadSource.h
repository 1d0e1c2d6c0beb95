#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace Okv::Common {

// Named built-in resources.
class LoadSource {
public:
    // The resource of type T named `path`, or null (with the engine's error) when there is none;
    // callers log and stop there.
    template <class T>
    static T* LoadObject(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }

    // A holder of one sprite array; nothing uses it.
    struct SpriteArr {
        std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
    };
};

}  // namespace Okv::Common
