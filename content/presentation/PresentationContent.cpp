#include "content/presentation/PresentationContent.h"

namespace content {

void RegisterPresentation() {
    RegisterParticles();
    RegisterTutorial();
    RegisterPresentationDemos();
}

}  // namespace content
