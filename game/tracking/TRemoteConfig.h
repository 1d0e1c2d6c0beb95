#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/foundation/BaseReference.h"
#include "services/remote_config/RemoteConfig.h"

namespace Tolvo::CustomFirebase {

// One remote value, written into one shared variable. The key, the default and the variable are
// scene data.
template <class TBase, class TVariable, class TReference>
class TRemoteConfig : public engine::MonoBehaviour {
public:
    std::string remoteKey;
    TBase defaultValue{};
    TReference _reference;

    // The service's value for the key; its default when it holds no remote one.
    services::ConfigValue GetConfigValue() const { return services::RemoteConfig::DefaultInstance().GetValue(remoteKey); }

    void ApplyData() {
        TBase value = ConvertValue(GetConfigValue());
        _reference.Value(value);
        engine::Log::Info("Applied Remote config " + remoteKey + " with data " + engine::ToText(value));
    }

    const std::string& GetRemoteKey() const { return remoteKey; }
    const TBase& GetDefaultValue() const { return defaultValue; }

protected:
    virtual TBase ConvertValue(const services::ConfigValue& configValue) = 0;
};

class BooleanRemoteConfig
    : public TRemoteConfig<bool, Tolvo::SOArchitecture::BoolVariable, Tolvo::SOArchitecture::BoolReference> {
protected:
    bool ConvertValue(const services::ConfigValue& configValue) override;
};

class FloatRemoteConfig
    : public TRemoteConfig<float, Tolvo::SOArchitecture::FloatVariable, Tolvo::SOArchitecture::FloatReference> {
protected:
    float ConvertValue(const services::ConfigValue& configValue) override;
};

class IntRemoteConfig
    : public TRemoteConfig<int, Tolvo::SOArchitecture::IntVariable, Tolvo::SOArchitecture::IntReference> {
protected:
    int ConvertValue(const services::ConfigValue& configValue) override;
};

class StringRemoteConfig : public TRemoteConfig<std::string, Tolvo::SOArchitecture::StringVariable,
                                                Tolvo::SOArchitecture::StringReference> {
protected:
    std::string ConvertValue(const services::ConfigValue& configValue) override;
};

}  // namespace Tolvo::CustomFirebase
