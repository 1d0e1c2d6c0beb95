#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dressup/DragObject.h"

class ItemMiniGame2;

// Chapter 2's torn letter: each piece dragged close enough to its place snaps in; the last one
// lifts the mended letter and shows the game screen's Next button.
class MiniGame2 : public engine::Behaviour {
public:
    // Raised by a piece when it is released; the minigame on the scene judges it.
    static inline engine::Event<ItemMiniGame2*> OnDragItem;

    static constexpr float kSnapDistance = 1.5f;

    int countItemDone = 0;
    engine::Vector3 startTutPos{};
    engine::Vector3 endTutPos{};
    engine::Ref<engine::SpriteRenderer> letter;
    std::vector<engine::Ref<engine::Transform>> trans;  // the pieces

    void Tut();
    void OnCheckDetechItem(ItemMiniGame2* item);
    void DoneMinigame();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayPlacedParticle(engine::Transform* piece);
    bool done_ = false;
};

// One torn piece of the letter.
class ItemMiniGame2 : public Okv::ActionLib::DragObject {
public:
    static constexpr int kLooseOrder = 10;
    static constexpr int kHeldOrder = 20;

    engine::Vector3 EndPos{};  // where the piece belongs, under the pieces' parent
    engine::Vector3 rotDefault{};
    engine::Vector3 posDefault{};
    bool isStopTut = false;

    void InitItem();
    void OnPointerDown(engine::PointerEventData& data);
    void OnPointerUp(engine::PointerEventData& data);
    // Back where it lay, at once.
    void SetupDefault();
    // No more presses, drags or releases.
    void UnRegisterEvent();

protected:
    void Awake() override;
    // Set up by InitItem, not by the drag base's own first frame.
    void Start() override {}
};
