#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/dressup/PageElement.h"
#include "game/dressup/PageState.h"
#include "game/foundation/BaseReference.h"

// The item book: turns its pages on a horizontal swipe, with the page-turn animation and its
// order swap, and walks through three hints as the player first picks up and drops items.
class DiaryController2 : public engine::Behaviour {
public:
    std::vector<engine::Ref<PageElement>> pages;
    Tolvo::SOArchitecture::BoolReference isSwipe;
    engine::Vector3 startMousePosition{};
    engine::Vector3 endMousePosition{};
    bool isCompleteFlip = false;
    PageState currentState = PageState::None;
    int currentPage = 0;
    int countPage = 0;
    std::array<engine::Ref<engine::GameObject>, 3> tut;
    int tutCount = 0;

    static constexpr int kTopOrder = 9;
    static constexpr int kBeneathOrder = 4;
    static constexpr float kMinSwipe = 100.f;   // screen pixels
    static constexpr float kHalfTurn = 0.3f;    // seconds of game time

    void Init();
    void CheckSwipe();
    void ReStartSwipe();
    // true turns forward.
    void FlipPage(bool isLeft);
    void RotatePageHandler(engine::Transform* page, engine::Vector3 endAngles, engine::Action onStart,
                           engine::Action onCenter, engine::Action onEnd);
    void SetUpPage(bool isCenter, int rotatePage, bool isLeft);
    void UpdateCurrentPage(bool isLeft);
    int GetRotatePage(bool isLeft) const;
    bool ChangeState(PageState state);
    void Tut();
    void EndDressUp();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int Wrap(int index) const;
    PageElement* Page(int index) const;
    // A release counts only after a press that this book saw while swipes were allowed.
    bool pressSeen_ = false;
};
