#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Engine* current = nullptr;

void PinHost(Behaviour* b) { b->Pin(); }
void UnpinHost(Behaviour* b) { b->Unpin(); }

void LogFault(const char* what, const Behaviour* host, std::string_view owner, std::exception_ptr error) {
    LogBoundaryException(what, host, host ? std::string_view() : owner, error);
}

// Whether any of the scenes still holds objects.
bool AnyRoots(const std::vector<Scene*>& scenes) {
    for (auto* s : scenes)
        if (!s->GetRootGameObjects().empty()) return true;
    return false;
}

}  // namespace

void DrainMainThreadQueue();
void SetMainThreadHere();

SchedulerHost Engine::MakeSchedulerHost() {
    detail::SetFaultReporter(&LogFault);
    return {&Time::frameCount_, &Time::gameTime_, &Time::realTime_, &PinHost, &UnpinHost};
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), routines_(MakeSchedulerHost()) {
    if (current) throw std::logic_error("Only one Engine may exist at a time.");
    current = this;
    Time::gameTime_ = Time::realTime_ = 0;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale = 1;
    Time::gameTimeHolds_ = 0;
    SetMainThreadHere();
    wallStart_ = std::chrono::steady_clock::now();

    ddolScene_ = MakeScene("DontDestroyOnLoad", true);
    activeScene_ = AddScene("Untitled", true);
}

Engine::~Engine() {
    onShutdown.Invoke();
    // Suspended task frames end as cancelled, and the tasks awaiting them with them; their pins
    // go too. Then every object goes. Scripts run by either may start tasks or make objects, so
    // go round until nothing is left.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        bool tasks = routines_.DestroyTaskFrames(kMaxTeardownRounds);
        std::vector<Scene*> all;
        for (auto& s : scenes_) all.push_back(s.get());
        all.push_back(ddolScene_.get());
        bool objects = AnyRoots(all);
        if (objects) CloseScenes(all);
        if (!tasks && !objects) break;
    }
    routines_.Clear();
    assets_.ForEach([](Asset* a) {
        if (!a->IsDestroyed()) {
            a->MarkDead();
            a->Release();
        }
    });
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
    routines_.RunRoutines();
    routines_.RunTaskWaits(false);
    onTweenPhase.Invoke();
    RunUpdates(true);
    RunDestroys();
    onRenderPhase.Invoke();
    routines_.RunEndOfFrameRoutines();
    routines_.RunTaskWaits(true);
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
    Guard(what, b, [&] { (b->*fn)(); });
}

void Engine::RunStarts() {
    startScratch_.clear();
    startScratch_.swap(startQueue_);
    // Looking up the parents costs the depth of the tree; skip it when nothing is on its way out.
    bool anyLeaving = std::any_of(destroyQueue_.begin(), destroyQueue_.end(), [](const PendingDestroy& d) { return d.at < 0; });
    for (auto& ref : startScratch_) {
        Behaviour* b = ref.get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_) continue;
        // Something already on its way out (destroyed in its Awake, say) never starts.
        bool leaving = b->destroyQueued_;
        for (Transform* t = &b->transform(); anyLeaving && t && !leaving; t = t->parent())
            leaving = t->gameObject().destroyQueued_;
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

void Engine::WakeComponent(Behaviour* b) {
    if (wakeDepth_ >= kMaxWakeDepth) {
        deferredWakes_.emplace_back(b);
        return;
    }
    ++wakeDepth_;
    AwakeComponent(b);
    GameObject& go = b->gameObject();
    if (!b->IsDestroyed() && !go.IsDestroyed() && b->enabled && go.activeInHierarchy()) EnableBehaviour(b);
    --wakeDepth_;
    if (wakeDepth_ == 0) DrainDeferredWakes();
}

namespace {
// The objects of a tree in hierarchy order, as it stands now; a child that `keep` turns down is
// left out with its subtree.
template <class Keep>
void CollectTree(GameObject& root, std::vector<GameObject*>& out, Keep&& keep) {
    Scratch<GameObject*> stack;
    stack->push_back(&root);
    while (!stack->empty()) {
        GameObject* g = stack->back();
        stack->pop_back();
        out.push_back(g);
        const auto& kids = g->transform().children();
        for (size_t i = kids.size(); i-- > 0;) {
            GameObject& child = kids[i]->gameObject();
            if (keep(child)) stack->push_back(&child);
        }
    }
}

bool SwitchedOn(const GameObject& g) { return g.activeSelf(); }

void CollectBehaviours(const GameObject& go, std::vector<Behaviour*>& out) {
    out.clear();
    for (auto* c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c)) out.push_back(b);
}
}  // namespace

void Engine::ActivateTree(GameObject& root) {
    if (root.IsDestroyed() || root.building_ || root.dying_ || !root.activeInHierarchy()) return;
    if (wakeDepth_ >= kMaxWakeDepth) {
        deferredWakes_.emplace_back(&root);
        return;
    }
    ++wakeDepth_;
    // Walk the tree and each object's components as they stood when activation began: a script
    // that destroys itself, its object or a sibling shifts nothing for the others. Objects and
    // components made meanwhile wake through their own creation; each survivor wakes once.
    Scratch<GameObject*> order;
    Scratch<Behaviour*> behaviours;
    CollectTree(root, *order, SwitchedOn);
    for (GameObject* go : *order) {
        if (go->IsDestroyed() || go->building_ || go->dying_ || !go->activeInHierarchy()) continue;
        CollectBehaviours(*go, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (go->IsDestroyed() || !go->activeInHierarchy()) break;
            if (b->IsDestroyed()) continue;
            AwakeComponent(b);
            if (!b->IsDestroyed() && b->enabled && !go->IsDestroyed() && go->activeInHierarchy()) EnableBehaviour(b);
        }
    }
    --wakeDepth_;
    if (wakeDepth_ == 0) DrainDeferredWakes();
}

void Engine::DrainDeferredWakes() {
    if (drainingWakes_ || deferredWakes_.empty()) return;
    drainingWakes_ = true;
    Log::WarningF("Objects were activated more than {} levels deep (an Awake or OnEnable that makes objects that do "
                  "the same); the deeper ones woke after the outer ones.",
                  kMaxWakeDepth);
    // By index: each wake may queue more.
    for (size_t i = 0; i < deferredWakes_.size(); ++i) {
        Object* o = deferredWakes_[i].get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) ActivateTree(*go);
        else if (auto* b = dynamic_cast<Behaviour*>(o)) {
            GameObject& go = b->gameObject();
            if (!go.building_ && !go.dying_ && go.activeInHierarchy()) WakeComponent(b);
        }
    }
    deferredWakes_.clear();
    drainingWakes_ = false;
}

void Engine::DeactivateTree(GameObject& root) {
    if (root.IsDestroyed()) return;
    // As for activation: a snapshot, so a script that destroys itself in OnDisable leaves the
    // others' OnDisable in place. One switched on again meanwhile is left as it is.
    Scratch<GameObject*> order;
    Scratch<Behaviour*> behaviours;
    CollectTree(root, *order, SwitchedOn);
    for (GameObject* go : *order) {
        if (go->IsDestroyed() || go->activeInHierarchy()) continue;
        CollectBehaviours(*go, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (b->IsDestroyed()) continue;
            DisableBehaviour(b);
            StopRoutinesOf(b);
        }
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
            if (b->destroying_) return;  // destroyed again from its own OnDisable or OnDestroy
            b->destroying_ = true;
            DisableBehaviour(b);
            StopRoutinesOf(b);
            if (b->awoken_) CallSafely(b, &Behaviour::OnDestroy, "OnDestroy");
            RemoveFromFrameLists(b);
        }
        // Its object may have gone meanwhile, taking it along.
        if (c->IsDestroyed()) return;
        auto& list = go.components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        c->MarkDead();
        c->Release();
        return;
    }
    // An asset.
    assets_.Forget(o);
    o->MarkDead();
    o->Release();
}

void Engine::DestroyGameObjectTree(GameObject& root, bool callScripts) {
    if (root.dying_ || root.IsDestroyed()) return;
    std::vector<GameObject*> all;
    auto CollectDying = [&](GameObject& top) {
        size_t first = all.size();
        CollectTree(top, all, [](const GameObject& g) { return !g.dying_; });
        for (size_t i = first; i < all.size(); ++i) all[i]->dying_ = true;
    };
    CollectDying(root);

    // OnDisable for the whole tree, then OnDestroy. Objects that those scripts make or move under
    // the tree go with it, in further rounds; the last round calls no scripts, so a script that
    // always makes another cannot keep the tree alive.
    Scratch<Behaviour*> behaviours;
    size_t from = 0;
    for (int round = 0; from < all.size(); ++round) {
        size_t to = all.size();
        bool scripts = callScripts && round < kMaxTeardownRounds;
        if (callScripts && round == kMaxTeardownRounds)
            Log::ErrorF("Objects kept being made under '{}' while it was destroyed; the last ones went without OnDestroy.",
                        root.name);
        if (scripts) {
            for (size_t i = from; i < to; ++i) {
                GameObject* g = all[i];
                bool wasActive = g->activeInHierarchy();
                CollectBehaviours(*g, *behaviours);
                for (Behaviour* b : *behaviours) {
                    if (b->IsDestroyed() || b->destroying_) continue;
                    if (wasActive) DisableBehaviour(b);
                    StopRoutinesOf(b);
                }
            }
            for (size_t i = from; i < to; ++i) {
                CollectBehaviours(*all[i], *behaviours);
                for (Behaviour* b : *behaviours)
                    if (b->awoken_ && !b->IsDestroyed() && !b->destroying_) CallSafely(b, &Behaviour::OnDestroy, "OnDestroy");
            }
        }
        from = to;
        for (size_t i = 0; i < to; ++i)
            for (auto* c : all[i]->transform_->children_)
                if (!c->gameObject().dying_) CollectDying(c->gameObject());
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
            if (auto* b = dynamic_cast<Behaviour*>(c)) RemoveFromFrameLists(b);
            c->MarkDead();
        }
        g->MarkDead();
        g->activeInHierarchy_ = false;
    }
    for (auto* g : all)
        for (auto* c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
    // The object frees its components with itself, once nothing pins it.
    for (auto* g : all) {
        g->transform_->parent_ = nullptr;
        g->transform_->children_.clear();
        g->scene_ = nullptr;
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

// ---- routines ----

RoutineHandle Engine::StartRoutine(Behaviour* host, Routine routine) {
    if (IsNull(host)) {
        Log::Error("A routine could not be started: its host has been destroyed.");
        return {};
    }
    if (!routine.Valid()) return {};
    if (host->destroying_ || host->gameObject().dying_) {
        // A routine stops with its host; one started now would outlive it.
        Log::ErrorF("Coroutine couldn't be started because '{}' is being destroyed.", host->GetName());
        return {};
    }
    if (!host->gameObject().activeInHierarchy()) {
        Log::ErrorF("Coroutine couldn't be started because the game object '{}' is inactive!", host->GetName());
        return {};
    }
    return routines_.Start(host, std::move(routine));
}

// ---- scenes ----

Scene* Engine::SceneForNewObject(Transform* parent) {
    if (parent && parent->gameObject().scene()) return parent->gameObject().scene();
    if (buildTarget_) return buildTarget_;
    if (!activeScene_) activeScene_ = AddScene("Untitled", true);
    return activeScene_;
}

std::unique_ptr<Scene> Engine::MakeScene(const std::string& name, bool loaded) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->handle_ = nextSceneHandle_++;
    s->loaded_ = loaded;
    return s;
}

Scene* Engine::AddScene(const std::string& name, bool loaded) {
    scenes_.push_back(MakeScene(name, loaded));
    return scenes_.back().get();
}

void Engine::ActivateFirstLoaded() {
    activeScene_ = nullptr;
    for (auto& s : scenes_)
        if (s->loaded_) {
            activeScene_ = s.get();
            break;
        }
}

void Engine::CloseForUnload(const std::vector<Scene*>& going) {
    CloseScenes(going);
    for (auto* s : going) s->loaded_ = false;
}

void Engine::DropUnloaded(const std::vector<Scene*>& gone) {
    for (auto* s : gone) SceneManager::sceneUnloaded.Invoke(s);
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](auto& p) { return std::find(gone.begin(), gone.end(), p.get()) != gone.end(); }),
                  scenes_.end());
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
    go.WalkTree(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = scene;
        return false;
    });
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(sceneBuilders_.size());
    for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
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

void Engine::CloseScenes(const std::vector<Scene*>& closing) {
    for (auto* s : closing) s->unloading_ = true;
    // Objects that OnDestroy makes meanwhile land in the active scene, one of these while it
    // closes, and go in a further round; the last rounds call no scripts.
    for (int round = 0; AnyRoots(closing); ++round) {
        if (round == 1)
            for (auto* s : closing)
                if (!s->roots_.empty())
                    Log::WarningF("Objects made in OnDestroy while the scene '{}' was closing were destroyed with it.",
                                  s->name_);
        bool scripts = round < kMaxTeardownRounds;
        for (auto* s : closing) {
            auto roots = s->roots_;
            for (auto* r : roots) DestroyGameObjectTree(*r, scripts);
        }
    }
}

bool Engine::ProcessSceneRequest(SceneRequest& req) {
    if (req.unload) {
        UnloadRequested(req);
        FinishSceneOperation(req);
        return true;
    }
    if (!LoadRequested(req)) return false;
    FinishSceneOperation(req);
    return true;
}

void Engine::FinishSceneOperation(SceneRequest& req) {
    auto state = req.op.state();
    state->progress = 1;
    state->done = true;
    auto callbacks = std::move(state->completed);
    state->completed.clear();
    for (auto& f : callbacks) Guard("a scene operation callback", req.name, f);
}

void Engine::UnloadRequested(const SceneRequest& req) {
    Scene* scene = nullptr;
    for (auto& s : scenes_)
        if (s->name_ == req.name && s->loaded_ && !s->unloading_) scene = s.get();
    if (!scene) return;
    CloseForUnload({scene});
    // Objects made by the unload listeners land in a scene that stays.
    if (activeScene_ == scene) ActivateFirstLoaded();
    DropUnloaded({scene});
    if (!activeScene_) ActivateFirstLoaded();
}

bool Engine::LoadRequested(SceneRequest& req) {
    auto state = req.op.state();
    // The first scene phase loads (progress 0.9, where a held load waits); activation comes at
    // the next one, so a load spans a frame and reports its progress on the way.
    if (!req.sync && state->progress < 0.9f) {
        state->progress = 0.9f;
        return false;
    }
    if (!state->allowActivation) return false;

    std::vector<Scene*> old;
    if (req.mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) old.push_back(s.get());
        CloseForUnload(old);
    }

    Scene* s = AddScene(req.name, false);
    if (req.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = s;
    // The new scene is already the active one, so objects made by the unload listeners land in
    // it rather than in a scene that is going.
    if (!old.empty()) DropUnloaded(old);

    BuildScene(*s, req.name);
    SceneManager::sceneLoaded.Invoke(s, req.mode);
    return true;
}

void Engine::BuildScene(Scene& s, const std::string& name) {
    Scene* prevTarget = buildTarget_;
    BeginBuild();
    buildTarget_ = &s;
    Guard("the scene builder", name, [&] { sceneBuilders_[name](s); });
    buildTarget_ = prevTarget;
    s.loaded_ = true;
    EndBuild();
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
    ForEachAwakeBehaviour(*this, [&](Behaviour* b) { Guard("OnApplicationPause", b, [&] { b->OnApplicationPause(paused); }); });
}

void Engine::SendQuit() {
    ForEachAwakeBehaviour(*this, [&](Behaviour* b) { Guard("OnApplicationQuit", b, [&] { b->OnApplicationQuit(); }); });
}

}  // namespace engine
