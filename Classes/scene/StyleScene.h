#pragma once

#include "Classes/scene/station/HairStation.h"
#include "engine/scene/Scene.h"

/// The hair-style station: each section can be cut, grown, straightened or curled, or a braid or
/// bun can take the place of them all. Every visit starts from the initial hair.
class StyleScene : public HairStation {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static StyleScene* create() { return engine::createPooled<StyleScene>(); }
    StyleScene();
    bool init() override;

protected:
    void initUI() override;
    /// Also resets the hair in the game state.
    void initData() override;
    void replaceModel() override;
    std::string getMakeUpRootPath() override { return "content/hair_style"; }
    std::string getIconPath(const std::string& type) override;
    void onExit() override;

    bool touchTool(Tool* tool) override;
    void takeUp(Tool& tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void itemClick(GridView* grid, int index) override;
    void pageChange(int page) override;
    void logicMove(const LogicData& report) override;
    void logicDone(const LogicData& report) override;

private:
    using HairStation::changeClothes;

    bool offersItems(const Tool* tool) const;
    bool isPieceTool(const Tool* tool) const;
    /// The other tool of a pair, which is hidden while this one is in use; null for none.
    Tool* partnerOf(const Tool* tool) const;
    void choosePiece(const std::string& type, int index);

    void cut(const std::string& part);
    void grow(const std::string& part);
    void shape(const std::string& part, bool straight);
    void changeClothesLater(float seconds, const std::string& kind, const std::string& part);
    /// The look that a change of the kind "length" or "style" gives a section.
    _HairData hairAfter(const std::string& kind, const std::string& part);
    /// Draws and records a section after a change of the kind "length" or "style".
    bool changeClothes(const std::string& kind, const std::string& part, int number);
    /// Whether a section is straightened.
    bool getState(const std::string& part) const;
    /// Where the scissors snip a section of its present length.
    engine::Vec2 getStartPos(const std::string& part);

    /// Shows the chosen braid or bun in place of the sections.
    void fadeBoneSkinIn(const std::string& part, float seconds);
    void showParts(bool shown);
    void showSections(bool shown);

    /// The natural colour, the only one at this station.
    static constexpr int colorNumber = 0;
    int curlStyle = 1;
    bool bunChosen = false;
    bool braidChosen = false;
    /// The braid or bun that was chosen last.
    std::string piecePath;
    bool partsShown = true;
};
