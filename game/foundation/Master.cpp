#include "game/foundation/Master.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Okv::Common {

void Master::AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                     const engine::EventTrigger::Callback& callback) {
    if (engine::IsNull(trigger)) return;
    trigger->AddListener(eventType, callback);
}

void Master::RemoveEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                        const engine::EventTrigger::Callback& callback) {
    if (engine::IsNull(trigger)) return;
    trigger->RemoveListener(eventType, callback);
}

void Master::RemoveAllEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType) {
    if (engine::IsNull(trigger)) return;
    trigger->RemoveAllListeners(eventType);
}

engine::GameObject* Master::GetChildByName(engine::GameObject* parent, std::string_view childName) {
    if (engine::IsNull(parent)) return nullptr;
    if (parent->name == childName) return parent;
    for (auto* child : parent->transform().children())
        if (auto* found = GetChildByName(&child->gameObject(), childName)) return found;
    return nullptr;
}

std::string Master::ConvertSecond(int second) {
    if (second <= 59) return fmt::format("{:02}", second);
    if (second <= 3599) return fmt::format("{:02}:{:02}", second / 60, second % 60);
    if (second <= 86399) return fmt::format("{:02}:{:02}:{:02}", second / 3600, second % 3600 / 60, second % 60);
    int days = second / 86400;
    int rest = second % 86400;
    return fmt::format("{}d {:02}:{:02}:{:02}", days, rest / 3600, rest % 3600 / 60, rest % 60);
}

std::string Master::ConvertSecond2(int second) { return fmt::format("{:02}:{:02}", second / 60, second % 60); }

std::string Master::ConvertSecondWithPara(int second) {
    if (second < 60) return fmt::format("{}s", second);
    if (second < 3600) return fmt::format("{:02}m {:02}s", second / 60, second % 60);
    if (second >= 86400) return "> 2 days";
    return fmt::format("{:02}h {:02}m {:02}s", second / 3600, second % 3600 / 60, second % 60);
}

std::string Master::ConvertMinute(int minute) {
    if (minute <= 59) return fmt::format("{}m", minute);
    std::string text;
    int minutes = minute % 60;
    if (minute <= 1439) {
        text = fmt::format("{}h", minute / 60);
    } else {
        int hours = minute % 1440 / 60;
        text = fmt::format("{}d", minute / 1440);
        if (hours != 0) text += fmt::format(" {}h", hours);
    }
    if (minutes != 0) text += fmt::format(" {}m", minutes);
    return text;
}

bool Master::IsAndroid() {
    auto p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::WindowsEditor;
}

bool Master::IsPortrait() { return engine::Screen::width() < engine::Screen::height(); }

std::string Master::ColorRichText(std::string_view st, std::string_view hexaColor) {
    return fmt::format("<color=#{}>{}</color>", hexaColor, st);
}

void Master::ChangeAlpha(engine::Image* image, float a) {
    if (!engine::IsNull(image)) image->color.a = a;
}
void Master::ChangeAlpha(engine::SpriteRenderer* sprite, float a) {
    if (!engine::IsNull(sprite)) sprite->color.a = a;
}
void Master::ChangeAlpha(engine::Text* text, float a) {
    if (!engine::IsNull(text)) text->color.a = a;
}
void Master::ChangeAlpha(engine::TextRenderer* text, float a) {
    if (!engine::IsNull(text)) text->color.a = a;
}

engine::Canvas* Master::GetTopmostCanvas(const engine::Component* component) {
    if (engine::IsNull(component)) return nullptr;
    auto canvases = component->GetComponentsInParent<engine::Canvas>();
    return canvases.empty() ? nullptr : canvases.back();
}

engine::Canvas* Master::GetNearestCanvas(const engine::Component* component) {
    if (engine::IsNull(component)) return nullptr;
    auto canvases = component->GetComponentsInParent<engine::Canvas>();
    return canvases.empty() ? nullptr : canvases.front();
}

void Master::SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot) {
    if (engine::IsNull(rectTransform)) return;
    engine::Vector2 size = rectTransform->rect().size();
    engine::Vector2 deltaPivot = rectTransform->pivot() - pivot;
    engine::Vector3 shift{deltaPivot.x * size.x, deltaPivot.y * size.y, 0};
    shift = rectTransform->localRotation() * engine::Vector3::Scale(shift, rectTransform->localScale());
    rectTransform->pivot(pivot);
    rectTransform->localPosition(rectTransform->localPosition() - shift);
}

bool Master::HasTouchScreen() { return engine::Input::GetMouseButton(0); }

}  // namespace Okv::Common
