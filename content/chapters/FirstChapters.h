#pragma once

namespace engine {
class Transform;
}
class MainCharacterController;
class StartChapterState0;
class StoryState0;
class StoryState1;

// The own parts of chapters 0 and 1, built under a chapter's root beside its frame.
namespace content::chapters {

struct Chapter0Parts {
    StartChapterState0* start = nullptr;  // the picker and the cut-out
    StoryState0* story = nullptr;
};
struct Chapter1Parts {
    StoryState1* story = nullptr;  // chapter 1 goes from its cover straight to dress-up
};

// Both objects start inactive; the state machine switches them on.
Chapter0Parts BuildChapter0Parts(engine::Transform& root, MainCharacterController* character);
Chapter1Parts BuildChapter1Parts(engine::Transform& root, MainCharacterController* character);

// Registers "Chapter 0" and "Chapter 1" on the chapter frame; call before the chapter catalog.
void RegisterFirstChapters();

}  // namespace content::chapters
