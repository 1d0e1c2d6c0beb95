#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/foundation/BaseReference.h"
#include "game/tracking/TRemoteConfig.h"

namespace Tolvo::CustomFirebase {

// Registers the remote values' defaults, fetches, writes the fetched values into their shared
// variables and then raises `configDone`, whatever the fetch gave.
class FirebaseRemoteConfigManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<BooleanRemoteConfig>> booleanRemoteConfigs;
    std::vector<engine::Ref<FloatRemoteConfig>> floatRemoteConfigs;
    std::vector<engine::Ref<IntRemoteConfig>> intRemoteConfigs;
    std::vector<engine::Ref<StringRemoteConfig>> stringRemoteConfigs;
    Tolvo::SOArchitecture::BoolReference configDone;  // set in content

    void Init();
    void FetchComplete(const engine::Task<>& fetchTask);
    void ApplyData();

private:
    engine::Task<> ConfigureAndFetch(std::map<std::string, services::DefaultValue> defaults);
    engine::Task<> LogActivation(engine::Task<bool> activation, std::string fetchTime);
};

}  // namespace Tolvo::CustomFirebase
