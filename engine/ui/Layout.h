#pragma once

#include <string>

#include "engine/ui/Panel.h"
#include "engine/ui/Timeline.h"

namespace engine {

/// The root of a tree of nodes read from a file, with the timeline that animates it; see
/// docs/formats/layout.md.
class Layout : public Panel {
public:
    /// Null, with the file reported, when it is missing or damaged.
    static Layout* load(const std::string& file);
    /// Reads the nodes only, as for a ".json" widget tree: the timeline has no clips.
    static Layout* loadWidgetTree(const std::string& file);
    /// Starts decoding the pictures that the file's nodes show, before it is loaded. A missing
    /// file is left for `load` to report.
    static void preparePictures(const std::string& file);

    /// Never null. It runs whenever the layout does.
    Timeline* getTimeline() const { return timeline_; }

private:
    static Layout* read(const std::string& file, bool withTimelines);

    Ref<Timeline> timeline_ = make<Timeline>(*this);
};

}  // namespace engine
