#include "Classes/component/depends/GameHelper.h"

#include <limits>

#include "Classes/component/depends/Capture.h"
#include "engine/armature/Armature.h"
#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/layers/PopLayer.h"
#include "framework/services/FileUtility.h"
#include "framework/services/KVRInternalLibManager.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

constexpr int kScreenLockTag = 110101;
constexpr float kBackgroundHeight = 1136;
constexpr const char* kPictureName = "Splash";
constexpr const char* kEmailSubject = "Look at my new hair style!";
/// A photo is a little larger than its frame, so that no seam shows round it.
constexpr float kPhotoBleed = 1.01f;

long delayedCalls = 0;

}  // namespace

GameHelper* GameHelper::_instance = nullptr;

GameHelper* GameHelper::getInstance() {
    if (!_instance) _instance = new GameHelper;
    return _instance;
}

void GameHelper::lockScreen() {
    Scene* scene = director().getRunningScene();
    if (!scene || scene->getChildByTag(kScreenLockTag)) return;
    scene->addChild(PopLayer::create({}), std::numeric_limits<int>::max(), kScreenLockTag);
}

void GameHelper::unLockScreen() {
    removeLock(kScreenLockTag);
}

float GameHelper::getScale() const {
    return director().getFrameSize().height / kBackgroundHeight *
           TQVisibleRect::getRealDesignScale();
}

int GameHelper::getRandNum(int count) {
    if (count < 2) return 0;
    const int drawn = randomBetween(0, count - 1);
    lastRandom_ = drawn == lastRandom_ ? drawn % (count - 1) + 1 : drawn;
    return lastRandom_;
}

std::tm* GameHelper::getCurrentTime() const {
    const std::time_t now = timeOfDay().seconds;
    return std::localtime(&now);
}

void GameHelper::delayToDo(float seconds, std::function<void(float)> callback) {
    const std::string key = format("delayToDo_key%ld", delayedCalls++);
    if (callback) scheduler().scheduleOnce(this, key, seconds, std::move(callback));
}

Sprite* GameHelper::takePhoto(const std::vector<Node*>& nodes, Size size, bool fit, Node* parent) {
    if (Rect({}, size).isEmpty()) return nullptr;
    const Size screen = director().getVisibleSize();
    const float scale = fit ? std::min(screen.width / size.width, screen.height / size.height) : 1;
    const RenderTexture* picture = captureMiddleOfScreen(nodes, size * scale);
    if (!picture) return nullptr;

    Sprite* photo = picture->createSprite();
    photo->setScale(kPhotoBleed / scale);
    KVRInternalLibManager::getInstance()->saveToAlbum(
        picture->readImage(), std::bind_front(&GameHelper::saveDone, this), kPictureName);
    if (parent) {
        photo->setPosition(parent->getContentSize().centre());
        parent->addChild(photo);
    }
    return photo;
}

void GameHelper::saveDone(bool succeeded) {
    KVRInternalLibManager::getInstance()->popAlertDialog(
        succeeded ? KVRInternalLibManager::kSavedAlert : KVRInternalLibManager::kFailedAlert);
}

void GameHelper::sendEmail(Node* node, Size size) {
    const std::string path = FileUtility::getStoragePath() + "/" + kPictureName + ".png";
    const RenderTexture* picture = captureMiddleOfScreen({node}, size);
    if (!picture || !picture->readImage()->savePng(path, /*withAlpha=*/false)) return;
    KVRInternalLibManager::getInstance()->sendEmailAndFilePic(kEmailSubject, "", path);
}

void GameHelper::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* skin,
                                     float scale) {
    if (placeScaledSkin(armature, boneName, skin, scale)) skin->setScale(scale);
}

Sprite* GameHelper::getScaleSprite(Sprite* sprite, float scale) {
    const RenderTexture* picture = sprite ? captureScaled(*sprite, scale) : nullptr;
    return picture ? picture->createSprite() : nullptr;
}
