#pragma once
#include "engine/core/Behaviour.h"
#include "game/chapters/ChapterStateBases.h"
#include "game/chapters/DressUpStateController.h"
#include "game/chapters/FinishChapterStateController.h"
#include "game/chapters/MakeUpStateController.h"
#include "game/chapters/NewChapterStateController.h"
#include "game/dressup/MainCharacterController.h"
#include "game/foundation/BaseReference.h"

// The state machine on every chapter template's root: cover, start scene, dress-up, make-up,
// story and finish, each a child object that entering the state switches on. The bus reaches the
// states through the virtual operations, so a derived chapter would get them in its overrides.
class ChapterBase : public engine::Behaviour {
public:
    engine::Ref<MainCharacterController> characterController;
    engine::Ref<NewChapterStateController> newChapterStateController;
    engine::Ref<StartChapterStateController> startChapterStateController;  // may be absent
    engine::Ref<DressUpStateController> dressUpStateController;
    engine::Ref<MakeUpStateController> makeUpStateController;
    engine::Ref<StoryStateController> storyStateController;
    engine::Ref<FinishChapterStateController> finishChapterStateController;
    int chapterRef = 0;  // the saved chapter when this object was made
    // The "end_dressup" interstitial shows only when the saved chapter is above this.
    Tolvo::SOArchitecture::IntReference chapterValue;

    virtual void SetupDefautState();
    virtual void NewChapterState();
    virtual void StartChapterState();
    virtual void DressUpState();
    virtual void MakeUpState();
    virtual void StoryState();
    virtual void FinishChapterState();
    void MakeUpHandle();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void OnDressUpBookGone();
    void OnStoryCovered();
    void HideAfterFinish();
    // The interstitial's answer may come inside the done press or much later; one press, one
    // make-up stage.
    bool makeUpRequested_ = false;
    bool makeUpHandled_ = false;
};
