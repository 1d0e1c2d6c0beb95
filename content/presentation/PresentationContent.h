#pragma once

namespace content {

// The presentation helpers' assets, templates and sample scenes: the particle catalog and its
// templates, the tutorial's settings and canvas, and the tutorial and drawing demos.
void RegisterPresentation();

// Their parts, for tests that want only one.
void RegisterParticles();
void RegisterTutorial();
void RegisterPresentationDemos();

// Names content gives.
inline constexpr const char* kParticleCatalog = "Particle catalog";
inline constexpr const char* kTutorialDemoScenes[] = {"TutorialDemo1", "TutorialDemo2", "TutorialDemo3",
                                                      "TutorialDemo4", "TutorialDemo5"};
inline constexpr const char* kDrawDemoScene = "DrawDemo";

}  // namespace content
