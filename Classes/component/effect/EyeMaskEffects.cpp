// A tool that holds a pair of eye pads, of which the finger takes the one that it touches. A tool
// without pads is left as it is.

#include "Classes/component/effect/EffectSteps.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(DefaultEyeMask);
DECLARE_EFFECT(UsingEyeMask);
DECLARE_EFFECT(AfterEyeMask);
DECLARE_EFFECT(ClickEyeMask);

namespace {

/// The pads' tags, which also number their pictures.
constexpr int kLeftPad = 1;
constexpr int kRightPad = 2;
constexpr int kPadDesigns = 4;
/// A pad that is more opaque than this lies on the tool.
constexpr std::uint8_t kShowingOpacity = 200;

/// Each tool gets the next design, over all stations.
int nextPadDesign() {
    static int toolsPrepared = 0;
    return toolsPrepared++ % kPadDesigns + 1;
}

}  // namespace

void DefaultEyeMask::execute(Tool* tool, bool /*activeTouch*/) {
    const int design = nextPadDesign();
    for (const int side : {kLeftPad, kRightPad}) {
        Sprite* pad = Sprite::create(format("spa/eye_mask%d_s%d.png", design, side));
        if (!pad) continue;
        pad->setTag(side);
        addPad(*tool, *pad);
    }
    show(*tool, kNormal | kSelect);
    tool->saveOriginPos();
}

void UsingEyeMask::execute(Tool* tool, bool /*activeTouch*/) {
    makeOpaque(*tool, kNormal);
    const auto finger = tool->getFingerPlace();
    if (!finger) return;
    tool->getUseSprite()->run(glideToFinger(*tool, kQuickPickUp));

    Node* pad = tool->getChildByTag(isOnLeftHalf(*tool, *finger) ? kLeftPad : kRightPad);
    if (!pad || !pad->isVisible()) return;
    pad->setOpacity(0);
    show(*tool, kNormal | kSelect | kUse);
    makeOpaque(*tool, kUse);
}

void AfterEyeMask::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    makeOpaque(*tool, kNormal);
    tool->getUseSprite()->setPosition(tool->getOriginUse());
    hide(*tool, kUse);
    for (const int side : {kLeftPad, kRightPad}) {
        if (Node* pad = tool->getChildByTag(side)) pad->setOpacity(kOpaque);
    }
}

/// The pads that lie on the tool hop; it is locked only while one does.
void ClickEyeMask::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    for (const int side : {kLeftPad, kRightPad}) {
        Node* pad = tool->getChildByTag(side);
        if (!pad || pad->getOpacity() <= kShowingOpacity) continue;
        tool->setActionLock(true);
        pad->run(sequence(hopTwice(tool->getOriginUse(), kHopHeight), unlock(*tool)));
    }
}
