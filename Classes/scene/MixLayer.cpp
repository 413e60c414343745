/*
 * Places a mixing game's tools from a CSV table onto named nodes of the layout, and swaps the
 * pictures on the model's bones. `loadTools` enters each level that it finds in `levels_`, and the
 * lookups by level or by tool all go through that list, so they find nothing before it has run.
 * The skin changes do not use the table: they share one helper that walks a bone's displays, and
 * differ only in how the picture is chosen.
 */
#include "Classes/scene/MixLayer.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "framework/tools/ToolManager.h"
#include "framework/tools/ToolTable.h"

using namespace engine;

namespace {

/// Null when the level's placeholders have run out.
Node* findPlaceholder(const Node* level, std::size_t slot) {
    // Tools join the same parent as the placeholders, so a slot past the last placeholder can land
    // on a tool placed earlier. The cast turns that into null; otherwise that tool would be hidden
    // and another put in its place.
    if (!level || slot >= level->getChildren().size()) return nullptr;
    Node* child = level->getChildren()[slot];
    return dynamic_cast<Tool*>(child) ? nullptr : child;
}

MixToolBean readMixToolBean(const CSVParse& table, int row, Node* model) {
    MixToolBean bean{readToolBean(table, row, model), table.getDatas(row, "animationName"),
                     table.getDatas(row, "changeBoneName")};
    bean.brushPath.clear();
    bean.targetPath.clear();
    return bean;
}

/// `pictureOf` is given the number of each display that has a name, counted from 1.
void reskinDisplays(Bone* bone, const std::function<std::string(long)>& pictureOf) {
    // A null bone ends the loop at once. Unnamed displays are passed over but still count: with
    // names on the first and third of three, `pictureOf` gets 1 and 3.
    for (int index = 0; bone && index < bone->getDisplayCount(); ++index) {
        if (bone->getDisplayName(index).empty()) continue;
        const std::string picture = pictureOf(index + 1);
        bone->setDisplayName(index, picture);
        if (auto* sprite = dynamic_cast<Sprite*>(bone->getDisplayAt(index))) {
            sprite->setPicture(picture);
        }
    }
}

}  // namespace

void MixLayer::setUpModel() {
    initModel();
    replaceModel();
    preHideModel();
    listenToLogics();
}

void MixLayer::loadTools(const std::string& table) {
    const CSVParse* rows = CSVParse::create(table);
    if (!rows) {
        logLine("==== csv file is wrong ====");
        return;
    }
    prepareToolPictures(*rows);
    std::string levelName;
    Node* level = nullptr;
    std::size_t slot = 0;
    for (int row = 1; row < rows->getRows(); ++row) {
        // The rows of one level must stand together, since only a change of name starts a level.
        // Coming back to an earlier name would enter its node in `levels_` again and restart at
        // its first placeholder. A name without a node gets no number, so the levels after it move
        // down by one.
        if (const std::string name = rows->getDatas(row, "level"); name == levelName) {
            ++slot;
        } else {
            levelName = name;
            level = findViewByName(getRootNode(), name);
            if (level) levels_.push_back(level);
            slot = 0;
        }
        Node* placeholder = findPlaceholder(level, slot);
        if (!placeholder) logLine("%s, row %d: no place for the tool", table.c_str(), row);
        Tool* tool = placeholder ? readTool(*rows, row) : nullptr;
        if (!tool) continue;

        ToolManager::getInstance()->registerTool(tool);
        placeholder->setVisible(false);
        tool->setPosition(placeholder->getPosition());
        level->addChild(tool, 0, row);
        tool->setLogicData(readMixToolBean(*rows, row, model_));
        tools_.push_back(tool);
    }
}

Node* MixLayer::findLevel(int level) const {
    return level >= 1 && level <= std::ssize(levels_) ? levels_[level - 1].get() : nullptr;
}

// The tag is the row in the whole table: if level 1 takes rows 1 and 2, the first tool of level 2
// has tag 3.
Tool* MixLayer::getTool(int level, int tag) const {
    const Node* node = findLevel(level);
    return node ? dynamic_cast<Tool*>(node->getChildByTag(tag)) : nullptr;
}

bool MixLayer::toolIsInLevel(const Tool* tool, int level) const {
    const Node* node = findLevel(level);
    return tool && node && tool->getParent() == node;
}

int MixLayer::getToolLevelIndex(const Tool* tool) const {
    for (int level = 1; level <= std::ssize(levels_); ++level) {
        if (toolIsInLevel(tool, level)) return level;
    }
    return 0;
}

void MixLayer::changeBoneSkin(const std::string& bone, int index) {
    const std::string root = getMixRootPath();
    reskinDisplays(findBone(bone), [&](long display) {
        const std::string own =
            format("%s/%s/%d_%ld.png", root.c_str(), bone.c_str(), index, display);
        // Having no picture of its own is no fault of a display, so it must not be reported.
        if (files().exists(own) && Sprite::create(own)) return own;
        return format("%s/%s/%d.png", root.c_str(), bone.c_str(), index);
    });
}

void MixLayer::changeBoneSkin(const std::string& bone, const std::string& picture) {
    reskinDisplays(findBone(bone), [&](long) { return picture; });
}

void MixLayer::changeBoneSkinWithList(const std::vector<std::string>& bones, int index) {
    for (const std::string& bone : bones) changeBoneSkin(bone, index);
}
