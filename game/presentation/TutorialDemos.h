#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/FocusController.h"

namespace Okv::Tutorial {

// The tutorial library's sample scenes, one component each.

// A click hint at its button; the button stops the tutorial.
class Demo1 : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

protected:
    void Start() override;
};

// A click hint that follows its button, which moves between pos[0] and pos[1], 2 s each way.
class Demo2 : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::vector<engine::Vector3> pos;  // world points

protected:
    void Start() override;
};

// A hold hint travelling from pos[0] to pos[1] again and again.
class Demo3 : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::vector<engine::Vector3> pos;  // world points

protected:
    void Start() override;
};

// The spotlight: one button ends it, the other moves it on to the next target.
class Demo4 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;        // 0 ends, 1 moves on
    std::vector<engine::Ref<engine::RectTransform>> targets;
    FocusType focusType = FocusType::Defaut;
    int index = 0;

protected:
    void Start() override;

private:
    void Next();
};

// A spin hint on `itemToSpin`; button 0 changes between the two spins, button 1 stops.
class Demo5 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::Transform> itemToSpin;
    bool isSpinFlat = false;

protected:
    void Start() override;

private:
    void Change();
};

}  // namespace Okv::Tutorial
