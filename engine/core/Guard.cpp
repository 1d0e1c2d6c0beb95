#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

std::string TypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    return s;
}

}  // namespace

void LogBoundaryException(const char* what, const Object* owner, std::string_view ownerName, const char* message) {
    if (owner)
        Log::ErrorF("Exception in {} of '{}' ({}): {}", what, owner->GetName(), TypeName(typeid(*owner)), message);
    else if (!ownerName.empty())
        Log::ErrorF("Exception in {} of '{}': {}", what, ownerName, message);
    else
        Log::ErrorF("Exception in {}: {}", what, message);
}

void LogBoundaryException(const char* what, const Object* owner, std::string_view ownerName, std::exception_ptr error) {
    std::string message = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    LogBoundaryException(what, owner, ownerName, message.c_str());
}

}  // namespace engine
