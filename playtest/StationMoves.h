#pragma once

#include "playtest/Finger.h"

class GridView;
class Tool;
class ToolPageControl;

/// What a player does with a station's tool strip and item grid, all by real touches. Each move
/// first waits until what it needs has come to rest, and turns to the tool's page if need be. One
/// that can't be made throws `std::runtime_error`. Pages, tools and items are counted from 1.
class StationMoves {
public:
    StationMoves(Session& session, Finger& finger) : session_(session), finger_(finger) {}

    void turnToPage(int page);
    void tapTool(int page, int index);
    /// Leaves the finger down, aiming the tool's response point.
    void grabTool(int page, int index);
    void tapItem(int index);

private:
    ToolPageControl& waitForStrip();
    /// Brings the tool into view and answers a world point at which a touch takes it.
    engine::Vec2 reachTool(int page, int index);
    GridView& waitForGrid();

    Session& session_;
    Finger& finger_;
};
