#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Node;
}

/// Once started, keeps the banner hidden while the running scene holds a node of a registered
/// class.
class BannerVisibiltyService : public engine::Object {
public:
    static BannerVisibiltyService* getInstance();
    /// Stops and forgets the instance.
    static void purge();

    /// Each name is that of a most derived class, as `typeid(Class).name()` gives it. Such a node
    /// is not seen inside a plain node, a button or a panel.
    void registerNodeClassWithOutBanner(const std::vector<std::string>& classNames);
    void start();
    void stop();

private:
    BannerVisibiltyService() = default;

    void _schedule(float seconds);
    void _checkNode(const engine::Node* node);
    void _print() const;

    static BannerVisibiltyService* _instance;

    bool found_ = false;
    /// Only printed.
    std::vector<std::string> classesWithBanner_;
    std::vector<std::string> classesWithoutBanner_;
};
