#include "tests/play/PlayDriver.h"

#include <unistd.h>

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/chapters/ChatController.h"
#include "game/data/BinaryDataManager.h"
#include "services/common/ServicesConfig.h"

namespace play {

namespace {

constexpr int kLogLinesOnFailure = 15;
constexpr const char* kSaveFile = "data.tolvo";

std::string Slug(const std::string& text) {
    std::string out;
    for (char c : text) out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return out;
}

}  // namespace

// ---- folder ----

PlayFolder::PlayFolder() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tamsel-play-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

PlayFolder::~PlayFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

nlohmann::json PlayFolder::ReadSave() const {
    std::ifstream in(path_ / kSaveFile, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto envelope = Okv::BinaryData::BinaryDataManager::DecodeStringData(bytes.str(), &error);
    if (!envelope) throw std::runtime_error("the save file cannot be read: " + error);
    return nlohmann::json::parse(envelope->St);
}

// ---- launch ----

Launch::Launch(std::string play, const PlayFolder& folder, nlohmann::json services) : play_(std::move(play)) {
    engine::EngineConfig config;
    config.dataDir = folder.path().string();
    world_ = std::make_unique<engine::TestWorld>(config);
    if (!services.empty()) services::ServicesConfig::Patch(services);
    engine::Platform::ResetQuitNotice();
    // As the executable starts: input, the content, then "Init".
    engine::Input::EnsureInstalled();
    content::RegisterAll();
    engine::SceneManager::LoadScene("Init");
}

Launch::~Launch() {
    if (!quit_) {
        try {
            Quit();
        } catch (const std::exception&) {
            // The test has failed already; the launch still ends.
        }
    }
    for (auto& unlisten : unlisten_) unlisten();
}

engine::GameObject* Launch::FindActive(const std::string& objectName) {
    engine::GameObject* found = nullptr;
    engine::Engine::Get().ForEachObject(
        [&](engine::GameObject& go) {
            if (go.name == objectName && go.activeInHierarchy() && !go.IsDestroyed()) found = &go;
        },
        false);
    return found;
}

engine::Vector2 Launch::ScreenPointOf(const engine::GameObject& go) {
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&go.transform()))
        return engine::RectTransformUtility::ScreenCenterOf(*rect);
    auto* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vector3 s = camera->WorldToScreenPoint(go.transform().position());
    return {s.x, s.y};
}

bool Launch::SceneLoaded(const std::string& scene) const { return engine::SceneManager::IsSceneLoaded(scene); }

int Launch::BusEventCount(GameEvents e) const {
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
    size_t from = lines.size() > kLogLinesOnFailure ? lines.size() - kLogLinesOnFailure : 0;
    for (size_t i = from; i < lines.size(); ++i) out << "\n    " << lines[i].text;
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
    engine::Vector2 a = ScreenPointOf(Need(step, from));
    engine::Vector2 b = ScreenPointOf(Need(step, to));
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

void Launch::Wait(double seconds) { world_->RunSeconds(seconds); }

void Launch::WaitUntil(const std::string& what, const std::function<bool()>& condition, double capSeconds) {
    const double giveUpAt = engine::Time::unscaledTimeAsDouble() + capSeconds;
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
    auto* chat = ChatController::Instance();
    if (!chat || !chat->isSkipping) Fail("skip a speech line", "the line went on typing after the skip press");
}

void Launch::Shot(const std::string& moment) {
    const char* folder = std::getenv("TAMSEL_PLAY_SHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    std::string number = std::to_string(++shots_);
    if (number.size() < 2) number.insert(0, "0");
    auto file = std::filesystem::path(folder) / (Slug(play_) + "-" + number + "-" + Slug(moment) + ".png");
    if (!engine::Graphics::Get().SaveScreenshot(file.string())) Fail("shot " + moment, "the PNG was not written");
}

void Launch::Quit() {
    quit_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    engine::Platform::InjectEvent(e);
    engine::Platform::NotifyQuitOnce();
}

}  // namespace play
