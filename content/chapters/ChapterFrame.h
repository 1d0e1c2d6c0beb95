#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/chapters/ChapterStateBases.h"

class ChapterBase;
class MainCharacterController;
class NewChapterStateController;
class DressUpStateController;
class MakeUpStateController;
class FinishChapterStateController;

// The frame every chapter template shares: the root with its state machine, the character, and
// the cover, dress-up, make-up and finish objects (inactive: only the state machine switches them
// on). A chapter's own content adds its start and story objects and fills their scripts' fields.
namespace content::chapters {

// "Chapter n": the template of chapter n and its row n of "Chapters SO".
std::string ChapterTemplateName(int chapterNumber);
// The shared int that holds the interstitial threshold of every chapter ("chapterValue", 2).
inline constexpr const char* kChapterValueVariable = "chapterValue";
inline constexpr int kChapterValue = 2;

struct ChapterFrame {
    int chapterNumber = 0;
    engine::GameObject* root = nullptr;  // active, carries the ChapterBase
    ChapterBase* chapter = nullptr;
    MainCharacterController* character = nullptr;  // its object starts inactive
    NewChapterStateController* cover = nullptr;
    DressUpStateController* dressUp = nullptr;
    MakeUpStateController* makeUp = nullptr;
    FinishChapterStateController* finish = nullptr;
    StartChapterStateController* start = nullptr;  // null until the chapter adds one
    StoryStateController* story = nullptr;

    // An inactive child of the root, for a state object or a prop the chapter places.
    engine::GameObject& AddObject(const std::string& name);

    // The chapter's start object with its script T (inactive; the state machine switches it on).
    template <class T>
    T& AddStart(const std::string& name = "Start Chapter State") {
        auto& script = AddObject(name).AddComponent<T>();
        SetStart(script);
        return script;
    }
    // The chapter's story object with its script T.
    template <class T>
    T& AddStory(const std::string& name = "Story State") {
        auto& script = AddObject(name).AddComponent<T>();
        SetStory(script);
        return script;
    }
    void SetStart(StartChapterStateController& script);
    void SetStory(StoryStateController& script);
};

// Builds the frame of chapter `chapterNumber` under `parent` (its objects wake when the caller's
// build ends: an instantiation builds inside one).
ChapterFrame BuildChapterFrame(int chapterNumber, engine::Transform* parent);

// Registers "Chapter n": the frame, then `addOwnParts` with the chapter's start and story objects.
void RegisterChapterTemplate(int chapterNumber, std::function<void(ChapterFrame&)> addOwnParts = {});

// Registers "Chapters SO" with a row for each "Chapter n" registered from 0 up, read when the
// catalog is first loaded, and the shared "chapterValue". Call after the chapters' templates.
void RegisterChapterCatalog();

}  // namespace content::chapters
