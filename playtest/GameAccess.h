#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

// The few things that a script does to the game directly instead of by touch.

/// Calls the entry operation of that scene class; throws `std::runtime_error` if it has none.
void enterScene(const std::string& sceneClass);
void storeModel(int number);
nlohmann::ordered_json describeGameState();
