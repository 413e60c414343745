/*
 * Checks what the shared game state resets, what each of its clearing methods releases or keeps,
 * and when it can make a directory.
 */
#include "Classes/frame/GameData.h"

#include "engine/files/FileSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class GameDataTest : public EngineTest {
protected:
    GameData& data = *GameData::getInstance();
};

TEST_F(GameDataTest, TheInitialHairReplacesTheFiveSectionsAndNothingElse) {
    // The first key is one of the five sections and is overwritten by initData(); "other" is not
    // and survives, which makes six entries.
    data.setStyleData("mix", "chushi_1_3", 5, 2, 1);
    data.setStyleData("mix", "other", 5, 2, 1);
    data.setStencilIndex(3);
    data.initData();
    auto hair = data.getStyleDataMap();
    EXPECT_EQ(hair.size(), 6u);
    EXPECT_EQ(hair["chushi_1_3"], (_HairData{"pure", 1, 0, 4}));
    EXPECT_TRUE(data.getIsPiece());
    EXPECT_EQ(data.getStencilIndex(), -1);
}

TEST_F(GameDataTest, EachClearLetsGoOfItsOwnShare) {
    const Weak<Sprite> strand = Sprite::create(), piece = Sprite::create(),
                       stray = Sprite::create();
    // The weak references show what the game state holds: tiaoran_5 is kept, while nothing keeps
    // tiaoran_6 past the next step.
    data.setMakeUpSprites("tiaoran_5", strand);
    data.setMakeUpSprites("tiaoran_6", stray);
    data.setMakeUpSprite(piece);
    data.setModelId(2);
    step();
    EXPECT_FALSE(stray);
    EXPECT_TRUE(piece);

    data.clearAllData();
    EXPECT_FALSE(piece);
    EXPECT_EQ(data.getModelId(), 0);
    // clearAllData() leaves the strands alone. Only clearMakeUpData() below releases them, and
    // that in turn keeps the necklace's number.
    ASSERT_TRUE(strand);
    EXPECT_EQ(data.getChoose_5(), strand.get());

    data.setMakeUpData("necklace", 4);
    data.clearMakeUpData();
    EXPECT_FALSE(strand);
    EXPECT_EQ(data.getMakeUpDataMap().at("necklace"), 4);
}

TEST_F(GameDataTest, ADirectoryIsMadeOnceAndNeedsItsParent) {
    const std::string folder = files().getWritablePath() + "album";
    EXPECT_FALSE(data.createDirectory((folder + "/inner").c_str()));
    EXPECT_TRUE(data.createDirectory(folder.c_str()));
    EXPECT_TRUE(data.createDirectory(folder.c_str()));
}

}  // namespace
