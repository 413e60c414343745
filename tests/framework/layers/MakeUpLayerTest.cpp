/*
 * Runs a make-up layer with a small model, three tools and a grid of icons, and checks how tools
 * offer items, how chosen bones become pictures and how bones fade. The stub supplies the steps
 * the layer leaves to its subclasses and opens up the inherited members the tests need. Tapping a
 * tool fills the grid from that tool's icon folder, and tapping a cell passes the choice to
 * changeClothes() or to the tool's own logic. Pictures are drawn from named bones, either at once
 * or one per frame.
 */
#include "framework/layers/MakeUpLayer.h"

#include <gmock/gmock.h>

#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/RenderTexture.h"
#include "framework/tools/Logic_MakeUp.h"
#include "tests/support/ToolTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class GridStationStub : public MakeUpLayer {
public:
    bool init() override {
        initWithNoFile();
        ToolManager::getInstance()->registerManager(getContentLayer(), 49);
        addToUILayer(loadTools("tools.csv", 200, 16));
        return true;
    }

    using MakeUpLayer::BoneNames;
    using MakeUpLayer::BonePicture;
    using MakeUpLayer::drawBones;
    using MakeUpLayer::grid_;
    using MakeUpLayer::saveInSteps;
    using MakeUpLayer::saveMakeUpSprite;
    using MakeUpLayer::saveRestNow;
    using MakeUpLayer::setMakeUpSizeAndScale;
    using MakeUpLayer::toolStrip_;
    // Each choice that reached changeClothes(), as type and index, such as "hats 2".
    std::vector<std::string> worn;

private:
    void initModel() override {
        model_ = Armature::load("model.ExportJson", "model");
        model_->setPosition({320, 480});
        addToContentLayer(model_);
    }
    // The bone "hat" has no picture in the model file, so the green in saved pictures comes from
    // here.
    void replaceModel() override { changeBoneSkin("hat", "use.png"); }
    // The model has no bone "absent", so saving has to cope with a listed name that is not there.
    void initSaveBoneNames(BoneNames& names) override { names = {"hat", "absent"}; }
    void initGridAndAdapter() override {
        grid_ = GridView::create({100, 300});
        grid_->setPosition({540, 500});
        grid_->setOnItemClick([this](GridView* grid, int index) { itemClick(grid, index); });
        adapter_ = make<IAPAdapter>(grid_, "", "");
        addToUILayer(grid_);
        // Starts hidden, so that the first tap on a tool is what opens it.
        hideGrid();
    }
    void showGrid() override { grid_->setVisible(true); }
    void hideGrid() override { grid_->setVisible(false); }
    bool changeClothes(const std::string& type, int index) override {
        worn.push_back(format("%s %d", type.c_str(), index));
        return true;
    }
};

class MakeUpLayerTest : public ToolTest {
protected:
    // The three tools stand in the order of the rows in tools.csv, centred in thirds of the 640
    // wide screen. The comb is the row without a targetPath.
    static constexpr Vec2 kHats{106, 66};
    static constexpr Vec2 kPaint{320, 66};
    static constexpr Vec2 kComb{533, 66};
    // Items count from 1, so this is the last of two.
    Vec2 secondCell() const { return layer->grid_->getItemNode(2)->getWorldBox().centre(); }

    MakeUpLayerTest() {
        writeFile("model.ExportJson", R"({"name": "model", "bones": [
            {"name": "hat", "position": [0, 60]}, {"name": "face", "displays": ["rest.png"]}]})");
        writeFile("tools.csv",
                  "defaultImg,page,clickEffect,logic,targetPath\n"
                  "rest.png,1,none,none,hats\n"
                  "rest.png,1,ClickShadow_4,Logic_MakeUp,paint\n"
                  "rest.png,1,none,none,\n");
        for (const char* icon : {"hats/icon/1", "hats/icon/2", "paint/icon/1", "paint/icon/2"})
            writePicture(format("makeup/%s.png", icon), 100, 100, kBlue);
        // A file that is not a picture. The grid must leave it out, which is why hats offer two
        // items and not three.
        writeFile("makeup/hats/icon/3.png", "noise");
        layer = show(createPooled<GridStationStub>());
    }

    Ref<GridStationStub> layer;
};

TEST_F(MakeUpLayerTest, ToolsOfferTheirItemsAndTakeTheChoice) {
    std::vector<bool> shown;
    // The first tap opens the hats, the second closes them and the third opens them again. The
    // comb has nothing to offer and closes the grid, and going from paint to hats keeps it open
    // with new contents.
    for (const Vec2 place : {kHats, kHats, kHats, kComb, kPaint, kHats}) {
        tap(place);
        shown.push_back(layer->grid_->isVisible());
    }
    EXPECT_THAT(shown, ElementsAre(true, false, true, false, true, true));
    EXPECT_EQ(layer->grid_->getItemCount(), 2);
    EXPECT_EQ(countLogged("icon count"), 2) << "each type is loaded once";
    EXPECT_EQ(countLogged(R"(tools.csv: the tool "" offers items but has no targetPath)"), 1);

    tap(secondCell());
    wait(0.6f);
    tap(kPaint);
    wait(0.6f);
    tap(secondCell());
    const Tool& paint = *layer->toolStrip_->getTool(1, 2);
    // The paint choice is missing here because that tool has a logic of its own, which took index
    // 2 instead.
    EXPECT_THAT(layer->worn, ElementsAre("hats 2"));
    EXPECT_EQ(static_cast<Logic_MakeUp*>(paint.getLogic())->getIndex(), 2);
    EXPECT_TRUE(paint.isActionLock());
}

TEST_F(MakeUpLayerTest, AFolderOfFarMoreIconsThanOursGivesAGridOfTheFirstOnly) {
    // Also overwrites the unreadable third icon, so all 205 can be loaded and only the limit cuts
    // the list to 200.
    for (int icon = 1; icon <= 205; ++icon)
        writePicture(format("makeup/hats/icon/%d.png", icon), 4, 4, kBlue);
    tap(kHats);
    EXPECT_EQ(layer->grid_->getItemCount(), 200);
    EXPECT_EQ(countLogged("makeup/hats/icon: only the first 200 pictures are shown"), 1);
}

TEST_F(MakeUpLayerTest, SavesTheListedBonesAloneAndUpright) {
    layer->setMakeUpSizeAndScale({256, 256}, 1);
    // Centred at (128, 800), the 256 square picture covers heights 672 to 928, so the point (72,
    // 900) is (72, 228) within it. The last point checked lies where the face would show if it
    // were drawn too.
    show(layer->saveMakeUpSprite(-20, 128))->setPosition({128, 800});
    EXPECT_EQ(pixelAt({72, 900}), kGreen);
    EXPECT_EQ(pixelAt({155, 900}), kBare);
    EXPECT_EQ(pixelAt({108, 780}), kBare);
}

// Nothing is saved before the first frame, one picture comes with it, and saveRestNow() delivers
// the other two. The three further frames would expose any picture saved twice.
TEST_F(MakeUpLayerTest, PicturesSavedAStepAtATimeAreThoseDrawnAtOnceAndNoneIsLost) {
    layer->setMakeUpSizeAndScale({256, 256}, 1);
    const std::vector<GridStationStub::BoneNames> bones{{"hat"}, {"face"}, {"hat", "face"}};
    std::vector<Ref<Sprite>> saved;
    std::vector<GridStationStub::BonePicture> pictures;
    for (const auto& names : bones) {
        // The list holds references, so the pictures outlive the callbacks that receive them.
        pictures.push_back({names, [&saved](Sprite* picture) { saved.emplace_back(picture); }});
    }
    const auto pixelsOf = [](Sprite* sprite) {
        RenderTexture* picture = RenderTexture::create(256, 256);
        // Placing the sprite at its own anchor puts its lower left corner at the origin, so it
        // fills the target exactly.
        sprite->setPosition(sprite->getAnchorInPoints());
        picture->drawNode(*sprite);
        return picture->readImage();
    };

    layer->saveInSteps(pictures, -20, 128);
    EXPECT_TRUE(saved.empty());
    step();
    EXPECT_EQ(saved.size(), 1u);
    layer->saveRestNow();
    step(3);
    ASSERT_EQ(saved.size(), bones.size()) << "the rest at once, and each once";
    for (std::size_t picture = 0; picture < bones.size(); ++picture) {
        SCOPED_TRACE(picture);
        Sprite* atOnce = layer->drawBones(bones[picture], -20, 128);
        EXPECT_TRUE(std::ranges::equal(pixelsOf(saved[picture])->getPixels(),
                                       pixelsOf(atOnce)->getPixels()));
    }
    // Blank pictures would also equal each other, so this makes sure that something was drawn.
    EXPECT_TRUE(std::ranges::any_of(pixelsOf(saved[0])->getPixels(),
                                    [](Rgba pixel) { return pixel == kGreen; }));
}

// The one-second fade is fully covered at its middle. At 0.45 nothing may have been saved, and by
// 0.55 both pictures are done, since a stall no longer shows.
TEST_F(MakeUpLayerTest, AFadeOutSavesNothingUntilItsVeilHidesTheLayer) {
    int saved = 0;
    const GridStationStub::BonePicture picture{{"hat"}, [&saved](Sprite*) { ++saved; }};
    director().replaceScene(FadeTransition::create(1, Scene::create()));
    step();
    // The layer is already on its way out here, which is what makes saving wait for the veil.
    layer->saveInSteps({picture, picture}, 0, 128);
    wait(0.45f);
    EXPECT_EQ(saved, 0);
    wait(0.1f);
    EXPECT_EQ(saved, 2);
}

TEST_F(MakeUpLayerTest, BonesFadeThoughTheirDisplaysAreNotInTheScene) {
    layer->fadeBoneSkinOut("face", 0.5f);
    // The bone counts as shown until the fade is complete, so it is still there at 0.4 of 0.5
    // seconds.
    wait(0.4f);
    EXPECT_TRUE(layer->isBoneShow("face"));
    wait(0.1f);
    EXPECT_FALSE(layer->isBoneShow("face"));
    layer->fadeBoneSkinIn("face", 0.5f);
    wait(0.5f);
    // The face sits at the model's position, (320, 480), and this point is 30 below its centre.
    EXPECT_EQ(pixelAt({320, 450}), kRed);
    // A bone the model lacks is reported as shown, not as hidden.
    EXPECT_TRUE(layer->isBoneShow("absent"));
}

}  // namespace
