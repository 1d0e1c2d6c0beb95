#pragma once
#include <string>

#include "engine/tasks/Routine.h"
#include "engine/ui/ListenerList.h"
#include "game/ui/UIAnimationController.h"

namespace Tolvo::UI {

// A panel that shows and hides itself with its Show and Hide animations.
class UIContainer : public Animation::UIAnimationController {
public:
    engine::ListenerList<> onShow;
    engine::ListenerList<> onHide;

    // Activates the panel, calls onShow, plays Show and waits for it. Run it on a host that stays
    // active (the view manager), since the panel may start inactive.
    virtual engine::Routine ShowRoutine();
    // Plays Hide and waits for it, calls onHide, deactivates the panel.
    virtual engine::Routine HideRoutine();
};

// A container that the view manager finds by name.
class UIView : public UIContainer {
public:
    std::string viewName;
};

}  // namespace Tolvo::UI
