#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/frame/FirstWord.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
}

/// The operations that `UtilSet` and `JBHelper` both offer, with the same meaning, and the steps
/// that `GameHelper` shares with them. It has no state.
class Toolbox {
public:
    struct kDate {
        int year;
        int month;
        int day;
        int hour;
        int minute;
        int second;
        /// The time that the record was made from.
        std::int64_t millis;
    };

    static std::int64_t currentTimeMillis();
    static std::string currentTimeMillisString() { return atos(currentTimeMillis()); }
    static kDate convertToDate(std::int64_t millis, int zoneHours);
    /// Always at UTC+8, whatever the device's zone.
    static kDate currentTimeDate();
    /// Prints year, month, day, hour, minute and second by a printf format, to at most 63
    /// characters.
    static std::string convertToDateFormat(const kDate& date, const std::string& format);
    static std::string getCurrentTimeFormat(const std::string& format);
    /// Days since 1 January of year 1.
    static int absDay(const kDate& date);

    /// Empty pieces count. With an empty delimiter the text is the one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    /// The first word of what a stream makes of the value.
    template <class T>
    static std::string atos(const T& value) {
        return firstWordOf(value);
    }

    static bool isiPhoneSystem() { return false; }
    static bool isAndroidSystem() { return true; }

    /// True with that probability, in whole percent.
    static bool percentToDo(float probability);
    /// In steps of 10^-precision from `min` up to, but short of, `max` + 1.
    static float randomF(float min, float max, float precision);

    /// A null node counts as visible.
    static bool isAncestorsVisible(const engine::Node* node) { return !node || node->isShown(); }
    static void setBonesBlendFuncAlpha(engine::Armature* armature);
    static engine::Widget* loadWidgetFromJson(const std::string& path);
    /// Gives the callback to the outermost widgets, or buttons, below the node.
    static void setWidgetsEvent(engine::Node* node, const engine::Widget::TouchCallback& callback);
    static void setButtonsEvent(engine::Node* node, const engine::Widget::TouchCallback& callback);

protected:
    /// The tag of the layer that locks the screen.
    static constexpr int kLockTag = 0x8801;
    static constexpr engine::Rgba kLockColor{255, 0, 0, 0};
    static constexpr const char* kReversedBounds = "最小值大于最大值错误";

    /// Asserts that the bounds are in order, and answers whether they are.
    static bool checkBounds(double min, double max);
    /// From `min` to `max`, both included; `min` when they are reversed.
    static int randomBetween(int min, int max);
    /// Takes one lock layer with that tag off the running scene.
    static void removeLock(int tag = kLockTag);
    /// Shows the node on the bone, where it belongs at that scale. False without the node or the
    /// bone.
    static bool placeScaledSkin(engine::Armature* armature, const std::string& boneName,
                                engine::Node* skin, float scale);
};
