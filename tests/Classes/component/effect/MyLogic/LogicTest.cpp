/*
 * Sets up the small station on which the logic tests play: a layer, the tool manager, a few plain
 * pictures and a record of the logic events. A test shows its model first and then adds tools,
 * since addTool() hands the current model to any tool whose data names none.
 */
#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

#include "framework/services/TQVisibleRect.h"

using namespace engine;

LogicTest::LogicTest(Size frame) : EngineTest(frame) {
    TQVisibleRect::setupVisibleRect(640, 960);
    layer = show(Node::create());
    ToolManager::getInstance()->registerManager(layer, 5);
    writePicture("tool.png", 40, 40, {});
    writePicture("brush.png", 20, 20, kRed);
    writePicture("red.png", 100, 100, kRed);
    writePicture("blue.png", 100, 100, kBlue);
    writeFile("sparkle.plist",
              "<plist><dict><key>texture</key><string>tool.png</string></dict></plist>");
    for (const std::string phase : {"begin", "move", "done", "click"}) {
        subscriptions_.push_back(
            subscribeToLogicEvent("logic_" + phase, [this, phase](const LogicData& report) {
                EXPECT_NE(report.tool, nullptr);
                reports_.push_back(phase + " " + report.boneName);
            }));
    }
}

void LogicTest::showModel(const std::string& bones) {
    writeFile("model.ExportJson", R"({"name": "model", "bones": [)" + bones + "]}");
    model = Armature::load("model.ExportJson", "model");
    model->setPosition(TQVisibleRect::getPosition(320, 480));
    layer->addChild(model, -2);
}

Tool* LogicTest::addTool(const std::string& logic, ToolBean data) {
    Tool* tool = Tool::create("tool.png", "tool.png", "tool.png");
    // Twelve places at x 50 to 600, 10 points apart for tools 40 wide; a thirteenth would lie on
    // the first.
    tool->setPosition({50.0f * (1 + toolCount_++ % 12), 50});
    layer->addChild(tool);
    tool->setLogicCode(ToolManager::getInstance()->addLogic(logic));
    if (!data.node) data.node = model;
    // Follows the logic code and the default model, as the data is meant for that logic and must
    // name its model by then.
    tool->setLogicData(data);
    ToolManager::getInstance()->registerTool(tool);
    return tool;
}

void LogicTest::beginUse(Tool* tool, Vec2 point) {
    press(tool->getWorldBox().centre());
    moveTo(point);
}

void LogicTest::rub(Vec2 point, int moves) {
    // The offset alternates between 2 and 1, so that each move changes the position.
    for (int move = 0; move < moves; ++move) moveTo(point + Vec2{move % 2 ? 1.0f : 2.0f, 0});
}

void LogicTest::stroke(Tool* tool, Vec2 from) {
    beginUse(tool, from);
    moveTo(from + Vec2{20, 0});
    release();
}
