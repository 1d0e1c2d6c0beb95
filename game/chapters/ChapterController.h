#pragma once
#include "engine/core/Behaviour.h"

// The holder of the current chapter: its first child is always the chapter being played, a copy
// of one template of "Chapters SO". While a chapter is replaced the old one stays the first child
// until the engine removes it at the end of that frame.
class ChapterController : public engine::Behaviour {
public:
    // Destroys the current chapter and copies template `chapterNumber` in; the copy has woken (and
    // subscribed its events) when this returns. Null, with the catalog's error, when there is no
    // such template.
    engine::GameObject* CreateChapter(int chapterNumber);
    void DestroyChapter();
    // The first child's object, or null.
    engine::GameObject* CurrentChapterObject() const;
};
