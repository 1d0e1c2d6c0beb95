#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 11's story: five guided taps cook a dish, then friends visit and the basket spills.
// Each tap is armed only when the previous animation's last tween completes, so a tap during an
// animation does nothing.
class StoryState11 : public StoryStateController {
public:
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> alex;
    engine::Ref<engine::Transform> step0;
    engine::Ref<engine::Transform> step1;
    engine::Ref<engine::Transform> salt, pepper, oil, meat, garlic, vegetable, vegetable1, egg, potato;
    std::vector<engine::Vector3> saltPos;    // 0 above the pan, 1 rest, 2 end of the shaking
    std::vector<engine::Vector3> pepperPos;  // as saltPos
    std::vector<engine::Vector3> oilPos;     // 0 above the pan, 1 rest
    std::vector<engine::Vector3> meatPos;
    std::vector<engine::Vector3> eggPos;
    std::vector<engine::Vector3> vegetablePos;  // garlic, vegetable, vegetable1, potato in the pan
    std::vector<engine::Vector3> chatPos;
    std::vector<engine::Ref<engine::Transform>> basketItem;  // 0 the basket; the rest jump out
    std::vector<engine::Vector3> itemPos;                    // landing of basketItem[k] at k - 1

    static constexpr int kFryingSound = 12;
    static constexpr int kDoneSound = 8;
    static constexpr float kOilPause = 0.25f;  // real time

    void ScentMeat();
    void OnOil();
    void OnMeat();
    void OnVegetable();
    void OnEgg();
    void Step2();

protected:
    void Start() override;

private:
    void Season(engine::Transform* shaker, const std::vector<engine::Vector3>& positions, float angle,
                bool leads);
    void SaltAndPepperBack();
    void OilPoured();
    void OilBack();
    void VegetableJump(std::size_t index);
    void YolkLanded();
    engine::Routine Conversation();
    engine::Routine Jolt();
};
