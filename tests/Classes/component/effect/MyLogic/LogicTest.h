#pragma once

#include <gmock/gmock.h>

#include "engine/armature/Armature.h"
#include "framework/tools/ToolManager.h"
#include "tests/support/EngineTest.h"

/// A station in small: a layer with the tool manager, a model, and a row of invisible tools.
class LogicTest : public EngineTest {
protected:
    using Reports = std::vector<std::string>;

    explicit LogicTest(engine::Size frame = {640, 960});

    /// Shows a model of these bones, given as in an armature file, at (320, 480) of the design
    /// area.
    void showModel(const std::string& bones);
    /// The data's model is filled in. "brush.png" is a square of 20 points.
    Tool* addTool(const std::string& logic, ToolBean data);
    template <class Logic>
    Logic& logicOf(Tool* tool) {
        return dynamic_cast<Logic&>(*tool->getLogic());
    }

    /// Takes the tool and begins its use at a point; the finger stays down.
    void beginUse(Tool* tool, engine::Vec2 point);
    /// That many moves, to and fro between the point and two points to its right.
    void rub(engine::Vec2 point, int moves);
    /// A whole touch: one move of 20 points to the right.
    void stroke(Tool* tool, engine::Vec2 from);

    int opacityOf(const std::string& bone) const { return model->getDisplay(bone)->getOpacity(); }
    /// The events since the last call, each as "done cheek".
    Reports takeReports() { return std::exchange(reports_, {}); }

    engine::Node* layer;
    engine::Armature* model = nullptr;

private:
    Reports reports_;
    std::vector<engine::Subscription> subscriptions_;
    int toolCount_ = 0;
};
