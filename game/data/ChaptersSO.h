#pragma once
#include <vector>

#include "engine/core/Resources.h"

// The chapter catalog: one object template per chapter, indexed by chapter number. A settings
// asset of the built-in resources.
class ChaptersSO : public engine::Asset {
public:
    static constexpr const char* fileNameSO = "Chapters SO";

    std::vector<engine::Ref<engine::Prefab>> chapters;  // set by the content

    // The asset, loaded on first use and again once the engine has destroyed it; null (with the
    // resources' error) when it is not registered.
    static ChaptersSO* Instance();

    int GetNumberOfChapter() const { return static_cast<int>(chapters.size()); }
    // A copy of chapter `chapterId`'s template under `parent`, placed by the template's local
    // transform; its components wake during the call. Null, with an error, when the catalog has
    // no such chapter (an id from the save file may be anything).
    engine::GameObject* InstantiateChapter(engine::Transform* parent, int chapterId) const;

private:
    static engine::Ref<ChaptersSO> instance;
};
