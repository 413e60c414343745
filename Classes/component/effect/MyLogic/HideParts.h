#pragma once

#include <map>

#include "framework/tools/logics/PartLogics.h"

// The logics that hide or report the parts that the tool passes over.

/// Hides the part under the tool and reports it, at every move.
class MyLogic_e6 : public Logic_6 {
public:
    RUNTIME_CLASS(MyLogic_e6);
};

/// The same, with its particles in front.
class MyLogic_6_ext : public Logic_6 {
public:
    RUNTIME_CLASS(MyLogic_6_ext);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
};

/// The same, but only while the tool's use sprite is visible.
class Logic_6_visiable : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_6_visiable);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
};

/// Only reports the part under the tool. `boneName` lists the parts by their exact names, as
/// "{a,b}".
class MyLogic_3 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(MyLogic_3);

    void dataRefresh() override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
};

/// Hides and reports each part once, and lets its companion flash up. `boneName` is
/// "{part,companion}": two fragments of names, whose bones are paired in the order of their names.
class MyLogic_2_ext : public OperateLogic_rect {
public:
    RUNTIME_CLASS(MyLogic_2_ext);

    void dataRefresh() override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;

private:
    std::vector<std::string> sortedPartNames(const std::string& fragment) const;
    void flashCompanionOf(const std::string& part);

    std::vector<std::string> fragments_;
    std::map<std::string, std::string> companions_;
};
