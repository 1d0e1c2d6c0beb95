#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// Skeletal animation: bones that carry sprites, keyframed in a small JSON format of our own
// (content/fx/<name>.json):
//   { "bones": [ {"name": "root"}, {"name": "hand", "parent": "root", "x": 0, "y": 0,
//                 "rotation": 0, "scaleX": 1, "scaleY": 1, "sprite": "tutorial_hand"} ],
//     "skins": { "default": {"hand": "tutorial_hand"} },
//     "animations": { "tap": { "duration": 0.6, "bones": { "hand": {
//         "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": -0.2, "curve": "stepped"} ],
//         "rotate": [ {"time": 0, "angle": 0} ], "scale": [ {"time": 0, "x": 1, "y": 1} ] } } } } }
// Positions are in world units relative to the parent bone; a key's curve shapes the segment
// that starts at it ("linear" by default, or "stepped").

struct SkeletonKey {
    float time = 0;
    float x = 0, y = 0;
    bool stepped = false;
};

struct SkeletonBoneTimeline {
    int bone = -1;
    std::vector<SkeletonKey> translate, rotate, scale;
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0;  // seconds; a clip plays at least a millisecond long
    std::vector<SkeletonBoneTimeline> timelines;
};

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    std::string attachment;  // the setup pose's sprite name; empty draws nothing
};

class SkeletonData {
public:
    std::string name;
    std::vector<SkeletonBoneData> bones;
    std::map<std::string, std::map<std::string, std::string>> skins;  // skin -> bone -> sprite
    std::vector<SkeletonAnimationClip> animations;

    // From content/fx/<name>.json, cached; null with an error logged when missing or malformed.
    static std::shared_ptr<SkeletonData> Load(const std::string& name);
    // From JSON text; null with an error when malformed.
    static std::shared_ptr<SkeletonData> Parse(const std::string& json, const std::string& name);
    const SkeletonAnimationClip* FindAnimation(const std::string& animName) const;
    int FindBone(const std::string& boneName) const;
};

// A posed instance of skeleton data.
class Skeleton {
public:
    struct BonePose {
        Vector2 position;
        float rotation = 0;
        Vector2 scale{1, 1};
        std::string attachment;
    };
    explicit Skeleton(std::shared_ptr<SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    std::shared_ptr<SkeletonData> dataPtr() const { return data_; }
    std::vector<BonePose>& bones() { return pose_; }
    const std::vector<BonePose>& bones() const { return pose_; }
    const std::string& skinName() const { return skin_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // False, with an error, when the data has no such skin.
    bool SetSkin(const std::string& skinName);

private:
    std::shared_ptr<SkeletonData> data_;
    std::vector<BonePose> pose_;
    std::string skin_;
};

struct TrackEntry {
    const SkeletonAnimationClip* animation = nullptr;
    std::string animationName;
    bool loop = false;
    float trackTime = 0;
    float timeScale = 1;
    int completions = 0;
};

// Plays clips on tracks (track 0 is what the game uses) and poses a skeleton from them.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}
    float timeScale = 1;

    // Replaces the track's clip (End for the old one, Start for the new); null with an error when
    // the clip is not in the data.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int track);
    void ClearTracks();
    void ClearTrack(int track);
    // Advances every track; raises Complete for each pass over a clip's end, at most 8 times a
    // track per update.
    void Update(float dt);
    void Apply(Skeleton& skeleton) const;

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Complete;
    Event<TrackEntry*> End;

private:
    std::shared_ptr<SkeletonData> data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

// Shared by the world and the UI skeleton renderers: owns the skeleton and its state, steps them
// once a frame on game time and poses one child object per bone.
class SkeletonRendererBase : public Behaviour {
public:
    std::string skeletonDataName;
    std::string initialSkinName = "default";
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    Skeleton* skeleton() { return skeleton_.get(); }
    AnimationState* animationState() { return state_.get(); }
    bool valid() const { return skeleton_ != nullptr; }
    // Builds the skeleton now if it has not been built (Awake does it otherwise).
    void Initialize();
    // Poses the bone objects from the skeleton at once.
    void Refresh();
    // The object that stands for a bone.
    GameObject* BoneObject(int bone) const;

protected:
    void Awake() override;
    void Update() override;
    virtual GameObject& CreateBone(const std::string& name, Transform* parent);
    virtual void MakeBoneVisual(GameObject& bone) = 0;
    virtual void SetBoneSprite(GameObject& bone, const std::string& sprite) = 0;
    virtual void PlaceBone(GameObject& bone, Vector2 position, float rotation, Vector2 scale);

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Ref<GameObject>> boneObjects_;
    std::vector<std::string> shownAttachment_;
};

}  // namespace engine
