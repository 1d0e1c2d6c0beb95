#pragma once
#include <string>

#include "engine/core/Resources.h"

// The addresses the settings popup opens, a setting of the build. Without its own terms address
// the terms button opens the policy page.
class PolicyLinks : public engine::Asset {
public:
    static constexpr const char* AssetName = "Policy links";

    std::string policyUrl;
    std::string termsUrl;

    const std::string& TermsUrl() const { return termsUrl.empty() ? policyUrl : termsUrl; }
};
