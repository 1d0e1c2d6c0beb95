#include "game/dressup/DiaryController2.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/data/AudioSoManager.h"
#include "game/foundation/EventManager.h"

using engine::Tweens;
using engine::Vector3;

void DiaryController2::Start() { Init(); }

void DiaryController2::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::TutDressUp, engine::Delegate<void()>(this, &DiaryController2::Tut));
}

void DiaryController2::Update() {
    if (isSwipe.Value() && !isCompleteFlip) CheckSwipe();
}

void DiaryController2::Init() {
    isSwipe.Value(true);
    if (auto* first = Page(0)) first->SetupPage(kTopOrder);
    currentPage = 0;
    countPage = static_cast<int>(pages.size()) - 1;
    Tut();
    EventManager::RegisterEvent(GameEvents::TutDressUp, engine::Delegate<void()>(this, &DiaryController2::Tut));
}

int DiaryController2::Wrap(int index) const {
    int n = static_cast<int>(pages.size());
    if (n == 0) return 0;
    return ((index % n) + n) % n;
}

PageElement* DiaryController2::Page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pages.size()) return nullptr;
    return pages[static_cast<size_t>(index)].get();
}

void DiaryController2::ReStartSwipe() { startMousePosition = {0, 0, 0}; }

void DiaryController2::CheckSwipe() {
    if (engine::Input::GetMouseButtonDown(0)) {
        ReStartSwipe();
        startMousePosition = engine::Input::mousePosition();
        pressSeen_ = true;
        isSwipe.Value(true);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        endMousePosition = engine::Input::mousePosition();
        // A release whose press went to an item or a popup has no start point of its own.
        if (!pressSeen_) return;
        pressSeen_ = false;
        Vector3 d = endMousePosition - startMousePosition;
        if (d.magnitude() >= kMinSwipe && std::fabs(d.x) > std::fabs(d.y)) {
            // With one page a turn would only hide it.
            if (pages.size() < 2) return;
            isSwipe.Value(false);
            FlipPage(d.x < 0);
        }
    }
}

void DiaryController2::FlipPage(bool isLeft) {
    if (pages.size() < 2) return;
    Tut();
    isCompleteFlip = true;
    EventManager::TriggerEvent(GameEvents::OnMask);
    int shownBefore = currentPage;
    int rotatePage = isLeft ? currentPage : Wrap(currentPage - 1);
    float startAngle = isLeft ? 0.f : 270.f;
    float endAngle = isLeft ? 270.f : 0.f;
    PageElement* turning = Page(rotatePage);
    if (!turning) {
        engine::Log::Warning("DiaryController2: a page of the book is missing");
        isCompleteFlip = false;
        isSwipe.Value(true);
        EventManager::TriggerEvent(GameEvents::OffMask);
        return;
    }
    turning->transform().localEulerAngles({0, startAngle, 0});
    engine::Ref<PageElement> turned = turning;
    RotatePageHandler(
        &turning->transform(), {0, endAngle, 0},
        engine::Action(this, [this, rotatePage, isLeft] { SetUpPage(false, rotatePage, isLeft); }),
        engine::Action(this, [this, rotatePage, isLeft] { SetUpPage(true, rotatePage, isLeft); }),
        engine::Action(this, [this, shownBefore, turned, isLeft] {
            if (auto* before = Page(shownBefore)) before->gameObject().SetActive(false);
            isCompleteFlip = false;
            isSwipe.Value(true);
            if (turned) turned->transform().localEulerAngles({0, 0, 0});
            UpdateCurrentPage(isLeft);
            EventManager::TriggerEvent(GameEvents::OffMask);
            if (auto* ads = AdsController::Instance()) ads->ShowCollabsible("flip_diary");
        }));
}

void DiaryController2::RotatePageHandler(engine::Transform* page, Vector3 endAngles, engine::Action onStart,
                                         engine::Action onCenter, engine::Action onEnd) {
    AudioSoManager::Instance().PlaySoundById(15, "Others", false);
    if (onStart) onStart();
    Tweens::LocalRotate(page, {0, 90, 0}, kHalfTurn, engine::RotateMode::FastBeyond360)
        .OnComplete(this, [this, page, endAngles, onCenter, onEnd] {
            if (onCenter) onCenter();
            Tweens::LocalRotate(page, endAngles, kHalfTurn, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete(this, [onEnd] {
                    if (onEnd) onEnd();
                });
        });
}

void DiaryController2::SetUpPage(bool isCenter, int rotatePage, bool isLeft) {
    PageElement* current = Page(currentPage);
    PageElement* other = Page(isLeft ? Wrap(currentPage + 1) : rotatePage);
    if (!current || !other) return;
    current->SetupPage(isCenter ? kBeneathOrder : kTopOrder);
    other->SetupPage(isCenter ? kTopOrder : kBeneathOrder);
}

void DiaryController2::UpdateCurrentPage(bool isLeft) {
    if (isLeft)
        currentPage = currentPage >= countPage ? 0 : currentPage + 1;
    else
        currentPage = currentPage <= 0 ? countPage : currentPage - 1;
}

int DiaryController2::GetRotatePage(bool isLeft) const {
    if (isLeft) return currentPage;
    return currentPage <= 0 ? countPage : currentPage - 1;
}

bool DiaryController2::ChangeState(PageState state) {
    if (currentState == state) return true;
    currentState = state;
    return false;
}

void DiaryController2::Tut() {
    int shown = tutCount < 0 ? 0 : (tutCount > 2 ? 2 : tutCount);
    for (int i = 0; i < 3; ++i)
        if (tut[static_cast<size_t>(i)]) tut[static_cast<size_t>(i)]->SetActive(i == shown);
    if (tutCount > 1)
        EventManager::UnRegisterEvent(GameEvents::TutDressUp, engine::Delegate<void()>(this, &DiaryController2::Tut));
    else
        ++tutCount;
}

void DiaryController2::EndDressUp() {
    for (auto& page : pages)
        if (page) page->EndDressUp();
}
