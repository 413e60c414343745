/*
 * Searches the running scene about twenty times a second and sets the banner's visibility from
 * what it finds. `start` puts `_schedule` on a timer; each pass clears `found_`, lets `_checkNode`
 * walk down the tree and hands the result to `AdsManager`. The names are read afresh in each pass,
 * so a class registered after `start` counts from the next one.
 */
#include "Classes/component/helper/BannerVisibiltyService.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "framework/services/AdsManager.h"

using namespace engine;

namespace {

constexpr float kPassInterval = 0.05f;

// Compares exact types, so a class derived from one of these three is still searched.
bool endsBranch(const std::type_info& type) {
    return type == typeid(Node) || type == typeid(Button) || type == typeid(Panel);
}

}  // namespace

BannerVisibiltyService* BannerVisibiltyService::_instance = nullptr;

BannerVisibiltyService* BannerVisibiltyService::getInstance() {
    if (!_instance) _instance = new BannerVisibiltyService;
    return _instance;
}

void BannerVisibiltyService::purge() {
    if (!_instance) return;
    // The timer is bound to this instance, so it has to stop before the instance is deleted.
    _instance->stop();
    delete std::exchange(_instance, nullptr);
}

void BannerVisibiltyService::registerNodeClassWithOutBanner(
    const std::vector<std::string>& classNames) {
    std::ranges::copy(classNames, std::back_inserter(classesWithoutBanner_));
}

void BannerVisibiltyService::start() {
    scheduler().schedule(this, "BannerVisibiltyService", kPassInterval,
                         std::bind_front(&BannerVisibiltyService::_schedule, this));
    _print();
}

void BannerVisibiltyService::stop() {
    scheduler().unscheduleAll(this);
}

void BannerVisibiltyService::_schedule(float /*seconds*/) {
    const Scene* scene = director().getRunningScene();
    // With no scene running, the banner stays as the last pass left it.
    if (!scene) return;
    found_ = false;
    _checkNode(scene);
    AdsManager::getInstance()->setVisiable(AdsManager::kBanner, !found_);
}

void BannerVisibiltyService::_checkNode(const Node* node) {
    const std::type_info& type = typeid(*node);
    // Once a node has matched, the rest of the walk returns here. A plain type also leaves before
    // the name lookup, so registering one of the three has no effect.
    if (found_ || endsBranch(type)) return;
    found_ = std::ranges::count(classesWithoutBanner_, type.name()) > 0;
    for (const auto& child : node->getChildren()) _checkNode(child);
}

void BannerVisibiltyService::_print() const {
    for (const std::string& name : classesWithBanner_)
        logLine("%s : nodeWithBanner:%s", __func__, name.c_str());
    for (const std::string& name : classesWithoutBanner_)
        logLine("%s : nodeWithOutBanner:%s", __func__, name.c_str());
}
