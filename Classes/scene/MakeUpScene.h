#pragma once

#include "Classes/scene/station/GridStation.h"
#include "engine/scene/Scene.h"

/// The make-up station, the last of the chain: the player paints the model's face and gives her
/// lenses and jewellery. Leaving it ends the makeover.
class MakeUpScene : public GridStation {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static MakeUpScene* create() { return engine::createPooled<MakeUpScene>(); }
    bool init() override;

    /// A picture of the eye make-up and the face paint, with the model's origin `x` to the right of
    /// its middle and `y` above its foot.
    engine::Sprite* saveEyeShadow(float x, float y) const;

protected:
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;

    /// Adds the glitter and the decoration to her look.
    void replaceModel() override;
    void initSaveBoneNames(BoneNames& names) override;
    std::string getMakeUpRootPath() override;
    std::string getIconPath(const std::string& type) override;

    bool touchTool(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void pageChange(int page) override;
    void itemClick(GridView* grid, int index) override;
    /// Puts the item on the current tool's bone and records it. False when there is no such bone.
    bool changeClothes(const std::string& type, int index) override;

private:
    /// The glitter's pattern and the decoration that she wears from the decoration station.
    static void prepareWhatSheWears();
    /// Places on the strip where each tool paints one colour; the first has colour 1.
    struct ColourRow {
        int firstPage;
        int lastPage;
        int firstIndex;
        int lastIndex;
    };

    bool offersItems(const Tool* tool) const;
    /// What a tap and a drag do alike.
    void takeUp(Tool* tool);
    void showLensCase(bool open);

    // Each gives a tool of its family the colour of its place, and is false for any other tool.

    bool changeRougeIndex(Tool* tool);
    bool changeLipRougeIndex(Tool* tool);
    bool changeEyeLashIndex(Tool* tool);
    bool changeblushIndex(Tool* tool);
    bool changeColourIndex(Tool* tool, const ColourRow& row);

    /// Whether one of the two pages is shown, and the tool is not at that index of either.
    bool isVoicedTool(const Tool* tool, int page, int otherPage, int silentIndex) const;
    /// Steps back from the model, or up to her again, with all that she wears.
    void zoom(bool out);
    void showEarrings(const engine::SpriteFrame& picture);

    /// The item type of the tool that was touched last.
    std::string itemType;
    int currentPage = -1;
    engine::Weak<engine::Node> patternClip;
    engine::Weak<engine::Sprite> decorationOverlay;
    /// Shows items of the type "earring", which need no bone.
    engine::Weak<engine::Sprite> earringSprite;
};
