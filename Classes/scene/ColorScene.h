#pragma once

#include "Classes/scene/station/HairStation.h"
#include "engine/scene/Scene.h"

/// The hair-dye station: single and mixed colours are brushed onto each section, or onto a whole
/// braid or bun, and highlights are painted over them. Leaving saves the highlights for the later
/// stations.
class ColorScene : public HairStation {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static ColorScene* create() { return engine::createPooled<ColorScene>(); }
    ColorScene();
    bool init() override;

protected:
    void replaceModel() override;
    void initSaveBoneNames(BoneNames& names) override;
    std::string getMakeUpRootPath() override { return "content/hair_dye"; }
    std::string getIconPath(const std::string& type) override;
    /// The hair is saved over the fade out's steps, and what is left as the station goes.
    void onExitStarted() override;
    void onExit() override;

    bool touchTool(Tool* tool) override;
    void takeUp(Tool& tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void itemClick(GridView* grid, int index) override;
    /// The strand tool takes the first highlight colour as soon as it is touched.
    int itemInEffect(const std::string& type) const override;
    void pageChange(int page) override;
    void logicMove(const LogicData& report) override;
    void logicDone(const LogicData& report) override;

private:
    using HairStation::changeClothes;

    void findPiece();
    bool isBrush(const Tool* tool) const;
    bool isSpray(const Tool* tool) const;
    /// The folder of an item type's pictures for this kind of hair.
    std::string folderOf(const std::string& type);
    /// A picture of the braid or bun, which lies two numbered levels below that folder.
    std::string piecePicture(const std::string& type, int outer, int inner);

    void choosePureColour(int index);
    void chooseMixedColour(int index);
    /// Gives the strand tool that colour of highlights.
    void chooseHighlights(const std::string& type, int colour);
    /// Hands `texturePath` to the strand tool's logic: for the strand of that number, or on a braid
    /// or bun as the colour of that number. False when the logic is of another kind.
    bool changeHairIndex(int number);

    /// Dyes a section with the chosen colour of the kind "pure" or "mix"; false when none is
    /// chosen.
    bool changeClothes(const std::string& kind, const std::string& part, int number);
    /// Shows the braid or bun in the colour that was chosen last.
    void fadeBoneSkinIn(const std::string& part, float seconds);
    /// Hiding also wipes the highlights off the braid or bun.
    void setBoneVisiable(const std::string& boneName, bool visible);
    /// Starts storing in the game state a picture of each strand, or one of the braid or bun;
    /// only once, since nothing changes the hair once the station has begun to leave.
    void saveHair();
    /// Stores a picture of each strand in the game state, a picture a step (`saveInSteps`).
    void saveMakeUpSprites(float dx, float y);

    /// Whether the hair is in its five sections, and not a braid or bun.
    const bool inParts_;
    /// "total/piece" for the sections, else "total/bun" or "total/braids".
    std::string pieceFolder;
    int pieceIndex = 1;

    int pureIndex = 1;
    int mixIndex = 1;
    bool pureChosen = false;
    bool mixChosen = false;
    /// The braid or bun in the colour that was chosen last; never a picture of highlights.
    std::string colourPath_;

    /// The highlights that were last handed to the strand tool.
    std::string texturePath;
    /// The highlights that the strand tool starts with on a braid or bun.
    int strandColorIndex = 1;
    bool strandsReady = false;
    bool hairSaved_ = false;
};
