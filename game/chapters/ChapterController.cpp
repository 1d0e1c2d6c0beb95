/*
 * Keeps the chapter being played as the first child of this transform, replacing it by destroying
 * the old object and having the catalog instantiate the new one under the same parent.
 */
#include "game/chapters/ChapterController.h"

#include "engine/core/GameObject.h"
#include "game/data/ChaptersSO.h"

engine::GameObject* ChapterController::CreateChapter(int chapterNumber) {
    // Runs before the catalog check, so the old chapter goes even when no new one can be made.
    DestroyChapter();
    auto* catalog = ChaptersSO::Instance();
    if (!catalog) return nullptr;
    return catalog->InstantiateChapter(&transform(), chapterNumber);
}

void ChapterController::DestroyChapter() {
    if (auto* current = CurrentChapterObject()) Destroy(current);
}

engine::GameObject* ChapterController::CurrentChapterObject() const {
    if (transform().childCount() == 0) return nullptr;
    return &transform().GetChild(0)->gameObject();
}
