#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class TextRenderer;
}  // namespace engine

namespace Okv::Common {

// Small static helpers over scene objects, time texts and colours.
class Master {
public:
    // Adds the callback to the trigger's entry for that event, creating the entry when missing.
    static void AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                        const engine::EventTrigger::Callback& callback);
    static void RemoveEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                           const engine::EventTrigger::Callback& callback);
    static void RemoveAllEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType);

    // The first object named `childName`, depth first from `parent` itself, inactive ones included.
    static engine::GameObject* GetChildByName(engine::GameObject* parent, std::string_view childName);
    // Every T under the active scene's root objects, inactive ones included.
    template <class T>
    static std::vector<T*> FindAllObjectsOfType() {
        return engine::FindInActiveSceneRoots<T>();
    }

    // "05"; "01:15"; "02:00:05"; "1d 00:00:05".
    static std::string ConvertSecond(int second);
    // "01:15".
    static std::string ConvertSecond2(int second);
    // "5s"; "01m 15s"; "02h 00m 05s"; "> 2 days".
    static std::string ConvertSecondWithPara(int second);
    // "5m"; "2h 5m"; "1d 2h 5m".
    static std::string ConvertMinute(int minute);

    static bool IsAndroid();
    static bool IsPortrait();
    // Keeps the colour and sets its alpha.
    static void ChangeAlpha(engine::Image* image, float a);
    static void ChangeAlpha(engine::SpriteRenderer* sprite, float a);
    static void ChangeAlpha(engine::Text* text, float a);
    static void ChangeAlpha(engine::TextRenderer* text, float a);
    static std::string ColorRichText(std::string_view st, std::string_view hexaColor);
    // The outermost / innermost canvas among the component's parents (itself included), or none.
    static engine::Canvas* GetTopmostCanvas(const engine::Component* component);
    static engine::Canvas* GetNearestCanvas(const engine::Component* component);
    // The primary pointer (mouse button or touch) is held down.
    static bool HasTouchScreen();
    // Moves the pivot while the rectangle stays where it is on screen.
    static void SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot);
};

}  // namespace Okv::Common
