#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The shared variables the analytics package writes and start-up reads: the eight remote values
// (each named after its remote key), "configDone" and "chapterDuration". None is saved.
void RegisterAnalytics();

// The persistent "FirebaseManager" with its tracking and remote-configuration children. It moves
// itself to the scene root when it wakes.
engine::GameObject& AddAnalytics(engine::Transform* parent);

}  // namespace content
