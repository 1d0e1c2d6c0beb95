#pragma once
#include <string>
#include <vector>

#include "engine/tasks/Routine.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/PersistentSingleton.h"
#include "game/ui/UIContainer.h"

namespace Tolvo::UI {

// The registry of named views: shows and hides them and announces it by name.
class UIManager : public Common::PersistentSingleton<UIManager> {
public:
    std::vector<engine::Ref<UIView>> views;
    engine::Ref<SOArchitecture::StringGameEvent> eventViewVisible;  // optional
    engine::Ref<SOArchitecture::StringGameEvent> eventViewHidden;   // optional

    // Unknown names and missing views are ignored.
    void ShowView(const std::string& viewName);
    void ShowView(UIView* view);
    void HideView(const std::string& viewName);
    void HideView(UIView* view);

private:
    UIView* Find(const std::string& viewName) const;
    engine::Routine ShowViewRoutine(engine::Ref<UIView> view);
    engine::Routine HideViewRoutine(engine::Ref<UIView> view);
};

}  // namespace Tolvo::UI
