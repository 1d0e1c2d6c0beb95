#include "game/foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Okv::Common {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cut template arguments first, so their own "::" do not count.
    if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
    if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
    return full;
}

}  // namespace Okv::Common
