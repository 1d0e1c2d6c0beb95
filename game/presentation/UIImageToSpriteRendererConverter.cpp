#include "game/presentation/UIImageToSpriteRendererConverter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

constexpr std::string_view kBehind = "-behind";
constexpr std::string_view kContainer = "cont-";

std::string WithoutBehind(std::string name) {
    for (size_t at; (at = name.find(kBehind)) != std::string::npos;) name.erase(at, kBehind.size());
    return name;
}

bool EndsWithBehind(const std::string& name) {
    return name.size() >= kBehind.size() && name.compare(name.size() - kBehind.size(), kBehind.size(), kBehind) == 0;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

bool UIImageToSpriteRendererConverter::IsExcluded(const std::string& name) const {
    std::string key = WithoutBehind(name);
    return std::find(excludeList.begin(), excludeList.end(), key) != excludeList.end();
}

engine::Transform* UIImageToSpriteRendererConverter::Convert() {
    if (!uiRectTransform) {
        engine::Log::ErrorF("UIImageToSpriteRendererConverter on {} has no UI tree to convert.", gameObject().name);
        return nullptr;
    }
    excludeList = Split(excludes, ',');
    _currentSortingOrder = 0;
    _childCenterNode = nullptr;

    engine::Transform* root = ConvertNode(*uiRectTransform);
    root->SetParent(&transform(), false);
    root->localPosition(engine::Vector3::zero());

    // Centre: the centre node's siblings move with it, so it ends at its parent's origin.
    if (_childCenterNode && _childCenterNode->parent()) {
        engine::Vector3 offset = _childCenterNode->localPosition();
        for (auto* child : _childCenterNode->parent()->children()) child->localPosition(child->localPosition() - offset);
    }

    // Flatten: every drawn sprite directly under the root, where it stands; then the containers go.
    for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (&sr->transform() != root && sr->sprite) sr->transform().SetParent(root, true);
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject().name.rfind(kContainer, 0) == 0) engine::Object::DestroyImmediate(&child->gameObject());
    }

    // Pair each front part with its "-behind" part under one object named after both.
    struct Group {
        std::string name;
        engine::Transform* front = nullptr;
        engine::Transform* back = nullptr;
    };
    std::vector<Group> groups;
    std::vector<engine::Transform*> direct(root->children().begin(), root->children().end());
    for (auto* child : direct) {
        std::string key = WithoutBehind(child->gameObject().name);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == key; });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{key});
        auto& slot = EndsWithBehind(child->gameObject().name) ? it->back : it->front;
        if (!slot) slot = child;
    }
    for (auto& g : groups) {
        // A group of only a back part stands where that part stands.
        engine::Transform* anchor = g.front ? g.front : g.back;
        auto& holder = engine::GameObject::Create(g.name, root);
        holder.transform().localPosition(anchor->localPosition());
        if (g.front) {
            g.front->SetParent(&holder.transform(), true);
            g.front->gameObject().name = "front";
        }
        if (g.back) {
            g.back->SetParent(&holder.transform(), true);
            g.back->gameObject().name = "back";
        }
    }
    return root;
}

engine::Transform* UIImageToSpriteRendererConverter::ConvertNode(engine::RectTransform& element) {
    auto& node = engine::GameObject::Create(element.gameObject().name);
    engine::Vector2 anchored = element.anchoredPosition();
    node.transform().localPosition({anchored.x / 100, anchored.y / 100, 0});

    if (auto* image = element.GetComponent<engine::Image>()) {
        ++_currentSortingOrder;
        auto& sr = node.AddComponent<engine::SpriteRenderer>();
        sr.sprite = image->sprite;
        sr.sortingOrder = _currentSortingOrder;
    }
    for (auto* child : element.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (IsExcluded(child->gameObject().name)) {
            engine::Log::Info(child->gameObject().name);
            continue;
        }
        auto* rect = dynamic_cast<engine::RectTransform*>(child);
        if (!rect) continue;
        engine::Transform* converted = ConvertNode(*rect);
        converted->SetParent(&node.transform(), false);
    }
    if (&element == centerRectTransform.get()) _childCenterNode = &node.transform();
    return &node.transform();
}
