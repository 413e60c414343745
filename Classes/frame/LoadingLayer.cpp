#include "Classes/frame/LoadingLayer.h"

#include "Classes/component/depends/Figure.h"
#include "engine/actions/Actions.h"
#include "framework/layers/Backdrop.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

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
constexpr float kDotCycleSeconds = kDotSeconds * (kDotCount + 1);

}  // namespace

bool LoadingLayer::init() {
    if (!LoadingLayerBase::init()) return false;
    addChild(Backdrop::create("bg/bg.png"), kBackgroundZ);
    addMirror();
    addPicture("loading/loading1.png", kLabelPlace, kLabelZ);
    addDots();
    return true;
}

void LoadingLayer::onEnter() {
    LoadingLayerBase::onEnter();
    TQAudioUtil::getInstance()->stopAllEffect();
}

Node* LoadingLayer::addPicture(const char* file, Vec2 designPoint, int z) {
    Sprite* picture = Sprite::create(file);
    if (picture) picture->setPosition(TQVisibleRect::getPositionAdapted(designPoint));
    addChild(picture, z);
    return picture;
}

void LoadingLayer::addMirror() {
    Node* mirror = addPicture("loading/jingzi.png", kMirrorPlace, kMirrorZ);
    if (!mirror) return;
    const Vec2 half = mirror->getContentSize().centre();
    Node* figure = createFigure("studio/animation/map/model_4", kIdleAnimation,
                                Vec2{half.x, -half.y} + kFigureShift);
    if (figure) figure->setAnchor(kFigureAnchor);
    mirror->addChild(figure, kFigureZ);
}

void LoadingLayer::addDots() {
    for (int index = 0; index < kDotCount; ++index) {
        Node* dot = addPicture("loading/loading2.png", kFirstDotPlace + kDotSpacing * index, kDotZ);
        if (!dot) return;
        const float wait = kDotSeconds * (index + 1);
        dot->setVisible(false);
        dot->run(repeatForever(sequence(delay(wait), setShown(true), delay(kDotCycleSeconds - wait),
                                        setShown(false))));
    }
}
