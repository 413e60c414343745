/*
 * A painting canvas that stands as a bone's display: `createOnBone` sizes it to its target and
 * puts it on the bone, `getPaintTransform` leads from the world to its points, and `fadeAway`
 * fades the paint and then resets the canvas.
 */
#include "framework/painting/ScribbleArmatureNode.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr float kFadeAwaySeconds = 0.3f;

}  // namespace

ScribbleArmatureNode* ScribbleArmatureNode::create(Size size) {
    return createPooled<ScribbleArmatureNode>(size);
}

ScribbleArmatureNode* ScribbleArmatureNode::createOnBone(Bone& bone,
                                                         const std::string& targetPath) {
    // Loaded first because its size becomes the canvas's. If that fails, the bone keeps the
    // display it had.
    const Texture* target = textures().load(targetPath);
    ScribbleArmatureNode* canvas = target ? create(target->getSize()) : nullptr;
    if (!canvas) return nullptr;
    canvas->setBone(&bone);
    canvas->disable();
    canvas->useTarget(targetPath);
    if (const Node* armature = bone.getParent()) {
        canvas->setArmatureTransform(armature->getWorldTransform());
    }
    bone.addDisplay(canvas, 0);
    bone.changeDisplay(0);
    return canvas;
}

void ScribbleArmatureNode::setBone(Bone* bone) {
    if (!expect(bone != nullptr, "bone can not be null")) return;
    bone_ = bone;
    setPosition(bone->getAuthoredOffset());
}

void ScribbleArmatureNode::fadeAway() {
    Sprite* sprite = getCanvas()->getSprite();
    // A display is not in the scene, so its sprite runs actions only between these notifications.
    enter();
    // A call during a running fade starts it afresh, without the old one's reset coming in
    // between.
    sprite->stopAllActions();
    sprite->run(sequence(together(fadeOut(kFadeAwaySeconds), tintTo(kFadeAwaySeconds, kBlack)),
                         call(whileAlive(this, [this] {
                             // Reset only after the fade, or the paint would vanish at once;
                             // `exit` then ends what `enter` began.
                             resetCanvas();
                             exit();
                         }))));
}

Transform ScribbleArmatureNode::getPaintTransform() const {
    // Inverts the way from canvas to world, which goes through the bone or, without one, through
    // the stored armature transform.
    return ((bone_ ? bone_->getWorldTransform() : armatureTransform_) * getTransform()).inverse();
}
