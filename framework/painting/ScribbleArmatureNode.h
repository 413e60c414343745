#pragma once

#include "engine/armature/Bone.h"
#include "framework/painting/ScribbleTouchNode.h"

/// A canvas that serves as a bone's display.
class ScribbleArmatureNode : public ScribbleTouchNode {
public:
    static ScribbleArmatureNode* create(engine::Size size);
    /// Puts a new canvas of a picture's size, with that picture as its target, in place of the
    /// bone's first display, and shows it. It is disabled. Null, with the bone left as it was, when
    /// the picture can't be loaded.
    static ScribbleArmatureNode* createOnBone(engine::Bone& bone, const std::string& targetPath);

    /// Binds the canvas to the bone: it takes the place that the bone's own picture has, and
    /// painting follows the bone from then on, however the armature is moved or scaled.
    void setBone(engine::Bone* bone);
    /// Where the armature stands in the world; painting goes by this while there is no bone.
    void setArmatureTransform(const engine::Transform& transform) {
        armatureTransform_ = transform;
    }

    /// Fades and darkens the painting, then leaves the canvas empty and ready for the next.
    void fadeAway();

protected:
    engine::Transform getPaintTransform() const override;

private:
    engine::Weak<engine::Bone> bone_;
    engine::Transform armatureTransform_;
};
