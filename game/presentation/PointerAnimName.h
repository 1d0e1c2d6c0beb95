#pragma once
#include "engine/core/Behaviour.h"
#include "game/presentation/AnimationSkeletonController.h"

namespace Okv::Tutorial {

// The tutorial hand's clips: pointing, holding and tapping.
class PointerAnimName : public engine::Behaviour {
public:
    Okv::Animation::SkeletonClip idle;
    Okv::Animation::SkeletonClip hold;
    Okv::Animation::SkeletonClip click;

    const Okv::Animation::SkeletonClip& Idle() const { return idle; }
    const Okv::Animation::SkeletonClip& Hold() const { return hold; }
    const Okv::Animation::SkeletonClip& Click() const { return click; }
};

}  // namespace Okv::Tutorial
