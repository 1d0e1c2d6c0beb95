#include "game/presentation/ParSystemCallMaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/DDOL.h"
#include "game/foundation/DelayCallMaster.h"
#include "game/foundation/LoadSceneManager.h"

namespace Okv::Effect {

// ---- ParticleObj ----

engine::ParticleSystem* ParticleObj::Par() {
    if (!par) {
        par = GetComponent<engine::ParticleSystem>();
        if (par) par->main.stopAction = engine::ParticleSystemStopAction::Callback;
    }
    return par.get();
}

void ParticleObj::OnParticleSystemStopped() {
    if (OnStop) OnStop.SafeInvoke();
}

// ---- ParticleHolder ----

ParticleHolder::ParticleHolder(engine::Prefab* sample_, engine::Transform* spawner, bool keep)
    : sample(sample_), pool(sample_, spawner), keepOnLoadScene(keep) {}

ParticleObj* ParticleHolder::Play(engine::Transform* parent, engine::Vector3 vector3) {
    engine::GameObject* obj = pool.GetObjInPool();
    if (!obj) return nullptr;
    auto* parObj = obj->GetComponent<ParticleObj>();
    if (!parObj) {
        parObj = &obj->AddComponent<ParticleObj>();
        parObj->Sample = sample.get();
    }
    parObj->Able(true);
    obj->SetActive(true);
    obj->transform().SetParent(parent);
    obj->transform().localPosition(vector3);

    // The holder may be purged while the copy is out; the copy then finds no pool to go back to.
    std::weak_ptr<ParticleHolder> self = weak_from_this();
    engine::Ref<ParticleObj> copy = parObj;
    auto start = [copy, self] {
        if (!copy) return;
        if (auto* ps = copy->Par()) ps->Play();
        else engine::Log::ErrorF("The particle copy {} has no particle system.", copy->gameObject().name);
        copy->OnStop = engine::Action(copy.get(), [copy, self] {
            if (!copy) return;
            if (auto holder = self.lock()) {
                holder->Return(copy.get());
            } else if (copy->Able()) {
                copy->Able(false);
                engine::Object::Destroy(&copy->gameObject());
            }
        });
    };
    auto& root = Okv::Common::DDOL::Instance();
    root.StartCoroutine(Okv::Common::DelayCallMaster::WaitForEndOfFrame(engine::Action(parObj, start)));
    return parObj;
}

void ParticleHolder::Return(ParticleObj* parObj) {
    if (engine::IsNull(parObj) || !parObj->Able()) return;
    parObj->Able(false);
    parObj->gameObject().SetActive(false);
    pool.RemoveObj(&parObj->gameObject());
}

// ---- ParSystemCallMaster ----

ParSystemCallMaster& ParSystemCallMaster::Instance() {
    if (!instance) Setup();
    return *instance;
}

void ParSystemCallMaster::Setup() {
    if (instance) return;
    auto& root = Okv::Common::DDOL::Instance();
    auto& go = engine::GameObject::Create("Particle trans", &root.transform());
    instance = &go.AddComponent<ParSystemCallMaster>();
    Okv::Common::LoadSceneManager::BeforeExitScene.Add(engine::Delegate(instance.get(), &ParSystemCallMaster::OnBeforeExitScene));
}

std::shared_ptr<ParticleHolder> ParSystemCallMaster::FindHolder(const engine::Prefab* sample) const {
    for (auto& h : parHolders)
        if (h->sample.raw() == sample) return h;
    return nullptr;
}

ParticleObj* ParSystemCallMaster::PlayParticle(engine::Transform* parent, engine::Vector3 vector3, engine::Prefab* T,
                                               bool keepHolderOnLoadScene) {
    if (engine::IsNull(T)) {
        engine::Log::Error("ParSystemCallMaster.PlayParticle has no particle template.");
        return nullptr;
    }
    auto holder = FindHolder(T);
    if (!holder) {
        holder = std::make_shared<ParticleHolder>(T, &transform(), keepHolderOnLoadScene);
        parHolders.push_back(holder);
    }
    return holder->Play(parent, vector3);
}

void ParSystemCallMaster::StopParticle(ParticleObj* parObj) {
    if (engine::IsNull(parObj)) return;
    auto holder = FindHolder(parObj->Sample.raw());
    if (!holder || !parObj->Able()) return;
    if (auto* ps = parObj->Par()) ps->Stop();
}

void ParSystemCallMaster::OnBeforeExitScene() {
    for (auto& h : parHolders)
        if (!h->keepOnLoadScene) h->pool.DestroyListAvailable();
    std::erase_if(parHolders, [](const auto& h) { return !h->keepOnLoadScene; });
}

void ParSystemCallMaster::OnDestroy() {
    Okv::Common::LoadSceneManager::BeforeExitScene.Remove(engine::Delegate(this, &ParSystemCallMaster::OnBeforeExitScene));
}

}  // namespace Okv::Effect
