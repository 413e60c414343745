/*
 * Sends a report as a pointer to the sender's own parameter, so a handler must copy what it wants
 * to keep.
 */
#include "framework/tools/LogicData.h"

using namespace engine;

void postLogicEvent(const std::string& event, LogicData report) {
    events().post(event, &report);
}

Subscription subscribeToLogicEvent(const std::string& event,
                                   std::function<void(const LogicData&)> handler) {
    return events().subscribe(event, [handler = std::move(handler)](const CustomEvent& posted) {
        // An event without data is passed over.
        if (posted.userData) handler(*static_cast<const LogicData*>(posted.userData));
    });
}
