#include "game/foundation/AnimLoadSceneBase.h"

#include "engine/core/GameObject.h"

namespace Okv::Common {

void AnimLoadSceneBase::BeforeLoad(const std::string&, engine::Action onComplete) { onComplete.SafeInvoke(); }

void AnimLoadSceneBase::UpdateLoad(float) {}

void AnimLoadSceneBase::SetupDefault() { gameObject().SetActive(false); }

}  // namespace Okv::Common
