/*
 * Plays the game in-process for tests, moving it one stepped frame at a time and acting on it
 * through simulated pointer input. A PlayFolder supplies the data directory, so that a later
 * launch on it can load what an earlier one saved. Launch builds the world and loads the first
 * scene; its steps find objects by name or type, turn them into screen points and send presses and
 * drags there. Steps that depend on game progress go through WaitUntil, which runs frames up to a
 * cap. A step that cannot be done ends in Fail, which throws with the state of the game, so no
 * later step runs.
 */
#include "tests/play/PlayDriver.h"

#include <unistd.h>

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/core/Find.h"
#include "game/chapters/ChatController.h"
#include "game/data/BinaryDataManager.h"
#include "game/dressup/DiaryController2.h"
#include "game/dressup/ItemBase.h"
#include "game/dressup/MainCharacterController.h"
#include "services/common/ServicesConfig.h"

namespace play {

namespace {

constexpr int kLogLinesOnFailure = 15;
constexpr const char* kSaveFile = "data.tolvo";

// TAMSEL_PLAY_SHOTS's folder, made when it is set.
std::optional<std::filesystem::path> ShotFolder() {
    const char* folder = std::getenv("TAMSEL_PLAY_SHOTS");
    // An empty value counts as unset, so no pictures are written.
    if (!folder || !*folder) return std::nullopt;
    std::filesystem::create_directories(folder);
    return std::filesystem::path(folder);
}

// Each character that is not a letter or digit becomes one dash, so "soak seed 7" gives
// "soak-seed-7". The cast is needed because isalnum is undefined for negative char values.
std::string Slug(const std::string& text) {
    std::string out;
    for (char c : text) out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return out;
}

}  // namespace

// ---- folder ----

PlayFolder::PlayFolder() {
    // The process id keeps test processes running at the same time apart, and the counter keeps
    // folders within one process apart.
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tamsel-play-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Process ids are reused, so a folder of the same name may remain from an earlier run; its
    // save must not leak into this play.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

PlayFolder::~PlayFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the process.
    std::filesystem::remove_all(path_, ec);
}

nlohmann::json PlayFolder::ReadSave() const {
    std::ifstream in(path_ / kSaveFile, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    // The save is wrapped twice: the file decodes to an envelope, whose St member is itself JSON
    // text and is parsed below. A missing file gives null, while one that does not decode throws.
    auto envelope = Okv::BinaryData::BinaryDataManager::DecodeStringData(bytes.str(), &error);
    if (!envelope) throw std::runtime_error("the save file cannot be read: " + error);
    return nlohmann::json::parse(envelope->St);
}

// ---- launch ----

Launch::Launch(std::string play, const PlayFolder& folder, nlohmann::json services, const std::string& startScene,
               int width, int height)
    : play_(std::move(play)) {
    engine::EngineConfig config;
    config.dataDir = folder.path().string();
    config.width = width;
    config.height = height;
    world_ = std::make_unique<engine::TestWorld>(config);
    // Patched before the content is registered and the first scene loads, so that scene already
    // starts on the changed configuration. An empty patch leaves the defaults alone.
    if (!services.empty()) services::ServicesConfig::Patch(services);
    // One process may run several launches, each with its own quit, so the notice is reset for
    // every one.
    engine::Platform::ResetQuitNotice();
    // As the executable starts: input, the content, then "Init".
    engine::Input::EnsureInstalled();
    content::RegisterAll();
    engine::SceneManager::LoadScene(startScene);
}

Launch::~Launch() {
    // A play that has already called Quit is not quit a second time. Exceptions are held back here
    // because one leaving the destructor would terminate the test program.
    if (!quit_) {
        try {
            Quit();
        } catch (const std::exception&) {
            // The test has failed already; the launch still ends.
        }
    }
    // The bus handlers hold pointers into busCounts_, so they are taken off the bus before the
    // members are destroyed.
    for (auto& unlisten : unlisten_) unlisten();
}

engine::GameObject* Launch::FindActive(const std::string& objectName) {
    engine::GameObject* found = nullptr;
    engine::Engine::Get().ForEachObject(
        [&](engine::GameObject& go) {
            // The walk does not stop at a match, so among several active objects of one name the
            // last one visited is returned.
            if (go.name == objectName && go.activeInHierarchy() && !go.IsDestroyed()) found = &go;
        },
        false);
    return found;
}

engine::Vector2 Launch::ScreenPointOf(const engine::GameObject& go) {
    // A UI object is aimed at by the centre of its rectangle. Any other object is projected from
    // its position through the main camera, and without a camera a default point is returned.
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&go.transform()))
        return engine::RectTransformUtility::ScreenCenterOf(*rect);
    auto* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vector3 s = camera->WorldToScreenPoint(go.transform().position());
    return {s.x, s.y};
}

bool Launch::SceneLoaded(const std::string& scene) const { return engine::SceneManager::IsSceneLoaded(scene); }

int Launch::BusEventCount(GameEvents e) const {
    // Uses find, not the index operator, which would insert an entry; an event never listened for
    // counts as 0.
    auto it = busCounts_.find(e);
    return it == busCounts_.end() ? 0 : it->second;
}

void Launch::Fail(const std::string& step, const std::string& why) const {
    std::ostringstream out;
    auto* scene = engine::SceneManager::GetActiveScene();
    out << play_ << ": " << step << ": " << why << "\n  scene " << (scene ? scene->name() : std::string("(none)"))
        << ", frame " << engine::Time::frameCount() << ", game time " << engine::Time::timeAsDouble()
        << " s, real time " << engine::Time::unscaledTimeAsDouble() << " s\n  last log lines:";
    auto lines = engine::Log::Captured();
    // With 40 captured lines the report starts at index 25. Comparing first keeps the unsigned
    // subtraction from wrapping when there are fewer than 15.
    size_t from = lines.size() > kLogLinesOnFailure ? lines.size() - kLogLinesOnFailure : 0;
    for (size_t i = from; i < lines.size(); ++i) out << "\n    " << lines[i].text;
    // The screen as the step found it, for whoever reads the failure.
    if (auto folder = ShotFolder()) engine::Graphics::Get().SaveScreenshot((*folder / (Slug(play_) + "-failed.png")).string());
    throw std::runtime_error(out.str());
}

engine::GameObject& Launch::Need(const std::string& step, const std::string& objectName) const {
    auto* go = FindActive(objectName);
    if (!go) Fail(step, "no active object named '" + objectName + "'");
    return *go;
}

void Launch::Press(const std::string& objectName) {
    auto& go = Need("press " + objectName, objectName);
    engine::Input::SimulateTap(ScreenPointOf(go));
    world_->RunFrames(2);  // the press, then the release and its click
}

void Launch::Drag(const std::string& from, const std::string& to, int frames) {
    const std::string step = "drag " + from + " to " + to;
    // Both points are taken before the press, so a target that moves during the drag is not
    // followed.
    engine::Vector2 a = ScreenPointOf(Need(step, from));
    engine::Vector2 b = ScreenPointOf(Need(step, to));
    DragBetween(a, b, frames);
}

void Launch::DragBetween(engine::Vector2 a, engine::Vector2 b, int frames) {
    // At least one move is made, which avoids dividing by zero and makes the pointer reach b
    // before the release. The whole gesture takes frames + 2 steps, 14 for the default 12.
    frames = std::max(frames, 1);
    engine::Input::SimulatePointerDown(a);
    world_->Step();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        engine::Input::SimulatePointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        world_->Step();
    }
    engine::Input::SimulatePointerUp(b);
    world_->Step();
}

void Launch::DragItemToSlot(const std::string& itemName, int frames) {
    const std::string step = "drag " + itemName + " to its slot";
    auto* item = Need(step, itemName).GetComponent<ItemBase>();
    if (!item) Fail(step, "'" + itemName + "' is no outfit item");
    // Frames run between two checks of a condition, so the item is held by a Ref and each check
    // tests it before use.
    engine::Ref<ItemBase> dropped = item;
    // A free item is unlocked once its catalog row has been read.
    WaitUntil(step + " (the item is unlocked)", [&] { return dropped && dropped->isUnlock; }, 1);
    auto* character = engine::FindObjectOfType<MainCharacterController>();
    if (!character) Fail(step, "no active character");
    auto* slot = character->Body(item->Type);
    if (!slot || !slot->ItemSp) Fail(step, "the character has no slot for " + std::string(ToString(item->Type)));
    // Pressed where it is drawn (its pivot may lie outside its picture), moved by the distance
    // from its pivot to the slot's.
    engine::Vector2 a = ScreenPointOf(item->gameObject());
    if (auto* sr = item->GetComponent<engine::SpriteRenderer>(); sr && sr->sprite) {
        auto* camera = engine::Camera::main();
        engine::Vector3 c = camera ? camera->WorldToScreenPoint(sr->bounds().center) : engine::Vector3{a.x, a.y, 0};
        a = {c.x, c.y};
    }
    engine::Vector2 slotAt = ScreenPointOf(slot->ItemSp->gameObject());
    engine::Vector2 itemAt = ScreenPointOf(item->gameObject());
    // Keeps the offset between grip and pivot. With the pivot at (100, 200), the picture's centre
    // at (120, 230) and the slot at (300, 500), the finger goes from (120, 230) to (320, 530).
    engine::Vector2 b{a.x + slotAt.x - itemAt.x, a.y + slotAt.y - itemAt.y};
    DragBetween(a, b, frames);
    engine::Ref<engine::Transform> target = &slot->transform();
    WaitUntil(step + " (the landing)", [&] {
        return dropped && dropped->IsUse && dropped->transform().parent() == target.get();
    }, 2);
}

void Launch::SwipeBookPage(bool forward, float pixels) {
    const std::string step = std::string("swipe the book ") + (forward ? "forward" : "back");
    auto* book = engine::FindObjectOfType<DiaryController2>();
    if (!book) Fail(step, "no active item book");
    engine::Ref<DiaryController2> diary = book;
    // isCompleteFlip is true while a page is turning, in spite of its name: here it must be false,
    // after the swipe true, and at the end false again.
    WaitUntil(step + " (the book takes swipes)", [&] { return diary && diary->isSwipe.Value() && !diary->isCompleteFlip; }, 2);
    const int pageBefore = book->currentPage;
    // The press must reach no item, or it would pick the item up instead.
    engine::Vector2 centre = ScreenPointOf(book->gameObject());
    std::optional<engine::Vector2> start;
    // Tries the middle height first, then 40, 80 and 120 pixels to either side of it. A forward
    // swipe of 300 pixels starts 150 right of the centre and ends 150 left of it.
    for (float dy : {0.f, 40.f, -40.f, 80.f, -80.f, 120.f, -120.f}) {
        engine::Vector2 at{centre.x + (forward ? pixels : -pixels) / 2, centre.y + dy};
        auto hit = engine::EventSystem::RaycastTopmost(at);
        // The parents are searched too, because the topmost hit may be a child of an item.
        if (!hit.gameObject || !hit.gameObject->GetComponentInParent<ItemBase>()) {
            start = at;
            break;
        }
    }
    if (!start) Fail(step, "every start point on the page is covered by an item");
    engine::Vector2 end{start->x + (forward ? -pixels : pixels), start->y};
    DragBetween(*start, end, 8);
    if (!diary->isCompleteFlip) Fail(step, "the swipe started no turn");
    WaitUntil(step + " (the turn ends)", [&] { return diary && !diary->isCompleteFlip; }, 2);
    // A turn that ends on the page it began on is a failure too.
    if (diary->currentPage == pageBefore) Fail(step, "the book is still on page " + std::to_string(pageBefore));
}

void Launch::Wait(double seconds) { world_->RunSeconds(seconds); }

void Launch::WaitUntil(const std::string& what, const std::function<bool()>& condition, double capSeconds) {
    // Measured in unscaled time, so a game that slows or stops its own clock still reaches the
    // cap.
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + capSeconds;
    // Tested before the time is, so a condition that already holds costs no frame, and one that
    // comes true on the last step still counts.
    while (!condition()) {
        if (engine::Time::unscaledTimeAsDouble() >= giveUpAt)
            Fail("wait until " + what, "not within " + std::to_string(capSeconds) + " s");
        world_->Step();
    }
}

void Launch::WaitForScene(const std::string& scene, double capSeconds) {
    WaitUntil("scene " + scene + " is loaded", [&] { return SceneLoaded(scene); }, capSeconds);
}

void Launch::WaitForActive(const std::string& objectName, double capSeconds) {
    WaitUntil(objectName + " is active", [&] { return FindActive(objectName) != nullptr; }, capSeconds);
}

void Launch::SkipLine(double capSeconds) {
    auto typing = [] {
        auto* chat = ChatController::Instance();
        return chat && chat->skipText && chat->skipText->gameObject().activeInHierarchy() && !chat->isSkipping;
    };
    WaitUntil("a speech line is typing", typing, capSeconds);
    Press(ChatController::Instance()->skipText->gameObject().name);
    // Press has run two frames, so the controller is fetched again instead of being kept from
    // before.
    auto* chat = ChatController::Instance();
    if (!chat || !chat->isSkipping) Fail("skip a speech line", "the line went on typing after the skip press");
}

void Launch::Shot(const std::string& moment) {
    auto folder = ShotFolder();
    if (!folder) return;
    std::string number = std::to_string(++shots_);
    // Pads to two digits, so the third shot is "03" and file names sort in the order taken, up to
    // 99.
    if (number.size() < 2) number.insert(0, "0");
    auto file = *folder / (Slug(play_) + "-" + number + "-" + Slug(moment) + ".png");
    if (!engine::Graphics::Get().SaveScreenshot(file.string())) Fail("shot " + moment, "the PNG was not written");
}

void Launch::Quit() {
    // Set before the calls below, so that if one throws the destructor does not quit again.
    quit_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    engine::Platform::InjectEvent(e);
    engine::Platform::NotifyQuitOnce();
}

}  // namespace play
