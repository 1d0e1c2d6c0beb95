#pragma once
#include <string>
#include <typeinfo>

namespace Okv::Common {

// The short name of a type, without namespaces or template arguments ("AdsManager" for
// Tolvo::Ad::AdsManager): the name that auto-created singleton objects and warnings carry.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace Okv::Common
