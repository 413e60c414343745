#pragma once

#include "framework/tools/Effect.h"
#include "framework/tools/OperateLogic.h"

namespace engine {
class Bone;
}

// The eye-pad tool. It carries a left and a right pad, children named as below, and is itself named
// after the one in play. A pad is on the tool, in the finger (as the use sprite) or on an eye (as
// that bone's display); it is opaque where it is and transparent elsewhere.

inline constexpr const char* kLeftPad = "LeftEyeMask";
inline constexpr const char* kRightPad = "RightEyeMask";
/// Posted, with a `LogicData`, when an eye is tapped.
inline constexpr const char* kEyeTapped = "MaskClickListener";

/// Puts the two pads on the tool.
DECLARE_EFFECT(DefaultEyeMask_1);
/// Lifts the pad on the side that is touched.
DECLARE_EFFECT(UsingEyeMask_1);
/// Returns a pad that was not placed.
DECLARE_EFFECT(AfterEyeMask_1);

/// Lays the pad in the finger on the first free eye that it passes and reports that as done; a tap
/// on a placed pad takes it back. `boneName` is "{left eye,right eye}".
class LogicEyeMask_1 : public OperateLogic {
public:
    RUNTIME_CLASS(LogicEyeMask_1);

    ~LogicEyeMask_1() override;

    void dataRefresh() override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    /// Fades the pads off both eyes and shows them on the tool again.
    void clearResults() override;

    /// The eye whose tap area holds a world point, or `kNoRect`.
    static std::string isInRect(engine::Vec2 point);
    void maskClicked(const LogicData& tap);

private:
    /// Lays a node that listens for taps over the bone's display, and answers its box.
    static engine::Rect getBoundingBox(const engine::Bone& bone, bool isLeft);
    static void registerEvent(engine::Node& node, const engine::Rect& area, bool isLeft);
    void claimEye(const std::string& name, bool isLeft);

    // The eyes are the model's, so all pad tools share them. The boxes are in the tool manager's
    // space.
    static inline std::string _leftBoneName;
    static inline std::string _rightBoneName;
    static inline engine::Rect _leftBoundingBox;
    static inline engine::Rect _rightBoundingBox;
    static inline engine::Weak<Tool> _leftTool;
    static inline engine::Weak<Tool> _rightTool;

    engine::Subscription taps_;
};
