/*
 * Opens a station on a tool table in a scene of its own and records its hooks as text. `open`
 * turns rows into a table for `openTable`, which writes it, builds the station and steps once. The
 * notes list is static, and the station writes to it through a pointer.
 */
#include "tests/support/ToolTest.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

bool NotingStation::init(const std::string& table, std::vector<std::string>* notes) {
    notes_ = notes;
    initWithNoFile();
    ToolManager& manager = *ToolManager::getInstance();
    // The manager is a singleton, so it is cleared before this station registers its own layer and
    // callback.
    manager.clear(true);
    manager.clearToolfnCall();
    manager.registerManager(getContentLayer(), 49);
    manager.setToolClickCallback([this](Tool*) { notes_->push_back("hook click"); });
    loadTools(table, 200, 16)->setPosition({0, 100});
    addToUILayer(toolStrip_);
    return true;
}

// The note comes before the callback, so whatever the callback sets off is noted after it.
void NotingStation::toolBegin(Tool*) {
    notes_->push_back("hook begin");
    if (onToolBegin) onToolBegin();
}

void NotingStation::pageChange(int page) {
    notes_->push_back(format("page %d", page));
    SpaLayer::pageChange(page);
}

ToolTest::ToolTest(Size frame) : EngineTest(frame) {
    TQVisibleRect::setupVisibleRect(640, 960);
    writePicture("rest.png", 80, 100, kRed);
    writePicture("use.png", 80, 100, kGreen);
    writePicture("blank.png", 400, 400, {});
    writeSound("loop.mp3");
    writeSound("tap.mp3");
}

void ToolTest::open(const std::vector<Row>& rows) {
    std::string table = kHeader;
    for (const Row& row : rows) {
        // `effects` fills five columns with its own commas, which makes 20 as in `kHeader`. The
        // points are quoted because they contain commas.
        table += format(R"(tool,rest.png,%s,use.png,%d,%s,%s,,,loop.mp3,tap.mp3,)"
                        R"("{0.5,0.5}","{0.25,1}","{0,1}",,)"
                        "\n",
                        row.select.c_str(), row.page, row.effects.c_str(), row.logic.c_str());
    }
    openTable(table);
}

void ToolTest::openTable(const std::string& table) {
    writeFile("tools.csv", table);
    station = createPooled<NotingStation>("tools.csv", &notes);
    Scene* next = Scene::create();
    next->addChild(station);
    director().replaceScene(next);
    step();
    // Drops what was noted during opening, so a test sees only what it causes itself.
    notes.clear();
}

Vec2 ToolTest::placeOf(const Tool& tool) {
    return tool.toWorld(tool.getUseSprite()->getPosition());
}

// The first condition that fails names the reason; the position is compared last, and only for
// nearness.
testing::AssertionResult ToolTest::isAtRest(const Tool& tool) {
    if (tool.isActionLock()) return testing::AssertionFailure() << "locked";
    if (tool.getCurrentTouch() || manager().getCurrentTool() == &tool || tool.getZ() != 0) {
        return testing::AssertionFailure() << "still in the finger";
    }
    if (audio().countLoopingEffects() > 0) return testing::AssertionFailure() << "sounding";
    return isNear(tool.getUseSprite()->getPosition(), tool.getOriginUse());
}
