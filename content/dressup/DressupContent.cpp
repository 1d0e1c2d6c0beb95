#include "content/dressup/DressupContent.h"

namespace content {

void RegisterDressup() {}

}  // namespace content
