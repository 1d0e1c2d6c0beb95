#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CircularScrollingList.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/dressup/MainCharacterController.h"

// The opening of a new game: the player picks a character, then taps to cut the figure out of a
// paper sheet; two lines follow and dress-up begins.

// The picker: the centred box of the list names the character.
class SelectChar : public engine::Behaviour {
public:
    engine::Ref<engine::CircularScrollingList> circularScrollingList;
    engine::Ref<engine::Button> select;

    // Box 0 stores character 1, box 1 character 0, box 2 character 2; another box keeps the stored one.
    static int CharacterForBox(int box, int stored);

    // The select button's action; it works once.
    void Select();

protected:
    void Awake() override;
};

// The scissors running along the path, the paper falling away, and the two lines.
class AnimCut : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> cut0;
    engine::Ref<engine::SpriteRenderer> cut1;
    engine::Ref<engine::SpriteRenderer> contCharacter;
    std::vector<engine::Ref<engine::Transform>> transformsMove;  // the path; each point's local Euler angles are the heading
    engine::Ref<engine::Transform> cut;
    engine::Ref<engine::Transform> cutRotate;
    engine::Ref<MainCharacterController> character;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vector3 contEndPos{};
    engine::Vector3 chatPos{};

    static constexpr float kPointTime = 0.2f;
    static constexpr int kScissorsSound = 11;

    void Init();
    void CutAnim();
    void StartChat();

private:
    void MoveCut();
    void EndCut();
    void EndAnim();
    void BladesFaded();
    engine::Routine ChatHandler();
};

// The cut-out panel: asks for the tap that starts the cut.
class CreateChar : public engine::Behaviour {
public:
    engine::Ref<AnimCut> animCut;
    engine::Vector3 startTutPos{};

    void CutHandler();

protected:
    void Start() override;
};

class StartChapterState0 : public StartChapterStateController {
public:
    engine::Ref<SelectChar> selectChar;
    engine::Ref<CreateChar> createChar;

    void OnCreateChar();

protected:
    void Start() override;
    void OnDisable() override;
};
