#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ListenerList.h"

namespace Tolvo::UI {

// One progress value between 0 and 1 that announces its changes.
class Progress : public engine::Behaviour {
public:
    engine::ListenerList<float> onValueChanged;
    float _value = 0;

    float Value() const { return _value; }
    // Values outside 0..1 are dropped; the old value stays and nothing is announced.
    void Value(float value);

protected:
    void Start() override;
};

// The average of several progress values, announced whenever one of them changes.
class ProgressGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<Progress>> progresses;
    engine::ListenerList<float> onValueChanged;

    // The members' average; 0 for a group with no members.
    float Value() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressChanged(float value);
};

}  // namespace Tolvo::UI
