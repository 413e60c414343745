#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Track.h"
#include "engine/scene/Node.h"

namespace engine {

/// Plays the named animations of a layout, one at a time; see docs/formats/layout.md.
class Timeline : public Object {
public:
    /// The keys of one node.
    struct Channel {
        Weak<Node> node;
        Track<Vec2> offset;
        Track<Vec2> scale;
        Track<float> rotation;
        Track<float> opacity;
        Track<bool> visible;
    };

    struct Clip {
        std::string name;
        float duration = 0;
        std::vector<Channel> channels;
    };

    /// The timeline advances while `host` is running.
    explicit Timeline(Node& host, std::vector<Clip> clips = {});

    /// Plays a clip from its start. An unknown name plays a clip of no length, so that whoever
    /// waits for the last frame is never left waiting.
    void play(const std::string& name, bool loop = false);
    /// Plays the first clip.
    void playFromStart(bool loop = false);
    /// Stops, and shows the first frame of the first clip.
    void pauseAtStart();
    /// Shows the first frame of a clip without playing it.
    void showStartOf(const std::string& name);
    bool isPlaying() const { return playing_ != nullptr; }
    /// Runs whenever a clip reaches its end, but not when it is interrupted. It may replace itself.
    void setLastFrameCallback(std::function<void()> callback) {
        onLastFrame_ = std::move(callback);
    }

    bool isTicking() const override { return host_ && host_->isRunning(); }

private:
    const Clip& clipNamed(const std::string& name) const;
    const Clip& firstClip() const;
    void start(const Clip& clip, bool loop);
    void stop();
    void advance(float seconds);
    void show(const Clip& clip, float time);
    void show(const Channel& channel, float time);

    Weak<Node> host_;
    const std::vector<Clip> clips_;
    /// How far each node stands from its place at present.
    std::map<const Node*, Vec2> offsets_;
    std::function<void()> onLastFrame_;
    const Clip* playing_ = nullptr;
    double time_ = 0;
    bool looping_ = false;
};

}  // namespace engine
