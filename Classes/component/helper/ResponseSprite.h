#pragma once

#include <optional>
#include <vector>

#include "Classes/component/helper/Draggable.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Bone;
}

/// A draggable sprite that reports where it is among a list of rectangles, such as drop targets.
/// They are in world coordinates, and a rectangle's id is its place in the list, from 0.
class ResponseSprite : public engine::Sprite, public Draggable {
public:
    /// `RESPONSE` follows every (response count + 1)-th `INSIDE`. `CLOSE` and `AWAY` are for
    /// `PVSprite` alone.
    enum RectEventType { ENTER, INSIDE, RESPONSE, DROP, LEAVE, CLOSE, AWAY };
    static constexpr int kNoRect = -1;

    /// Whether the sprite reacts to touches at all.
    virtual bool getEventAble() const { return eventAble_; }
    virtual void setEventAble(bool eventAble) { eventAble_ = eventAble; }
    virtual int getResponsCount() const { return responseCount_; }
    virtual void setResponsCount(int count) { responseCount_ = count; }
    /// The point that is tested, in fractions of the sprite's size.
    virtual engine::Vec2 getResponsePoint() const { return responsePoint_; }
    virtual void setResponsePoint(engine::Vec2 point) { responsePoint_ = point; }

    // A rectangle that is in the list already is not added again.
    void addResponseRect(const engine::Rect& rect);
    void addResponseRectByNode(engine::Node* node);
    void addResponseRectByBone(const engine::Bone* bone);
    void removeAllRect() { targets_.clear(); }
    /// The later ids close up.
    void removeRectById(int id);
    /// The node that the rectangle was taken from, while that lives; otherwise null.
    engine::Node* getRectNodeById(int id) const;
    void removeRectNodeById(int id);

    /// The first rectangle that holds the point, or `kNoRect`.
    int isInRect(engine::Vec2 point) const;
    bool isContainRect(const engine::Rect& rect) const;
    /// The response point in the world, as if neither the sprite nor its parent were scaled.
    engine::Vec2 getJudgePosition() const;

protected:
    ResponseSprite() : Draggable(true) {}

    void onEnter() override;
    virtual bool hasRectCallback() const = 0;
    virtual void reportRect(int id, RectEventType type) = 0;

    /// Follows the finger: with a drag point, to where that was one move ago.
    void follow(const engine::Touch& touch);
    void checkRectsAfterMove();
    void checkDrop();
    int findRect(const std::function<bool(const engine::Rect&)>& matches) const;

private:
    struct Target {
        engine::Rect rect;
        engine::Weak<engine::Node> node;
    };

    bool add(const Target& target);
    bool hasId(int id) const { return id >= 0 && id < std::ssize(targets_); }

    bool eventAble_ = true;
    int responseCount_ = 0;
    engine::Vec2 responsePoint_ = getAnchor();
    engine::Vec2 parentOrigin_;
    std::vector<Target> targets_;
    /// The rectangle of an `ENTER` that has had no `LEAVE` yet.
    std::optional<int> entered_;
    int movesInside_ = 0;
};
