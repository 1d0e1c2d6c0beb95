/*
 * Owns the one audio module of the running engine and drives it through three engine hooks. Ensure
 * creates the module and registers the hooks; two of them hand the current unscaled time to the
 * sources that hold voices, once before the clocks move and once after the frame, and the third
 * closes everything at shutdown. The shutdown hook's presence in an engine's list is also the test
 * of whether the module belongs to that engine. Clips are loaded by name through a cache, and a
 * name without a readable file gets a generated tone, so callers receive a clip either way.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<AudioModule> module;
std::string folderOverride;

// The module belongs to the engine whose shutdown list holds its hook; a new engine (even one at
// the old one's address) has an empty list, so module state never leaks from one engine to the next.
bool HookedInto(Engine& e, void (*hook)()) { return e.onShutdown.Contains(Action(hook)); }

}  // namespace

void AudioBackend::SetLength(AudioClip& clip, long long samples, int frequency, int channels) {
    // Clamped before the cast to int, so a negative count becomes 0 and a huge one INT32_MAX. The
    // seconds come last because they need the corrected count and a frequency above zero: 44100
    // samples at 22050 Hz give 2 s.
    clip.samples_ = static_cast<int>(std::clamp<long long>(samples, 0, INT32_MAX));
    clip.frequency_ = frequency > 0 ? frequency : 44100;
    clip.channels_ = channels > 0 ? channels : 1;
    clip.seconds_ = static_cast<double>(clip.samples_) / clip.frequency_;
}

bool IsSafeAudioName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // For "sfx/step" this checks "sfx", then "step", and stops when start reaches 9, past the size
    // of 8. Dots are refused only as a whole part, so "a..b" passes while "a/../b" and "a//b"
    // fail.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

AudioModule* AudioModule::Current() {
    if (!module || !Engine::Exists()) return nullptr;
    if (!HookedInto(Engine::Get(), &OnShutdown)) return nullptr;
    return module.get();
}

AudioModule* AudioModule::Ensure() {
    Engine& e = Engine::Get();
    if (HookedInto(e, &OnShutdown)) return module.get();  // null once this engine has shut audio down
    module.reset(new AudioModule());
    e.onPollEvents.Add(Action(&OnBeforeClock));
    e.onAfterFrame.Add(Action(&OnAfterFrame));
    e.onShutdown.Add(Action(&OnShutdown));
    return module.get();
}

AudioModule::AudioModule() {
    if (!Engine::Get().config().silentAudio) backend_ = OpenSdlAudioBackend();
    // Also reached when the device could not be opened, so backend_ is set from here until Close
    // and backend() may dereference it.
    if (!backend_) backend_ = MakeSilentAudioBackend();
    AudioListener::pause = false;
    AudioListener::volume = 1.f;
}

void AudioModule::OnShutdown() {
    if (!module) return;
    module->Close();
    module.reset();
}

void AudioModule::Close() {
    // The sources outlive this loop, so each is left without voices and unregistered; a cleared
    // registered_ lets AddActive take it into a later module.
    for (auto* s : active_) {
        s->ReleaseVoice(s->main_);
        for (auto& v : s->oneShots_) s->ReleaseVoice(v);
        s->hasMain_ = false;
        s->oneShots_.clear();
        s->registered_ = false;
    }
    active_.clear();
    // Needs the backend, which is therefore reset last. On the device, FreeClip also stops any
    // channel still playing the clip.
    for (auto* c : clips_) backend_->FreeClip(*c);
    clips_.clear();
    cache_.clear();
    backend_.reset();
    AudioListener::pause = false;
    AudioListener::volume = 1.f;
}

void AudioModule::OnBeforeClock() {
    auto* m = Current();
    if (!m || m->active_.empty()) return;
    double now = Time::unscaledTimeAsDouble();
    m->scratch_.assign(m->active_.begin(), m->active_.end());
    for (auto* s : m->scratch_)
        if (s->registered_) s->SyncBeforeClock(now);
}

void AudioModule::OnAfterFrame() {
    auto* m = Current();
    if (!m || m->active_.empty()) return;
    double now = Time::unscaledTimeAsDouble();
    // SyncAfterFrame can call RemoveActive, which erases from active_, so the walk goes over a
    // copy. The registered_ test skips a source that was taken off during the walk.
    m->scratch_.assign(m->active_.begin(), m->active_.end());
    for (auto* s : m->scratch_)
        if (s->registered_) s->SyncAfterFrame(now);
}

void AudioModule::AddActive(AudioSource* s) {
    // The flag mirrors membership in active_ and keeps a source from being listed, and so synced,
    // twice.
    if (s->registered_) return;
    s->registered_ = true;
    active_.push_back(s);
}

void AudioModule::RemoveActive(AudioSource* s) {
    if (!s->registered_) return;
    s->registered_ = false;
    active_.erase(std::remove(active_.begin(), active_.end(), s), active_.end());
}

AudioClip& AudioModule::NewClip(std::string name) {
    auto& clip = Resources::CreateInstance<AudioClip>();
    clip.name = std::move(name);
    clips_.push_back(&clip);
    return clip;
}

void AudioModule::ForgetClip(AudioClip* clip) {
    backend_->FreeClip(*clip);
    clips_.erase(std::remove(clips_.begin(), clips_.end(), clip), clips_.end());
}

AudioClip* AudioModule::LoadClip(const std::string& name) {
    // An entry whose Ref tests false counts as missing; the clip is loaded anew and the entry
    // overwritten below.
    if (auto it = cache_.find(name); it != cache_.end() && it->second) return it->second.get();
    AudioClip& clip = NewClip(name);
    std::filesystem::path folder = AudioClip::AudioFolder();
    bool loaded = false, found = false;
    if (!IsSafeAudioName(name)) {
        Log::ErrorF("Audio clip name '{}' is not a path inside the audio folder; it plays a generated tone.", name);
        // Nothing was looked up, but this keeps the "has no file" message below from following the
        // error.
        found = true;
    } else {
        for (const char* ext : {".ogg", ".wav", ".mp3"}) {
            auto file = folder / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            found = true;
            std::string error;
            loaded = backend_->LoadFile(clip, file, error);
            if (!loaded)
                Log::ErrorF("Audio clip '{}' could not be read from {}: {}; it plays a generated tone.", name,
                            file.string(), error);
            // The first extension that exists decides: if step.ogg is there but unreadable,
            // step.wav is not tried.
            break;
        }
    }
    if (!loaded) {
        double seconds = AudioClip::PlaceholderSeconds(name), pitch = AudioClip::PlaceholderPitch(name);
        if (!found)
            Log::InfoF("Audio clip '{}' has no file in {}; it plays a generated tone of {:.1f} s at {:.0f} Hz.", name,
                       folder.string(), seconds, pitch);
        constexpr int kToneRate = 22050;
        backend_->LoadTone(clip, static_cast<int>(std::lround(seconds * kToneRate)), kToneRate, pitch);
        clip.placeholder_ = true;
    }
    cache_[name] = &clip;
    return &clip;
}

std::string AudioClip::AudioFolder() {
    return folderOverride.empty() ? ContentPath("audio").string() : folderOverride;
}

void AudioClip::SetAudioFolder(std::string folder) {
    // Cached clips were found in the old folder, so the cache is emptied and the next LoadClip
    // looks in the new one. The clips stay in clips_ and keep their sound until ForgetClip or
    // Close.
    folderOverride = std::move(folder);
    if (auto* m = AudioModule::Current()) m->ClearCache();
}

void Audio::Initialize() { AudioModule::Ensure(); }

// Opens audio if need be, because the answer depends on which backend gets chosen; activeSources
// only looks, and reports 0 without a module.
bool Audio::usingDevice() {
    auto* m = AudioModule::Ensure();
    return m && m->backend().usesDevice();
}

int Audio::activeSources() {
    auto* m = AudioModule::Current();
    return m ? static_cast<int>(m->activeCount()) : 0;
}

}  // namespace engine
