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
    // The resource of type T named `path`, or null when there is none. A miss writes nothing: the
    // caller says in one line what is missing and what it does without it.
    template <class T>
    static T* LoadObject(const std::string& path) {
        if (!engine::Resources::Has(path)) return nullptr;
        return engine::Resources::Load<T>(path);
    }

    // A holder of one sprite array; nothing uses it.
    struct SpriteArr {
        std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
    };
};

}  // namespace Okv::Common
