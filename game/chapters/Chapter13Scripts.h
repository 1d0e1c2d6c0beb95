#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/chapters/ChapterStateBases.h"

// Chapter 13's story: a party; the character walks in, a cake falls, a photo flash goes off, a
// friend arrives, and faces change between the lines. (Its start is the phone intro.)
class StoryState13 : public StoryStateController {
public:
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> character;  // inactive at first
    engine::Ref<engine::Transform> flash;      // inactive at first
    engine::Ref<engine::Transform> dust;       // inactive at first
    std::vector<engine::Ref<engine::Transform>> cake;  // 0 falls, the others scatter
    std::vector<engine::Vector3> chatPos;
    engine::Ref<engine::GameObject> maskVera1;
    engine::Ref<engine::GameObject> maskVera2;
    std::vector<engine::Ref<engine::GameObject>> maskChars;  // one face per character id
    engine::Ref<engine::Transform> phone;                    // kept for the template; unused

    static constexpr int kCameraSound = 2;
    static constexpr int kFallSound = 18;

protected:
    void Start() override;

private:
    engine::Routine Conversation();
    engine::Routine CakeFall();
    void ShowCharacterFace();
};
