#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tasks/Routine.h"

// The chapter's cover: shows Next and the house button after a second, and on Next grows away
// and hands over to the start scene behind a flash.
class NewChapterStateController : public engine::Behaviour {
public:
    void NextStartChapter();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ShowButtons();
    void OnCovered();
};
