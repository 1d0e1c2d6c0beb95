#include "game/data/ChaptersSO.h"

#include "engine/core/Log.h"

engine::Ref<ChaptersSO> ChaptersSO::instance;

ChaptersSO* ChaptersSO::Instance() {
    if (!instance) instance = engine::Resources::Load<ChaptersSO>(fileNameSO);
    return instance.get();
}

engine::GameObject* ChaptersSO::InstantiateChapter(engine::Transform* parent, int chapterId) const {
    if (chapterId < 0 || chapterId >= GetNumberOfChapter()) {
        engine::Log::ErrorF("Chapters SO has no chapter {} (it has {}).", chapterId, GetNumberOfChapter());
        return nullptr;
    }
    const engine::Prefab* chapter = chapters[static_cast<size_t>(chapterId)].get();
    if (!chapter) {
        engine::Log::ErrorF("The template of chapter {} is missing.", chapterId);
        return nullptr;
    }
    return &engine::Instantiate(*chapter, parent);
}
