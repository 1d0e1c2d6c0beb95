#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class DiaryController2;

// The dress-up stage: brings the item book up and lights the podium; at the stage's end sends the
// book away.
class DressUpStateController : public engine::Behaviour {
public:
    engine::Ref<DiaryController2> diaryController;  // the item book
    engine::Ref<engine::Transform> lightPodium;     // shown by scaling its x
    engine::Vector3 diaryEndPos{0, -7.33f, 0};      // world

    void InitDefault();
    // Ends dress-up on the book's pages and sends the book down; `onGone` when it has left.
    void EndDressUp(engine::Action onGone);

protected:
    void Start() override;

private:
    engine::Transform* Book() const;
    void OnBookArrived();
};
