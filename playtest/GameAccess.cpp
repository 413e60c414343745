/*
 * Reaches the game through its two singletons: `SceneEnterController` for entering a scene,
 * `GameData` for storing a model's number and describing the state as JSON.
 */
#include "playtest/GameAccess.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Classes/frame/GameData.h"
#include "Classes/frame/SceneEnterController.h"

using nlohmann::ordered_json;

void enterScene(const std::string& sceneClass) {
    // Built at the first call and kept. The keys are scene classes, which needn't match the
    // operation's name: "ColorScene" leads to `enterDyeScene`.
    static const std::map<std::string, void (SceneEnterController::*)()> entries{
        {"HomeScene", &SceneEnterController::enterHomeScene},
        {"ChooseScene", &SceneEnterController::enterChooseScene},
        {"MapScene", &SceneEnterController::enterMapScene},
        {"WashScene", &SceneEnterController::enterWashScene},
        {"StyleScene", &SceneEnterController::enterStyleScene},
        {"ColorScene", &SceneEnterController::enterDyeScene},
        {"MixWaterScene", &SceneEnterController::enterMixWaterScene},
        {"DecorateScene", &SceneEnterController::enterDecorateScene},
        {"MakeUpScene", &SceneEnterController::enterMakeupScene}};
    const auto entry = entries.find(sceneClass);
    // Checked before the controller is fetched, so an unknown name throws without touching the
    // game.
    if (entry == entries.end()) throw std::runtime_error(sceneClass + " has no entry operation");
    (SceneEnterController::getInstance()->*entry->second)();
}

void storeModel(int number) {
    GameData::getInstance()->setModelId(number);
}

ordered_json describeGameState() {
    const GameData& data = *GameData::getInstance();
    // Starts as an explicit object, since a default value would be null: with no style data the
    // output shows {}.
    ordered_json hair = ordered_json::object();
    for (const auto& [bone, part] : data.getStyleDataMap()) {
        hair[bone] = {{"kind", part.kind},
                      {"style", part.style},
                      {"color", part.color},
                      {"length", part.length}};
    }
    // A braced list of pairs that each begin with a string becomes a JSON object. The ordered type
    // keeps the keys in the order written here, which makes two descriptions easy to compare.
    return {{"ModelId", data.getModelId()},           {"IsPiece", data.getIsPiece()},
            {"BunInId", data.getBunInId()},           {"BraidsId", data.getBraidsId()},
            {"ColorPath", data.getColorPath()},       {"StencilIndex", data.getStencilIndex()},
            {"DecoratePath", data.getDecoratePath()}, {"hair", hair},
            {"makeUp", data.getMakeUpDataMap()}};
}
