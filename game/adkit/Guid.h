#pragma once
#include <string>

namespace Tolvo::Ad {

// A random (version 4) GUID in its 36-character hyphenated lower-case form. Drawn from its own
// generator seeded by the system, so a seeded game generator never repeats the ids of another run.
std::string NewGuid();

}  // namespace Tolvo::Ad

namespace Tolvo::Ad {

// A random id of this installation, made on first use and kept in the key-value store; it stands
// in for a device identifier, which the demos never read.
std::string InstallId();

}  // namespace Tolvo::Ad
