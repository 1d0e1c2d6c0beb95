#pragma once
// A stepped world for chapter scripts: catalogs written by the test, the clips that reach the
// sound channels recorded, a speech bubble like the game screen's, and the bus events a test watches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/SortingLayers.h"
#include "content/data_assets/DataContent.h"
#include "content/foundation/FoundationContent.h"
#include "content/presentation/PresentationContent.h"
#include "engine/core/Resources.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/chapters/ChatController.h"
#include "game/chapters/TextAnim.h"
#include "game/data/AddressableWrapper.h"
#include "game/data/AudioSoManager.h"
#include "game/data/DataManager.h"
#include "game/foundation/BaseVariable.h"
#include "game/foundation/EventManager.h"

namespace chaptertest {

using namespace engine;

class RecordingChannels : public AudioSoChannels {
public:
    std::vector<std::string> calls;
    float soundDb = 99;

    void PlaySound(AudioClip& clip, bool loop) override { calls.push_back("sound " + clip.GetName() + (loop ? " loop" : "")); }
    void StopSound(AudioClip& clip) override { calls.push_back("stop " + clip.GetName()); }
    void PlayMusic(AudioClip& clip, bool) override { calls.push_back("music " + clip.GetName()); }
    void ChangeSoundVol(float db) override { soundDb = db; }
    void ChangeMusicVol(float) override {}
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Payload-less bus events as their names, in order.
struct BusLog {
    std::vector<std::string> lines;
    BusLog() = default;
    BusLog(const BusLog&) = delete;
    ~BusLog() {
        for (auto& [e, h] : handlers_) EventManager::UnRegisterEvent(e, h);
    }
    void Watch(std::initializer_list<GameEvents> events) {
        for (GameEvents e : events) {
            handlers_.emplace_back(e, Action(this, [this, e] { lines.push_back(engine::ToText(e)); }));
            EventManager::RegisterEvent(e, handlers_.back().second);
        }
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

private:
    std::vector<std::pair<GameEvents, Action>> handlers_;
};

// Runs one routine on a host of its own and notes when it ended.
class RoutineHost : public Behaviour {
public:
    double endedAt = -1;
    void Run(Routine r) { StartCoroutine(Wrap(std::move(r))); }
    bool Ended() const { return endedAt >= 0; }

private:
    Routine Wrap(Routine r) {
        co_await std::move(r);
        endedAt = Time::timeAsDouble();
    }
};

class ChapterTest : public ::testing::Test {
protected:
    TestWorld world;
    RecordingChannels channels;
    BusLog bus;
    std::filesystem::path folder = world.dataDir() / "catalogs";
    ChatController* chat = nullptr;
    TextAnim* text = nullptr;
    Button* skip = nullptr;
    SpriteRenderer* bubbleSprite = nullptr;

    void SetUp() override {
        AddressableWrapper::SetCatalogFolder(folder);
        content::RegisterDataCatalogs();
        AudioSoManager::SetChannels(&channels);
        Resources::RegisterAsset<Tolvo::SOArchitecture::BoolVariable>("test isNextChat");
    }
    void TearDown() override {
        AudioSoManager::SetChannels(nullptr);
        AddressableWrapper::SetCatalogFolder({});
        Okv::BinaryData::DataManager::ResetInstance();
    }

    void Write(const std::string& key, const std::string& json) {
        auto file = folder / (key + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // A bank of one language for chapter `bank`: lines and clip names (empty: no clip).
    void WriteBank(const std::string& bank, const std::vector<std::string>& lines, const std::vector<std::string>& clips) {
        nlohmann::json l = {{"stringList", {{{"strings", lines}}}}};
        nlohmann::json a = {{"clipList", {{{"AudioClips", clips}}}}};
        Write("Locales/Locale " + bank, l.dump());
        Write("Audios/Audio " + bank, a.dump());
    }
    Okv::BinaryData::TamselLocalData& Save() { return Okv::BinaryData::DataManager::Instance().LocalData(); }

    // What a chapter script plays on: the sorting layers, the flash and tutorial hand, the game's
    // camera and the shared sound bank "Others" (clips "others-0" to "others-19").
    void SetUpStage() {
        content::DefineSortingLayers();
        content::RegisterFoundation();
        content::RegisterTutorial();
        auto& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().position({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 9.6f;
        std::vector<std::string> others;
        for (int i = 0; i < 20; ++i) others.push_back("others-" + std::to_string(i));
        Write("Audios/Audio Others", nlohmann::json({{"clipList", {{{"AudioClips", others}}}}}).dump());
    }

    // The bubble as the game screen has it: scaled bubble sprite, typing text child, skip button.
    void BuildBubble() {
        auto* flag = Resources::Load<Tolvo::SOArchitecture::BoolVariable>("test isNextChat");
        auto& root = world.CreateObject("Chat");
        root.SetActive(false);  // fields are set before the components wake, as a scene load does
        auto& bubble = world.CreateObject("Bubble", &root.transform());
        bubbleSprite = &bubble.AddComponent<SpriteRenderer>();
        auto& scale = bubble.AddComponent<AnimationScale>();
        scale._hideOnCreate = false;
        scale._showOnCreate = false;
        auto& textGo = world.CreateObject("Text", &bubble.transform());
        auto& label = textGo.AddComponent<TextRenderer>();
        text = &textGo.AddComponent<TextAnim>();
        text->tmp_Text = &label;
        text->isPlaySound = false;
        text->isNextChat._variable = flag;
        auto& skipGo = world.CreateObject("Skip", &root.transform());
        skip = &skipGo.AddComponent<Button>();
        skipGo.SetActive(false);
        chat = &root.AddComponent<ChatController>();
        chat->textAnim = text;
        chat->chatScale = &scale;
        chat->skipText = skip;
        chat->isNextChat._variable = flag;
        root.SetActive(true);
    }
    RoutineHost& Host() { return world.CreateObject("Host").AddComponent<RoutineHost>(); }
    std::string Shown() const { return text->tmp_Text->text; }
    double Now() const { return Time::timeAsDouble(); }
    float ClipLength(const std::string& name) { return AudioClip::Load(name)->length(); }
};

}  // namespace chaptertest
