#pragma once

#include "framework/layers/SpaLayer.h"
#include "framework/tools/ToolManager.h"
#include "tests/support/EngineTest.h"

/// A station on a real tool strip that notes what its hooks hear.
class NotingStation : public SpaLayer {
public:
    bool init(const std::string& table, std::vector<std::string>* notes);
    ToolPageControl& strip() const { return *toolStrip_; }

    bool refuses = false;
    std::function<void()> onToolBegin;

private:
    using SpaLayer::init;

    void initModel() override {}
    void replaceModel() override {}
    void preHideModel() override {}
    bool touchTool(Tool*) override { return !refuses; }
    void toolCanNotUse(Tool*) override { notes_->push_back("hook refused"); }
    void toolBegin(Tool*) override;
    void toolMove(Tool*) override { notes_->push_back("hook move"); }
    void toolEnd(Tool*) override { notes_->push_back("hook end"); }
    void pageChange(int page) override;

    std::vector<std::string>* notes_ = nullptr;
};

/// Opens such a station. Its tools are 80 by 100, red at rest and green in use, and stand at
/// y = 116; a lone tool's middle is at `kOnTool`.
class ToolTest : public EngineTest {
protected:
    static constexpr engine::Vec2 kOnTool{320, 166};
    static constexpr const char* kHeader =
        "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,"
        "clickEffect,logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,"
        "actionPoint,targetPath,brushPath\n";

    /// A row of the table.
    struct Row {
        int page = 1;
        /// Default, before, using, after and click, with commas.
        std::string effects = "DefaultShadow_8,none,UsingShadow_8_e,AfterShadow_8,ClickShadow_1_1";
        std::string logic = "OperateLogic";
        std::string select = "blank.png";
    };

    explicit ToolTest(engine::Size frame = {640, 960});

    /// In a new scene, in place of the running one.
    void open(const std::vector<Row>& rows);
    void openTable(const std::string& table);
    Tool& tool(int page = 1, int index = 1) const { return *station->strip().getTool(page, index); }
    /// Where the finger would hold the tool's use sprite, in the world.
    static engine::Vec2 placeOf(const Tool& tool);
    /// Whether the tool is home, unlocked and silent, with no finger on it.
    static testing::AssertionResult isAtRest(const Tool& tool);
    static ToolManager& manager() { return *ToolManager::getInstance(); }
    /// What has been noted since the last call.
    static std::vector<std::string> takeNotes() { return std::exchange(notes, {}); }

public:
    static inline std::vector<std::string> notes;
    engine::Weak<NotingStation> station;
};
