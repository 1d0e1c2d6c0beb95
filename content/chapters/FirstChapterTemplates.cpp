/*
 * Registers chapters 0 and 1 with lambdas that build the parts under the frame's root, then hand
 * over the finished states by reference, so the pointers a builder returns for them must not be
 * null.
 */
#include "content/chapters/FirstChapters.h"

#include "content/chapters/ChapterFrame.h"
#include "game/chapters/StartChapterState0.h"
#include "game/chapters/StoryState0.h"
#include "game/chapters/StoryState1.h"

namespace content::chapters {

void RegisterFirstChapters() {
    RegisterChapterTemplate(0, [](ChapterFrame& frame) {
        Chapter0Parts parts = BuildChapter0Parts(frame.root->transform(), frame.character);
        frame.SetStart(*parts.start);
        frame.SetStory(*parts.story);
    });
    RegisterChapterTemplate(1, [](ChapterFrame& frame) {
        Chapter1Parts parts = BuildChapter1Parts(frame.root->transform(), frame.character);
        frame.SetStory(*parts.story);
    });
}

}  // namespace content::chapters
