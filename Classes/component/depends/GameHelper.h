#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Classes/component/depends/Toolbox.h"

namespace engine {
class Sprite;
}

/// The map's input lock and screen scale, and odds and ends for photos, random draws and armatures.
class GameHelper : public engine::Object, private Toolbox {
public:
    static GameHelper* getInstance();

    /// Keeps every new touch from the running scene. There is one lock to a scene, and it goes
    /// with it.
    void lockScreen();
    void unLockScreen();
    /// The scale at which a picture as high as the backgrounds is as high as the screen.
    float getScale() const;

    /// From 0 to `count` - 1, stepping aside from the last result; 0 for a count below 2.
    int getRandNum(int count);
    /// From `min` to `max`, both included.
    int getRandNum(int min, int max) { return randomBetween(min, max); }
    /// The C library's shared record of the local time.
    std::tm* getCurrentTime() const;
    /// Runs the callback once, whatever scene is running by then.
    void delayToDo(float seconds, std::function<void(float)> callback);

    /// Saves a picture of the middle of the screen to the album, and returns a sprite of it, which
    /// is centred in `parent` if there is one. With `fit`, the piece taken is the largest of that
    /// shape which the screen holds. Null for a size of less than a pixel.
    engine::Sprite* takePhoto(const std::vector<engine::Node*>& nodes, engine::Size size, bool fit,
                              engine::Node* parent);
    void saveDone(bool succeeded);
    /// Asks for an e-mail with a picture of the node in the middle of the screen.
    void sendEmail(engine::Node* node, engine::Size size);

    void setArmatureBlendFunc(engine::Armature* armature) { setBonesBlendFuncAlpha(armature); }
    /// Shows the node, scaled, on a bone. Nothing happens without such a bone.
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName,
                             engine::Node* skin, float scale);
    /// A new sprite whose picture is that of the sprite at that scale.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

private:
    GameHelper() = default;

    static GameHelper* _instance;
    int lastRandom_ = 0;
};
