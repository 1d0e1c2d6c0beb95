#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Engine* current = nullptr;

std::string TypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    return s;
}

std::string Describe(const Object* o) {
    if (!o) return "a destroyed object";
    return fmt::format("'{}' ({})", o->GetName(), TypeName(typeid(*o)));
}

}  // namespace

namespace detail {
void ReportCallbackError(const Object* owner, const char* what) {
    Log::ErrorF("Exception in a callback of {}: {}", owner ? Describe(owner) : std::string("a free function"), what);
}
}  // namespace detail

void DrainMainThreadQueue();
void SetMainThreadHere();

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current) throw std::logic_error("Only one Engine may exist at a time.");
    current = this;
    Time::gameTime_ = Time::realTime_ = 0;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale = 1;
    Time::gameTimeHolds_ = 0;
    SetMainThreadHere();
    wallStart_ = std::chrono::steady_clock::now();

    ddolScene_ = std::make_unique<Scene>();
    ddolScene_->name_ = "DontDestroyOnLoad";
    ddolScene_->handle_ = nextSceneHandle_++;
    ddolScene_->loaded_ = true;

    auto first = std::make_unique<Scene>();
    first->name_ = "Untitled";
    first->handle_ = nextSceneHandle_++;
    first->loaded_ = true;
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
}

Engine::~Engine() {
    onShutdown.Invoke();
    // Suspended task frames end as cancelled; their pins go with them.
    for (auto& w : taskWaits_)
        if (w.h) w.h.destroy();
    taskWaits_.clear();
    for (auto& s : scenes_) {
        auto roots = s->roots_;
        for (auto* r : roots) DestroyNow(r);
    }
    if (ddolScene_) {
        auto roots = ddolScene_->roots_;
        for (auto* r : roots) DestroyNow(r);
    }
    routines_.clear();
    routineById_.clear();
    for (auto& [name, a] : assets)
        if (a && !a->IsDestroyed()) {
            a->MarkDead();
            a->Release();
        }
    for (auto* a : ownedAssets)
        if (!a->IsDestroyed()) {
            a->MarkDead();
            a->Release();
        }
    FreeReleased(true);
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("No Engine exists.");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

// ---- frame ----

void Engine::Step(double realDt) {
    if (realDt < 0) realDt = 0;
    inFrame_ = true;
    onPollEvents.Invoke();

    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = static_cast<float>(realDt);
    Time::realTime_ += realDt;
    double gameDt = std::min(realDt, static_cast<double>(Time::maximumDeltaTime)) * std::max(0.f, Time::timeScale);
    if (Time::gameTimeHolds_ > 0) gameDt = 0;
    Time::deltaTime_ = static_cast<float>(gameDt);
    Time::gameTime_ += gameDt;

    RunStarts();
    DrainMainThreadQueue();
    onInputPhase.Invoke();
    RunUpdates(false);
    RunRoutines();
    RunTaskWaits(false);
    onTweenPhase.Invoke();
    RunUpdates(true);
    RunDestroys();
    onRenderPhase.Invoke();
    RunEndOfFrameRoutines();
    RunTaskWaits(true);
    RunSceneRequests();
    onAfterFrame.Invoke();
    FreeReleased();
    inFrame_ = false;
}

void Engine::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quitRequested_) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(dt);
        int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
}

void Engine::CallSafely(Behaviour* b, void (Behaviour::*fn)(), const char* what) {
    try {
        (b->*fn)();
    } catch (const std::exception& ex) {
        Log::ErrorF("Exception in {} of {}: {}", what, Describe(b), ex.what());
    } catch (...) {
        Log::ErrorF("Exception in {} of {}: unknown exception", what, Describe(b));
    }
}

void Engine::RunStarts() {
    startScratch_.clear();
    startScratch_.swap(startQueue_);
    for (auto& ref : startScratch_) {
        Behaviour* b = ref.get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_) continue;
        // Something already on its way out (destroyed in its Awake, say) never starts.
        bool leaving = b->destroyQueued_;
        for (Transform* t = &b->transform(); t && !leaving; t = t->parent()) leaving = t->gameObject().destroyQueued_;
        if (leaving) continue;
        b->started_ = true;
        CallSafely(b, &Behaviour::Start, "Start");
    }
    startScratch_.clear();
}

void Engine::RunUpdates(bool late) {
    auto& list = late ? lateList_ : updateList_;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->enableCalled_) continue;
        if (late) {
            CallSafely(b, &Behaviour::LateUpdate, "LateUpdate");
            if (!b->wantsLateUpdate_ && list[i] == b) {
                list[i] = nullptr;
                b->lateSlot_ = -1;
                lateHoles_ = true;
            }
        } else {
            CallSafely(b, &Behaviour::Update, "Update");
            if (!b->wantsUpdate_ && list[i] == b) {
                list[i] = nullptr;
                b->updateSlot_ = -1;
                updateHoles_ = true;
            }
        }
    }
    bool& holes = late ? lateHoles_ : updateHoles_;
    if (holes) {
        holes = false;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            if (late) list[w]->lateSlot_ = static_cast<int>(w);
            else list[w]->updateSlot_ = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    }
}

void Engine::QueueStart(Behaviour* b) {
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
}

void Engine::AddToFrameLists(Behaviour* b) {
    if (b->wantsUpdate_ && b->updateSlot_ < 0) {
        b->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(b);
    }
    if (b->wantsLateUpdate_ && b->lateSlot_ < 0) {
        b->lateSlot_ = static_cast<int>(lateList_.size());
        lateList_.push_back(b);
    }
}

void Engine::RemoveFromFrameLists(Behaviour* b) {
    if (b->updateSlot_ >= 0) {
        updateList_[static_cast<size_t>(b->updateSlot_)] = nullptr;
        b->updateSlot_ = -1;
        updateHoles_ = true;
    }
    if (b->lateSlot_ >= 0) {
        lateList_[static_cast<size_t>(b->lateSlot_)] = nullptr;
        b->lateSlot_ = -1;
        lateHoles_ = true;
    }
}

// ---- life cycle ----

void Engine::AwakeComponent(Behaviour* b) {
    if (b->awoken_ || b->IsDestroyed()) return;
    b->awoken_ = true;
    CallSafely(b, &Behaviour::Awake, "Awake");
}

void Engine::EnableBehaviour(Behaviour* b) {
    if (b->enableCalled_ || b->IsDestroyed() || !b->awoken_) return;
    b->enableCalled_ = true;
    CallSafely(b, &Behaviour::OnEngineEnable, "OnEnable");
    CallSafely(b, &Behaviour::OnEnable, "OnEnable");
    if (b->IsDestroyed() || !b->enableCalled_) return;
    QueueStart(b);
    AddToFrameLists(b);
}

void Engine::DisableBehaviour(Behaviour* b) {
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    RemoveFromFrameLists(b);
    CallSafely(b, &Behaviour::OnDisable, "OnDisable");
    CallSafely(b, &Behaviour::OnEngineDisable, "OnDisable");
}

void Engine::ActivateTree(GameObject& go) {
    if (go.IsDestroyed() || go.building_ || go.dying_ || !go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i]);
        if (!b || b->IsDestroyed()) continue;
        AwakeComponent(b);
        if (go.IsDestroyed() || !go.activeInHierarchy()) return;
        if (!b->IsDestroyed() && b->enabled) EnableBehaviour(b);
        if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    }
    // Children may change while their scripts run; walk by index and re-check.
    auto& kids = go.transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject& child = kids[i]->gameObject();
        if (child.activeSelf_) ActivateTree(child);
        if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    }
}

void Engine::DeactivateTree(GameObject& go) {
    if (go.IsDestroyed()) return;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i]);
        if (!b || b->IsDestroyed()) continue;
        DisableBehaviour(b);
        StopRoutinesOf(b);
    }
    auto& kids = go.transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject& child = kids[i]->gameObject();
        if (child.activeSelf_) DeactivateTree(child);
    }
}

void Engine::QueueDestroy(Object* o, double at) {
    if (at < 0) o->destroyQueued_ = true;
    destroyQueue_.push_back({o, o->Token(), at});
}

void Engine::RunDestroys() {
    // Destroys queued by OnDestroy go in the same frame; timed ones wait for their time.
    for (int pass = 0; pass < 8 && !destroyQueue_.empty(); ++pass) {
        destroyScratch_.clear();
        destroyScratch_.swap(destroyQueue_);
        bool any = false;
        for (auto& d : destroyScratch_) {
            if (!d.token->alive) continue;
            if (d.at >= 0 && d.at > Time::gameTime_ + 1e-9) {
                destroyQueue_.push_back(d);
                continue;
            }
            any = true;
            DestroyNow(d.obj);
        }
        destroyScratch_.clear();
        if (!any) break;
    }
}

void Engine::DestroyNow(Object* o) {
    if (IsNull(o)) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyGameObjectTree(*go);
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Log::ErrorF("Destroying the transform of '{}' is not allowed; destroy the object instead.", t->GetName());
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject& go = c->gameObject();
        if (go.dying_) return;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            DisableBehaviour(b);
            StopRoutinesOf(b);
            if (b->awoken_) CallSafely(b, &Behaviour::OnDestroy, "OnDestroy");
            RemoveFromFrameLists(b);
        }
        if (c->IsDestroyed()) return;
        auto& list = go.components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        c->MarkDead();
        c->Release();
        return;
    }
    // An asset.
    for (auto it = assets.begin(); it != assets.end(); ++it)
        if (it->second == o) {
            assets.erase(it);
            break;
        }
    ownedAssets.erase(std::remove(ownedAssets.begin(), ownedAssets.end(), o), ownedAssets.end());
    o->MarkDead();
    o->Release();
}

void Engine::DestroyGameObjectTree(GameObject& root) {
    if (root.dying_ || root.IsDestroyed()) return;
    std::vector<GameObject*> all;
    auto collect = [&](auto& self, GameObject& g) -> void {
        if (g.dying_) return;
        g.dying_ = true;
        all.push_back(&g);
        for (auto* c : g.transform_->children_) self(self, c->gameObject());
    };
    collect(collect, root);

    for (auto* g : all) {
        bool wasActive = true;
        for (Transform* t = &g->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf_) wasActive = false;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i]);
            if (!b) continue;
            if (wasActive) DisableBehaviour(b);
            StopRoutinesOf(b);
        }
    }
    for (auto* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i]);
            if (b && b->awoken_ && !b->IsDestroyed()) CallSafely(b, &Behaviour::OnDestroy, "OnDestroy");
        }
    }
    // Detach the whole tree, then free it.
    if (Transform* p = root.transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root.transform_), sib.end());
        p->Touch();
    } else {
        RemoveRoot(root);
    }
    for (auto* g : all) {
        for (auto* c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                RemoveFromFrameLists(b);
                StopRoutinesOf(b);
            }
            c->MarkDead();
        }
        g->MarkDead();
    }
    for (auto* g : all) {
        g->transform_->parent_ = nullptr;
        g->transform_->children_.clear();
        g->scene_ = nullptr;
        for (auto* c : g->components_) c->Release();
        g->Release();
    }
}

void Engine::FreeReleased(bool force) {
    if (graveyard_.empty()) return;
    size_t w = 0;
    for (size_t r = 0; r < graveyard_.size(); ++r) {
        Object* o = graveyard_[r];
        if (o->PinCount() > 0 && !force) graveyard_[w++] = o;
        else delete o;
    }
    graveyard_.resize(w);
}

// ---- scenes ----

Scene* Engine::SceneForNewObject(Transform* parent) {
    if (parent && parent->gameObject().scene()) return parent->gameObject().scene();
    if (buildTarget_) return buildTarget_;
    if (!activeScene_) {
        auto s = std::make_unique<Scene>();
        s->name_ = "Untitled";
        s->handle_ = nextSceneHandle_++;
        s->loaded_ = true;
        activeScene_ = s.get();
        scenes_.push_back(std::move(s));
    }
    return activeScene_;
}

void Engine::AddRoot(GameObject& go) {
    if (!go.scene_) go.scene_ = SceneForNewObject(nullptr);
    go.scene_->roots_.push_back(&go);
}

void Engine::RemoveRoot(GameObject& go) {
    if (!go.scene_) return;
    auto& r = go.scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), &go), r.end());
}

void Engine::MoveToScene(GameObject& go, Scene* scene) {
    if (!scene) return;
    if (!go.transform_->parent_) {
        RemoveRoot(go);
        go.scene_ = scene;
        scene->roots_.push_back(&go);
    }
    auto setScene = [&](auto& self, GameObject& g) -> void {
        g.scene_ = scene;
        for (auto* c : g.transform_->children_) self(self, c->gameObject());
    };
    setScene(setScene, go);
}

AsyncOperation Engine::RequestLoad(const std::string& name, LoadSceneMode mode, bool sync) {
    AsyncOperation op;
    if (!HasScene(name)) {
        Log::ErrorF("Scene '{}' couldn't be loaded because no scene of that name is registered.", name);
        op.state()->done = true;
        op.state()->progress = 1;
        return op;
    }
    sceneRequests_.push_back({name, mode, false, op, sync});
    return op;
}

AsyncOperation Engine::RequestUnload(const std::string& name) {
    AsyncOperation op;
    Scene* found = nullptr;
    for (auto& s : scenes_)
        if (s->name_ == name && s->loaded_ && !s->unloading_) found = s.get();
    if (!found) {
        Log::ErrorF("Scene '{}' couldn't be unloaded because it is not loaded.", name);
        op.state()->done = true;
        op.state()->progress = 1;
        return op;
    }
    sceneRequests_.push_back({name, LoadSceneMode::Additive, true, op});
    return op;
}

bool Engine::SetActiveScene(Scene* s) {
    if (!s || !s->loaded_) return false;
    activeScene_ = s;
    return true;
}

void Engine::RunSceneRequests() {
    if (sceneRequests_.empty()) return;
    std::vector<SceneRequest> pending;
    pending.swap(sceneRequests_);
    for (auto& req : pending)
        if (!ProcessSceneRequest(req)) sceneRequests_.push_back(std::move(req));
}

bool Engine::ProcessSceneRequest(SceneRequest& req) {
    auto state = req.op.state();
    auto finish = [&] {
        state->progress = 1;
        state->done = true;
        auto callbacks = std::move(state->completed);
        state->completed.clear();
        for (auto& f : callbacks) {
            try {
                f();
            } catch (const std::exception& ex) {
                Log::ErrorF("Exception in a scene operation callback: {}", ex.what());
            }
        }
    };

    if (req.unload) {
        Scene* scene = nullptr;
        for (auto& s : scenes_)
            if (s->name_ == req.name && s->loaded_ && !s->unloading_) scene = s.get();
        if (scene) {
            scene->unloading_ = true;
            auto roots = scene->roots_;
            for (auto* r : roots) DestroyNow(r);
            scene->loaded_ = false;
            SceneManager::sceneUnloaded.Invoke(scene);
            if (activeScene_ == scene) activeScene_ = nullptr;
            auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
            std::unique_ptr<Scene> keep = std::move(*it);
            scenes_.erase(it);
            if (!activeScene_)
                for (auto& s : scenes_)
                    if (s->loaded_) {
                        activeScene_ = s.get();
                        break;
                    }
        }
        finish();
        return true;
    }

    // The first scene phase loads (progress 0.9, where a held load waits); activation comes at
    // the next one, so a load spans a frame and reports its progress on the way.
    if (!req.sync && state->progress < 0.9f) {
        state->progress = 0.9f;
        return false;
    }
    if (!state->allowActivation) return false;

    if (req.mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        for (auto* s : old) {
            s->unloading_ = true;
            auto roots = s->roots_;
            for (auto* r : roots) DestroyNow(r);
            s->loaded_ = false;
            SceneManager::sceneUnloaded.Invoke(s);
        }
        activeScene_ = nullptr;
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return !p->loaded_; }),
                      scenes_.end());
    }

    auto scene = std::make_unique<Scene>();
    Scene* s = scene.get();
    s->name_ = req.name;
    s->handle_ = nextSceneHandle_++;
    scenes_.push_back(std::move(scene));
    if (req.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = s;

    Scene* prevTarget = buildTarget_;
    BeginBuild();
    buildTarget_ = s;
    try {
        sceneBuilders_[req.name](*s);
    } catch (const std::exception& ex) {
        Log::ErrorF("Exception while building scene '{}': {}", req.name, ex.what());
    }
    buildTarget_ = prevTarget;
    s->loaded_ = true;
    EndBuild();
    SceneManager::sceneLoaded.Invoke(s, req.mode);
    finish();
    return true;
}

// ---- build scopes ----

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::NoteBuilt(GameObject& go) {
    go.building_ = true;
    builtAll_.emplace_back(&go);
    Transform* p = go.transform_->parent_;
    if (!p || !p->gameObject().building_) builtRoots_.emplace_back(&go);
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    auto all = std::move(builtAll_);
    auto roots = std::move(builtRoots_);
    builtAll_.clear();
    builtRoots_.clear();
    for (auto& g : all)
        if (g) g->building_ = false;
    for (auto& r : roots)
        if (r && r->activeInHierarchy()) ActivateTree(*r);
}

// ---- application notices ----

namespace {
template <class F>
void ForEachAwakeBehaviour(Engine& e, F&& f) {
    std::vector<Ref<Behaviour>> targets;
    e.ForEachObject(
        [&](GameObject& go) {
            for (auto* c : go.components())
                if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken()) targets.emplace_back(b);
        },
        false);
    for (auto& t : targets)
        if (t) f(t.get());
}
}  // namespace

void Engine::SendPause(bool paused) {
    ForEachAwakeBehaviour(*this, [&](Behaviour* b) {
        try {
            b->OnApplicationPause(paused);
        } catch (const std::exception& ex) {
            Log::ErrorF("Exception in OnApplicationPause of {}: {}", Describe(b), ex.what());
        }
    });
}

void Engine::SendQuit() {
    ForEachAwakeBehaviour(*this, [&](Behaviour* b) {
        try {
            b->OnApplicationQuit();
        } catch (const std::exception& ex) {
            Log::ErrorF("Exception in OnApplicationQuit of {}: {}", Describe(b), ex.what());
        }
    });
}

}  // namespace engine
