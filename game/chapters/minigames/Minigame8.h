#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routine.h"
#include "game/dressup/DragObject.h"

// One ingredient of the ice cream: 0 to 3 cups, 4 to 9 flavours, 10 to 12 toppings. It acts on
// every press while its phase is live.
class ItemMiniGame8 : public Okv::ActionLib::DragObject {
public:
    int Id = 0;
    bool isStopTut = false;
    engine::Event<int> OnStartActionMinigame8;

    void InitItem();
    void OnPointerDown(engine::PointerEventData& data);
    // Called by the minigame when the phase closes: the drag base's listeners go; the item's own
    // press listener stays, with no handler left to call.
    void UnRegister();

protected:
    // Armed by its phase, never by the drag base's first frame.
    void Start() override {}
};

// Chapter 8's ice cream: a cup, scoops stacked on it, a topping on the last; the first topping
// shows the game screen's Next button.
class Minigame8 : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemMiniGame8>> itemMiniGame8s;
    engine::Ref<engine::SpriteRenderer> cup;
    std::vector<engine::Ref<engine::SpriteRenderer>> icreamTrans;  // scoop places, bottom first
    engine::Ref<engine::SpriteRenderer> decor;                     // topping place of the last scoop
    std::vector<std::shared_ptr<engine::Sprite>> cupSps;
    std::vector<std::shared_ptr<engine::Sprite>> icreams;
    std::vector<std::shared_ptr<engine::Sprite>> decors;
    int icreamCount = 0;
    bool isSelectCup = false;
    bool isSelectIcream = false;
    bool isSelectDecor = false;

    void RegisterEvent(int itemId, const engine::Delegate<void(int)>& action);
    void UnRegisterEvent(int itemId, const engine::Delegate<void(int)>& action);
    void SelectCup(int id);
    void SelectIcream(int id);
    void SelectDecor(int id);

protected:
    void Start() override;

private:
    ItemMiniGame8* Item(int itemId) const;
    // The click hint at item `itemId`.
    void Hint(int itemId);
    engine::Routine HintNextFrame(int itemId);
    engine::RoutineHandle hint_;
};
