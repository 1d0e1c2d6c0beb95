#include "content/screens/ScreensContent.h"

namespace content {

void AddChapterMachinery(GamePlayParts&) {}

}  // namespace content
