/*
 * Logs a screen's name and posts it on the event bus.
 */
#include "framework/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/events/EventBus.h"

void Analytics::sendScreenEvent(std::string name) {
    engine::logLine("Analytics: screen %s", name.c_str());
    // The pointer is to this call's own parameter, so a listener must copy the string to keep it.
    engine::events().post(kScreenEvent, &name);
}
