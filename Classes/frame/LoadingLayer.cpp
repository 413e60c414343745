/*
 * Builds the loading screen out of stacked pictures and a looping dot animation. init lays down
 * the background, then the mirror with its figure, the label and the dots, with the z constants
 * deciding what covers what. The pictures go through addPicture, which turns design coordinates
 * into adapted positions, while preparePictures can be called without an instance to have the same
 * files decoded beforehand.
 */
#include "Classes/frame/LoadingLayer.h"

#include "Classes/frame/Figure.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "framework/layers/Backdrop.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

constexpr const char* kBackground = "bg/bg.png";
constexpr const char* kMirror = "loading/jingzi.png";
constexpr const char* kLabel = "loading/loading1.png";
constexpr const char* kDot = "loading/loading2.png";
constexpr const char* kFigure = "studio/animation/map/model_4";

constexpr int kBackgroundZ = 15;
/// The mirror is seen through an opening in the background.
constexpr int kMirrorZ = kBackgroundZ - 1;
constexpr int kLabelZ = 25;
constexpr int kFigureZ = 30;
constexpr int kDotZ = 35;

constexpr Vec2 kMirrorPlace{313, 464};
constexpr Vec2 kFigureAnchor{0.5f, 0.1f};
constexpr Vec2 kFigureShift{45, -70};
constexpr Vec2 kLabelPlace{320, 170};
constexpr Vec2 kFirstDotPlace{450, 170};
constexpr Vec2 kDotSpacing{30, 0};
constexpr int kDotCount = 3;
constexpr float kDotSeconds = 0.5f;
// One step per dot and one more: 0.5 * (3 + 1) = 2 seconds.
constexpr float kDotCycleSeconds = kDotSeconds * (kDotCount + 1);

}  // namespace

void LoadingLayer::preparePictures() {
    // These must be the files that init goes on to use; one added there and not here is simply not
    // decoded ahead.
    textures().prepare({kBackground, kMirror, kLabel, kDot});
    prepareFigures({kFigure});
}

bool LoadingLayer::init() {
    if (!LoadingLayerBase::init()) return false;
    addChild(Backdrop::create(kBackground), kBackgroundZ);
    addMirror();
    addPicture(kLabel, kLabelPlace, kLabelZ);
    addDots();
    return true;
}

void LoadingLayer::onEnter() {
    LoadingLayerBase::onEnter();
    // Sound effects still playing from the scene before are cut off as the layer enters.
    TQAudioUtil::getInstance()->stopAllEffect();
}

Node* LoadingLayer::addPicture(const char* file, Vec2 designPoint, int z) {
    Sprite* picture = Sprite::create(file);
    if (picture) picture->setPosition(TQVisibleRect::getPositionAdapted(designPoint));
    addChild(picture, z);
    return picture;
}

void LoadingLayer::addMirror() {
    Node* mirror = addPicture(kMirror, kMirrorPlace, kMirrorZ);
    if (!mirror) return;
    const Vec2 half = mirror->getContentSize().centre();
    // The figure is a child of the mirror, so its place is worked out from the mirror's own size
    // and moves along with it.
    Node* figure = createFigure(kFigure, kIdleAnimation, Vec2{half.x, -half.y} + kFigureShift);
    if (figure) figure->setAnchor(kFigureAnchor);
    mirror->addChild(figure, kFigureZ);
}

void LoadingLayer::addDots() {
    for (int index = 0; index < kDotCount; ++index) {
        Node* dot = addPicture(kDot, kFirstDotPlace + kDotSpacing * index, kDotZ);
        // The dots share one file, so when the first is missing the others would be too.
        if (!dot) return;
        const float wait = kDotSeconds * (index + 1);
        dot->setVisible(false);
        // Each sequence lasts the full cycle whatever its wait, which keeps the dots in step. They
        // appear at 0.5, 1 and 1.5 seconds and go out together at 2.
        dot->run(repeatForever(sequence(delay(wait), setShown(true), delay(kDotCycleSeconds - wait),
                                        setShown(false))));
    }
}
