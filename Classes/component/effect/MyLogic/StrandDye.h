#pragma once

#include <map>

#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/OperateLogic_rect.h"

/// The highlight brush for hair in sections. Each strand "tiaoran_1" to "tiaoran_5" gets a canvas
/// and a picture of its own, and every stroke paints on all of them. It has no particles.
class MyLogic_7_e : public OperateLogic_rect {
public:
    RUNTIME_CLASS(MyLogic_7_e);

    /// What a strand's canvas shows until a colour is chosen, strands counted from 1.
    static std::string startPicture(int strand);

    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 /*point*/) override {}
    void touchClick(engine::Vec2 point) override;

    /// A number alone doesn't say which strand is meant, so this does nothing.
    virtual void updateIndex(long /*index*/) {}
    /// From now on, strokes reveal this picture on the strand.
    virtual void updateIndex(const std::string& path, const std::string& strand);
    using OperateLogic::clearResults;
    /// Fades one strand's painting away.
    virtual void clearResults(const std::string& strand);

private:
    void setUpStrand(engine::Bone& bone);
    ScribbleArmatureNode* findCanvas(const std::string& strand) const;

    /// By the full name of the bone.
    std::map<std::string, engine::Weak<ScribbleArmatureNode>> canvases_;
    /// By "tiaoran_" and the strand's number.
    std::map<std::string, std::string> pictures_;
};
