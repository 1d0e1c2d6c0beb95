#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/ui/Progress.h"

namespace Tolvo::UI {

// A view of a progress group: it shows every value the group announces while enabled.
class UIProgress : public engine::Behaviour {
public:
    engine::Ref<ProgressGroup> progressGroup;  // required

    virtual void SetValue(float value) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Shows progress by switching a row of objects on, from the first.
class UIProgressStaticElements : public UIProgress {
public:
    std::vector<engine::Ref<engine::GameObject>> elements;

    // Element i is on exactly when i <= floor(value * count): the first is on at 0, all at 1.
    void SetValue(float value) override;

protected:
    void Start() override;
};

}  // namespace Tolvo::UI
