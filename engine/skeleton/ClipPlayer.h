#pragma once

#include <deque>
#include <map>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

/// Plays a skeleton's clips on numbered tracks, each with a queue. Where two tracks have keys for
/// the same thing, the higher wins. A clip that doesn't loop holds its last pose.
class ClipPlayer {
public:
    explicit ClipPlayer(const SkeletonData& data);

    /// Starts the clip now, and empties the track's queue.
    void set(int track, const SkeletonClip& clip, bool loops);
    /// Starts the clip `delay` seconds after the one before it has ended. A loop never ends, so it
    /// gives way at once; followed by itself, it simply goes on.
    void queue(int track, const SkeletonClip& clip, bool loops, float delay);
    const SkeletonClip* getClip(int track) const;

    void advance(float seconds);
    const SkeletonPose& getPose() const { return pose_; }

private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loops = false;
        float delay = 0;
    };
    struct Lane {
        Entry current;
        float time = 0;
        std::deque<Entry> queue;
    };

    void start(Lane& lane, const Entry& entry);
    void advance(Lane& lane, float seconds);
    void beginFade();

    SkeletonPose rest_;
    SkeletonPose pose_;
    std::map<int, Lane> lanes_;
    /// What was showing at the last change of clip.
    SkeletonPose fadeFrom_;
    float fadeLeft_ = 0;
};

}  // namespace engine
