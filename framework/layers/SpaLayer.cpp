/*
 * Prepares the model for a station worked in steps and clears a page's results once the player
 * leaves it.
 */
#include "framework/layers/SpaLayer.h"

#include "framework/tools/ToolManager.h"

void SpaLayer::setUpModel() {
    initModel();
    replaceModel();
    preHideModel();
    listenToLogics();
}

void SpaLayer::toolBegin(Tool* tool) {
    if (!touchTool(tool)) ToolManager::getInstance()->toolExitUse();
}

void SpaLayer::pageChange(int page) {
    const int left = std::exchange(lastPage_, page);
    if (left == page || !toolStrip_) return;
    // Tools count from 1, and the first null ends the page.
    for (int index = 1; Tool* tool = toolStrip_->getTool(left, index); ++index) {
        if (tool->getLogic()) tool->getLogic()->clearResults();
    }
}
