#pragma once

#include <map>

#include "framework/tools/OperateLogic.h"

namespace engine {
class Bone;
}

/// What `isInRect` answers for a point over no part.
inline constexpr const char* kNoRect = "no_rect";

/// A logic that knows where the model's parts lay when its data was set: those are the bones whose
/// names hold the data's `boneName`.
class OperateLogic_rect : public OperateLogic {
public:
    RUNTIME_CLASS(OperateLogic_rect);

    void dataRefresh() override;
    /// The first part, in the order of their names, that holds the point.
    std::string isInRect(engine::Vec2 point) const;

protected:
    /// The model's bones that have a display and whose names hold the fragment.
    std::vector<engine::Bone*> findParts(const std::string& fragment) const;
    /// Enters the world rectangle of the bone's display, if it has one. A part keeps its first.
    void addPart(const engine::Bone& bone);
    /// Posts the event for the part that holds the point, if there is one.
    void reportPartAt(const std::string& event, engine::Vec2 point) const;
    /// Hides the part that holds the point, if there is one, and reports it as done.
    void hidePartAt(engine::Vec2 point);

    /// By bone name.
    std::map<std::string, engine::Rect> partRects_;
};
