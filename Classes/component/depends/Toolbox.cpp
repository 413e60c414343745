#include "Classes/component/depends/Toolbox.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/armature/Armature.h"
#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;
namespace chrono = std::chrono;

namespace {

constexpr int kHomeZoneHours = 8;
constexpr std::size_t kDateTextSize = 64;
constexpr int kPercent = 100;

template <class Kind>
void setOutermostCallbacks(Node* node, const Widget::TouchCallback& callback) {
    if (!node) return;
    for (const auto& child : node->getChildren()) {
        if (auto* widget = dynamic_cast<Kind*>(child.get())) {
            widget->setTouchCallback(callback);
        } else {
            setOutermostCallbacks<Kind>(child, callback);
        }
    }
}

}  // namespace

std::int64_t Toolbox::currentTimeMillis() {
    return timeOfDay().milliseconds();
}

Toolbox::kDate Toolbox::convertToDate(std::int64_t millis, int zoneHours) {
    const chrono::sys_seconds time(chrono::floor<chrono::seconds>(chrono::milliseconds(millis)) +
                                   chrono::hours(zoneHours));
    const chrono::sys_days midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(time - midnight);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            millis};
}

Toolbox::kDate Toolbox::currentTimeDate() {
    return convertToDate(currentTimeMillis(), kHomeZoneHours);
}

std::string Toolbox::convertToDateFormat(const kDate& date, const std::string& format) {
    std::array<char, kDateTextSize> text{};
    std::snprintf(text.data(), text.size(), format.c_str(), date.year, date.month, date.day,
                  date.hour, date.minute, date.second);
    return text.data();
}

std::string Toolbox::getCurrentTimeFormat(const std::string& format) {
    return convertToDateFormat(currentTimeDate(), format);
}

int Toolbox::absDay(const kDate& date) {
    const chrono::sys_days first = chrono::year(1) / 1 / 1;
    const chrono::sys_days day = chrono::year(date.year) / date.month / date.day;
    return static_cast<int>((day - first).count());
}

std::vector<std::string> Toolbox::split(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return {text};
    const std::string closed = text + delimiter;
    std::vector<std::string> pieces;
    for (std::size_t start = 0, end; (end = closed.find(delimiter, start)) != std::string::npos;
         start = end + delimiter.size()) {
        pieces.push_back(closed.substr(start, end - start));
    }
    return pieces;
}

bool Toolbox::percentToDo(float probability) {
    return static_cast<float>(lrand48() % kPercent + 1) <= probability * kPercent;
}

bool Toolbox::checkBounds(double min, double max) {
    return expect(min <= max, kReversedBounds);
}

int Toolbox::randomBetween(int min, int max) {
    if (!checkBounds(min, max)) return min;
    return static_cast<int>(min + lrand48() % (std::int64_t{max} - min + 1));
}

float Toolbox::randomF(float min, float max, float precision) {
    const auto scale = static_cast<float>(std::pow(10.0, precision));
    const float steps = std::trunc(max * scale - min * scale + scale);
    if (!checkBounds(min, max) || !(steps >= 1)) return min;
    const double step = std::fmod(static_cast<double>(lrand48()), steps);
    return (static_cast<float>(step) + min * scale) / scale;
}

void Toolbox::setBonesBlendFuncAlpha(Armature* armature) {
    if (armature) armature->setBlend(kBlendPremultiplied);
}

Widget* Toolbox::loadWidgetFromJson(const std::string& path) {
    return Layout::loadWidgetTree(path);
}

void Toolbox::setWidgetsEvent(Node* node, const Widget::TouchCallback& callback) {
    setOutermostCallbacks<Widget>(node, callback);
}

void Toolbox::setButtonsEvent(Node* node, const Widget::TouchCallback& callback) {
    setOutermostCallbacks<Button>(node, callback);
}

void Toolbox::removeLock(int tag) {
    if (Scene* scene = director().getRunningScene()) {
        scene->removeChild(scene->getChildByTag(tag));
    }
}

bool Toolbox::placeScaledSkin(Armature* armature, const std::string& boneName, Node* skin,
                              float scale) {
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!bone || !skin) return false;
    skin->setPosition(bone->getData().position * (1 - scale));
    bone->addDisplay(skin, 0);
    bone->changeDisplay(0);
    return true;
}
