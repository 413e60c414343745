#pragma once

#include <map>

#include "Classes/scene/station/GridStation.h"
#include "Classes/scene/station/HairParts.h"

/// What the style and dye stations share: they change the hair a section at a time, or by rubbing
/// over a braid or bun, and they come in once the fade is over.
class HairStation : public GridStation {
protected:
    /// How the station announces itself.
    struct Greeting {
        const char* screenName;
        const char* guideVoice;
        const char* music;
    };

    explicit HairStation(Greeting greeting) : greeting_(greeting) {}

    /// Fills `partLengths` from the game state.
    virtual void initData();
    void onEnter() override;
    void onEnterFinished() override;
    /// Unless the layout is playing, makes the tool the current one and calls `takeUp`.
    void toolBegin(Tool* tool) final;
    virtual void takeUp(Tool& tool) = 0;
    void pageChange(int page) override;
    /// Hides the grid if it was last asked to show.
    void closeGrid();
    void praise();

    /// Makes a section one level longer or shorter in `partLengths`; false at either end.
    bool changeData(const std::string& part, bool longer);
    /// False, changing nothing, for a section that `partStraight` lacks.
    bool changeState(const std::string& part, bool straight);
    /// The game state's record of a section.
    static _HairData recordOf(const std::string& part);
    /// Records a section's new state and shows it; without its picture the section shows nothing.
    void changePart(engine::Bone& bone, const std::string& part, int number, const _HairData& hair);
    /// Has the tool sweep down the section once the finger is lifted. The shift makes up for the
    /// tool's place on the strip, since the sweep is placed in the tool's own space.
    void requestSweep(const std::string& part, engine::Vec2 shift = {});

    /// Counts a move over the braid or bun; true, starting the count again, once it is rubbed in.
    bool countRub();
    /// Fades a braid or bun in on the bone and records its picture; the one shown before stays
    /// whole under it until it is covered. False, changing nothing, when the bone or the picture
    /// is missing.
    bool fadeInPiece(const std::string& boneName, const std::string& picture, float seconds);

    static constexpr float kPieceFadeSeconds = 0.8f;
    /// What a braid or bun replaces goes, once that covers it, over this long.
    static constexpr float kPieceLeaveSeconds = 0.4f;
    /// A section changes when the tool's animation has passed over it.
    static constexpr float kPartChangeDelay = 0.8f;

    std::map<std::string, int> partLengths;
    std::map<std::string, bool> partStraight;
    int moveCounter = 0;

private:
    Greeting greeting_;
};
