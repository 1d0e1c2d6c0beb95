#pragma once
#include <string>

#include "engine/core/Resources.h"

// The address of the policy page, a setting of the build; both the terms and the policy buttons
// of the settings popup open it.
class PolicyLinks : public engine::Asset {
public:
    static constexpr const char* AssetName = "Policy links";

    std::string policyUrl;
};
