#include "Classes/component/depends/NodeTouch.h"

#include "engine/scene/Node.h"

using namespace engine;

void listenToTouches(Node* node, const NodeTouch& behaviour) {
    if (!node) return;
    const auto reporter = [&](TouchPhase phase) {
        return [node, behaviour, phase](const Touch& touch) {
            if (phase == TouchPhase::Moved && behaviour.dragsNode) {
                node->setPosition(node->getPosition() + touch.delta());
            }
            if (behaviour.report) behaviour.report(phase, touch);
        };
    };
    const auto claim = [node, report = reporter(TouchPhase::Began)](const Touch& touch) {
        if (!node->isShown() || !node->boxContains(touch.location)) return false;
        report(touch);
        return true;
    };
    node->addTouchListener({behaviour.swallows, claim, reporter(TouchPhase::Moved),
                            reporter(TouchPhase::Ended), reporter(TouchPhase::Cancelled)});
}
