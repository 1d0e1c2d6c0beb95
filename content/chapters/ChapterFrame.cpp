#include "content/chapters/ChapterFrame.h"

#include "content/chapters/BookRest.h"
#include "content/chapters/PropBuilders.h"
#include "content/dressup/DressupContent.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/chapters/ChapterBase.h"
#include "game/data/ChaptersSO.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"
#include "game/foundation/BaseVariable.h"

namespace content::chapters {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;


// Where the pieces wait off screen until their stage brings them in.
const Vector3 kBookStart{0, -20, 0};
const Vector3 kKitStart{0, -20, 0};
// The make-up zoom (scale 2.5 at local y -11.3) meets the kit's face at world y 3.4.
constexpr float kCharacterHolderScale = 0.85f;
const Vector3 kCharacterHolderAt{0, 3.4f - (-11.3f + 2.5f * 6.3f) * kCharacterHolderScale, 0};
constexpr int kCoverOrder = 20;
// The finish's diary, back to front: the page, the finished chapter's lines on it, the next
// chapter's cover that comes over them, that cover's lines, and the finished chapter's cover on
// top until it turns away.
constexpr int kDiaryPageOrder = 20;
constexpr int kDiaryLineOrder = 21;
constexpr int kNextCoverOrder = 22;
constexpr int kNextCoverLineOrder = 23;
constexpr int kFinishedCoverOrder = 24;

// A copy of a dress-up template, or an empty stand-in named like it.
GameObject& TemplateOrStandIn(const char* name, Transform& parent) {
    if (engine::Resources::Has(name))
        if (auto* copy = engine::Instantiate(name, &parent)) return *copy;
    return Child(name, parent);
}

MainCharacterController& BuildCharacter(Transform& root) {
    // The stages move the character in this holder's space: the holder puts the face the make-up
    // stage zooms in on over the kit's face, and the dress-up pose above the book.
    auto& holder = Child("Character Holder", root);
    holder.transform().localPosition(kCharacterHolderAt);
    holder.transform().localScale({kCharacterHolderScale, kCharacterHolderScale, kCharacterHolderScale});
    auto& go = TemplateOrStandIn(kMainCharacterTemplate, holder.transform());
    go.SetActive(false);
    auto* character = go.GetComponent<MainCharacterController>();
    return character ? *character : go.AddComponent<MainCharacterController>();
}

NewChapterStateController& BuildCover(Transform& root, int n) {
    auto& go = Child("New Chapter State", root, false);
    AddSprite(Child("Cover", go.transform()), "cover_" + std::to_string(n), {900, 1300}, kCoverOrder);
    return go.AddComponent<NewChapterStateController>();
}

DressUpStateController& BuildDressUp(Transform& root, MainCharacterController& character) {
    auto& go = Child("Dress Up State", root, false);
    auto& state = go.AddComponent<DressUpStateController>();
    auto& podium = Child("Light Podium", go.transform());
    podium.transform().localPosition({0, 0.6f, 0});
    podium.transform().localScale({0, 1, 1});
    AddSprite(podium, "light_podium", {700, 300}, -1);
    state.lightPodium = &podium.transform();

    AddDropRules(go, character);
    auto& book = TemplateOrStandIn(kItemBookTemplate, go.transform());
    book.transform().position(kBookStart);
    state.diaryController = book.GetComponent<DiaryController2>();
    go.AddComponent<BookRest>().state = &state;
    return state;
}

MakeUpStateController& BuildMakeUp(Transform& root, MainCharacterController& character) {
    auto& go = Child("Make Up State", root, false);
    auto& state = go.AddComponent<MakeUpStateController>();
    state.mainCharacterController = &character;

    // The kit with its lid, trays, lips, brush and lenses, as the dress-up content lays it out.
    auto& kit = TemplateOrStandIn(kMakeupKitTemplate, go.transform());
    kit.transform().localPosition(kKitStart);
    state.makeupController = &kit;
    state.kitUp = kit.transform().Find("Kit Up");
    state.kitLeft = kit.transform().Find("Kit Left");
    state.kitRight = kit.transform().Find("Kit Right");
    state.kitDown = kit.transform().Find("Kit Down");
    for (auto* item : kit.GetComponentsInChildren<ItemBase>(true))
        if (item->Type == ItemType::Len) state.lens.push_back(item);
    WireMakeupKit(kit, character);
    return state;
}

GameObject& DiaryItem(Transform& parent, const std::string& name, const std::string& text, Vector3 at, int order) {
    auto& go = Child(name, parent, false);
    go.transform().localPosition(at);
    auto& label = go.AddComponent<engine::TextRenderer>();
    label.text = text;
    label.fontSize = 44;
    label.color = engine::Color(0.33f, 0.18f, 0.27f, 1);
    label.sortingOrder = order;
    return go;
}

FinishChapterStateController& BuildFinish(Transform& root, int n) {
    auto& go = Child("Finish Chapter State", root, false);
    auto& finish = go.AddComponent<FinishChapterStateController>();
    auto& diary = Child("Diary", go.transform());
    AddSprite(diary, "diary_page", {1000, 1400}, kDiaryPageOrder);

    // The finished chapter's cover turns about y like a page; its art is its first child.
    auto& current = Child("Current Chapter", diary.transform());
    AddSprite(Child("Cover", current.transform()), "cover_" + std::to_string(n), {900, 1300}, kFinishedCoverOrder);
    finish.currentChapter = &current.transform();
    // After the last chapter the game goes round to chapter 0, and so does the diary.
    const int following = engine::Resources::Has(ChapterTemplateName(n + 1)) ? n + 1 : 0;
    auto& next = Child("New Chapter", diary.transform(), false);
    AddSprite(Child("Cover", next.transform()), "cover_" + std::to_string(following), {900, 1300}, kNextCoverOrder);
    finish.newChapter = &next.transform();

    const std::string chapter = "Chapter " + std::to_string(n + 1);
    auto line = [&](const char* name, const std::string& text, Vector3 at) -> GameObject* {
        return &DiaryItem(diary.transform(), name, text, at, kDiaryLineOrder);
    };
    finish.currentChapterItems[0] = line("Diary Item 0", chapter, {-2.2f, 4, 0});
    finish.currentChapterItems[1] = line("Diary Item 1", "What a day!", {-2.2f, 2.8f, 0});
    finish.currentChapterItems[2] = line("Diary Item 2", "To be continued...", {-2.2f, -4, 0});
    // On the next chapter's cover, which hides the finished chapter's lines.
    const std::string nextChapter = "Chapter " + std::to_string(following + 1);
    finish.newChapterItems[0] = &DiaryItem(next.transform(), "New Chapter Item 0", nextChapter, {0, 4, 0}, kNextCoverLineOrder);
    finish.newChapterItems[1] = &DiaryItem(next.transform(), "New Chapter Item 1", "Coming next", {0, 2.8f, 0}, kNextCoverLineOrder);
    return finish;
}

}  // namespace

std::string ChapterTemplateName(int chapterNumber) { return "Chapter " + std::to_string(chapterNumber); }

GameObject& ChapterFrame::AddObject(const std::string& name) { return Child(name, root->transform(), false); }

void ChapterFrame::SetStart(StartChapterStateController& script) {
    start = &script;
    chapter->startChapterStateController = &script;
}

void ChapterFrame::SetStory(StoryStateController& script) {
    story = &script;
    chapter->storyStateController = &script;
}

ChapterFrame BuildChapterFrame(int chapterNumber, Transform* parent) {
    engine::BuildScope scope;
    ChapterFrame f;
    f.chapterNumber = chapterNumber;
    f.root = &GameObject::Create(ChapterTemplateName(chapterNumber), parent);
    Transform& root = f.root->transform();
    f.chapter = &f.root->AddComponent<ChapterBase>();
    f.chapter->chapterValue._variable =
        engine::Resources::Load<Tolvo::SOArchitecture::IntVariable>(kChapterValueVariable);
    f.character = &BuildCharacter(root);
    f.cover = &BuildCover(root, chapterNumber);
    f.dressUp = &BuildDressUp(root, *f.character);
    f.makeUp = &BuildMakeUp(root, *f.character);
    f.finish = &BuildFinish(root, chapterNumber);

    f.chapter->characterController = f.character;
    f.chapter->newChapterStateController = f.cover;
    f.chapter->dressUpStateController = f.dressUp;
    f.chapter->makeUpStateController = f.makeUp;
    f.chapter->finishChapterStateController = f.finish;
    return f;
}

void RegisterChapterTemplate(int chapterNumber, std::function<void(ChapterFrame&)> addOwnParts) {
    engine::Resources::RegisterTemplate(ChapterTemplateName(chapterNumber),
                                        [chapterNumber, addOwnParts](Transform* parent) -> GameObject& {
                                            engine::BuildScope scope;
                                            auto frame = BuildChapterFrame(chapterNumber, parent);
                                            if (addOwnParts) addOwnParts(frame);
                                            return *frame.root;
                                        });
}

void RegisterChapterCatalog() {
    engine::Resources::RegisterAsset<Tolvo::SOArchitecture::IntVariable>(
        kChapterValueVariable, [](Tolvo::SOArchitecture::IntVariable& v) { v._value = kChapterValue; });
    engine::Resources::RegisterAsset<ChaptersSO>(ChaptersSO::fileNameSO, [](ChaptersSO& so) {
        for (int n = 0; engine::Resources::Has(ChapterTemplateName(n)); ++n)
            so.chapters.push_back(engine::Resources::Load<engine::Prefab>(ChapterTemplateName(n)));
        if (so.chapters.empty()) engine::Log::Warning("Chapters SO has no chapter templates.");
    });
}

}  // namespace content::chapters
