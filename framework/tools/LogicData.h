#pragma once

#include <functional>
#include <string>

#include "engine/events/EventBus.h"

class Tool;

/// A stroke has started over a part.
inline constexpr const char* kLogicBegin = "logic_begin";
/// A stroke is moving over a part.
inline constexpr const char* kLogicMove = "logic_move";
/// The work on a part is finished.
inline constexpr const char* kLogicDone = "logic_done";
/// The tool was tapped.
inline constexpr const char* kLogicClick = "logic_click";

/// What an operate logic reports with its events. It lives only while the event is delivered.
struct LogicData {
    Tool* tool = nullptr;
    /// The part of the model that the report is about.
    std::string boneName;
};

void postLogicEvent(const std::string& event, LogicData report);

/// Hands the reports posted under that name to the handler, for as long as the answer is kept.
engine::Subscription subscribeToLogicEvent(const std::string& event,
                                           std::function<void(const LogicData&)> handler);
