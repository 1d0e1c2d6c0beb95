#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/dressup/DragObject.h"
#include "game/presentation/AnimationObject.h"

// One of the four things to tap in the cat care; it acts on its first press, and only while its
// step is armed.
class ItemMiniGame5 : public Okv::ActionLib::DragObject {
public:
    bool isStopTut = false;
    engine::Event<> OnStartActionMinigame5;

    // Drag set-up and the item's own press listener.
    void InitItem();
    void OnPointerDown(engine::PointerEventData& data);
    // Called by the minigame when the step is over: no listener is left behind.
    void UnRegister();

protected:
    // Armed by its step, never by the drag base's first frame.
    void Start() override {}
};

// Chapter 5's cat care: peel, wash, thorns and medicine, one tap each, each tap a short sequence
// that plays by itself; the finish shows the game screen's Next button.
class MiniGame5 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cat;
    std::vector<engine::Vector3> catPos;          // [0] resting place (local), [1] in the wash (world)
    engine::Ref<engine::Transform> bubble;
    engine::Ref<engine::Transform> soapWater;
    std::vector<engine::Ref<engine::Transform>> dirty;   // [0] the peel, [1] the dirt
    std::vector<engine::Ref<engine::Transform>> thorns;
    std::vector<engine::Vector3> thornsEndPos;    // local to the tray
    engine::Ref<engine::Transform> tweezers;      // child 0 the arm, child 1 the tip
    std::vector<engine::Vector3> tweezersPos;     // [0] above thorn 0, [1] lifting point, [2] above thorn 1
    engine::Ref<engine::Transform> tray;
    engine::Vector3 trayPos{};
    engine::Ref<engine::Transform> bottle;
    engine::Vector3 bottlePos{};
    engine::Ref<AnimationScale> medicine;
    std::vector<engine::Ref<engine::Transform>> wounds;
    std::vector<engine::Ref<ItemMiniGame5>> itemMiniGame5s;

    static constexpr float kWashSeconds = 3.f;  // real time

    void Init();
    void RegisterEvent(engine::Vector3 tutPos, int itemId, const engine::Action& action);
    void UnRegisterEvent(int itemId, const engine::Action& action);

    void CleanBanana();
    void CleanCat();
    void PickUpThorn0();
    void PickUpThorn1();
    void SetupTweezers();
    void SetupMedicine();
    void ApplyMedicine();
    void DoneMiniGame();

protected:
    void Start() override { Init(); }

private:
    ItemMiniGame5* Item(int itemId) const;
    void EndWash();
    // Thorn k from above `pickPoint` to its place on the tray, then `next`.
    void PickUpThorn(int k, engine::Vector3 pickPoint, void (MiniGame5::*next)());
    engine::Transform* Arm() const;
    engine::Transform* Tip() const;
};
