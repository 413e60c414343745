/*
 * Reads a JSON file into a tree of nodes and, for a full load, into the clips that animate them.
 * The nodes come first, because a clip finds its targets by name in the finished tree. A read that
 * doesn't complete yields null, never a half-built layout.
 */
#include "engine/ui/Layout.h"

#include "engine/animation/TrackReader.h"
#include "engine/scene/Director.h"
#include "engine/ui/NodeReader.h"

namespace engine {
namespace {

Timeline::Channel readChannel(const Json& json, Node& node) {
    return {
        .node = &node,
        .offset = readTrack<Vec2>(memberOf(json, "offset")),
        .scale = readTrack<Vec2>(memberOf(json, "scale")),
        .rotation = readTrack<float>(memberOf(json, "rotation")),
        .opacity = readTrack<float>(memberOf(json, "opacity")),
        .visible = readTrack<bool>(memberOf(json, "visible")),
    };
}

Timeline::Clip readClip(const std::string& name, const Json& json, Node& root) {
    Timeline::Clip clip{.name = name};
    for (const auto& [nodeName, keys] : memberOf(json, "nodes").items()) {
        // The root can be animated too. It is checked first, so a descendant that shares its name
        // gets no keys.
        Node* node = root.getName() == nodeName ? &root : root.findDescendant(nodeName);
        if (!node) throw std::invalid_argument("keys for an unknown node: " + nodeName);
        const auto& channel = clip.channels.emplace_back(readChannel(keys, *node));
        // The clip lasts as long as its longest track: tracks ending at 0.5 and 1.2 give 1.2.
        clip.duration = std::max({clip.duration, channel.offset.endTime(), channel.scale.endTime(),
                                  channel.rotation.endTime(), channel.opacity.endTime(),
                                  channel.visible.endTime()});
    }
    // A stated duration replaces the one found from the keys, whether longer or shorter.
    clip.duration = json.value("duration", clip.duration);
    return clip;
}

Ref<Timeline> readTimeline(const Json& json, Node& root) {
    std::vector<Timeline::Clip> clips;
    for (const auto& [name, clip] : memberOf(json, "timelines").items()) {
        clips.push_back(readClip(name, clip, root));
    }
    // The start poses are shown in the file's order, so where two clips drive the same property
    // the later one wins.
    const auto timeline = make<Timeline>(root, std::move(clips));
    // A single name iterates as a list of one.
    for (const Json& name : memberOf(json, "start")) timeline->showStartOf(name.get<std::string>());
    return timeline;
}

}  // namespace

Layout* Layout::load(const std::string& file) {
    return read(file, true);
}

Layout* Layout::loadWidgetTree(const std::string& file) {
    return read(file, false);
}

void Layout::preparePictures(const std::string& file) {
    readJsonFileQuietly(file, prepareNodePictures);
}

Layout* Layout::read(const std::string& file, bool withTimelines) {
    Layout* layout = pooled(new Layout);
    // The size is set before reading, so that placements have an area to refer to. A size in the
    // file replaces it.
    layout->setContentSize(director().getVisibleSize());
    const bool whole = readJsonFile(file, [&](const Json& json) {
        readRootNode(json, *layout);
        if (withTimelines) layout->timeline_ = readTimeline(json, *layout);
    });
    return whole ? layout : nullptr;
}

}  // namespace engine
