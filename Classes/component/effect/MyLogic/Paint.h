#pragma once

#include "framework/tools/logics/Logic_1.h"
#include "framework/tools/logics/Logic_10.h"
#include "framework/tools/logics/Logic_11.h"

// The logics that paint on a part of the model, or wipe it. Mind the overloads of `updateIndex`:
// the `long` one waits for the next touch, the others re-target the canvas at once.

/// A paint logic whose item can be changed in the middle of a stroke.
class ItemPaint : public Logic_10 {
public:
    using Logic_10::updateIndex;
    virtual void updateIndex(int index);
};

/// Reveals the item's picture in full wherever the brush passes.
class MyLogic_4 : public ItemPaint {
public:
    RUNTIME_CLASS(MyLogic_4);
};

/// The same, on a canvas that starts with one stamp of its picture at the model's position.
class MyLogic_4_ext : public MyLogic_4 {
public:
    RUNTIME_CLASS(MyLogic_4_ext);

protected:
    void prepareCanvas(ScribbleArmatureNode& canvas) override;
};

/// The highlight brush for a braid or a bun; the station gives it its picture.
class MyLogic_4_e : public MyLogic_4 {
public:
    RUNTIME_CLASS(MyLogic_4_e);

    using MyLogic_4::updateIndex;
    void updateIndex(long /*index*/) override {}
    virtual void updateIndex(std::string path) { retarget(std::move(path)); }

protected:
    std::string getFirstTexturePath() const override;
};

/// Paints items that come in groups, a folder to each.
class MyLogic_4_ex : public Logic_10 {
public:
    RUNTIME_CLASS(MyLogic_4_ex);

    using Logic_10::updateIndex;
    virtual void updateIndex(int group, int index);
};

/// Lays its picture over what is already there, always with its own brush.
class SoftPaint : public ItemPaint {
protected:
    static constexpr float kLightRate = 0.05f;

    SoftPaint(BrushType type, float rate) : type_(type), rate_(rate) {}
    void prepareBrush(ScribbleArmatureNode& canvas) override;

private:
    BrushType type_;
    float rate_;
};

/// A soft brush whose dabs pile up until they cover.
class MyLogic_4_s : public SoftPaint {
public:
    RUNTIME_CLASS(MyLogic_4_s);
    MyLogic_4_s() : SoftPaint(BrushType::Over, kLightRate) {}
};

/// A soft brush that builds up to exactly its picture.
class MyLogic_4_s_alpha : public SoftPaint {
public:
    RUNTIME_CLASS(MyLogic_4_s_alpha);
    MyLogic_4_s_alpha() : SoftPaint(BrushType::BuildUp, kLightRate) {}
};

/// The make-up brush, which builds up likewise.
class Mylogic_10_1_eff : public SoftPaint {
public:
    RUNTIME_CLASS(Mylogic_10_1_eff);
    Mylogic_10_1_eff() : SoftPaint(BrushType::BuildUp, 1) {}
};

/// A stroke that fades away when the finger is lifted.
class MyLogic_e1 : public Logic_1 {
public:
    RUNTIME_CLASS(MyLogic_e1);

    void touchEnd(engine::Vec2 point) override;
};

/// The eraser. It leaves its brush on the canvases.
class MyLogic_11 : public Logic_11 {
public:
    RUNTIME_CLASS(MyLogic_11);

    void touchEnd(engine::Vec2 point) override;
};
