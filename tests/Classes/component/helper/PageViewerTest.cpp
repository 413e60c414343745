#include "Classes/component/helper/PageViewer.h"

#include <gmock/gmock.h>

#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Three pages along the bottom of the screen; the second, with three items, is shown.
class PageViewerTest : public EngineTest {
protected:
    PageViewerTest() {
        viewer->setPosition({320, 100});
        viewer->pageChangeCallback = [this](int page) { turns.push_back(page); };
        for (const int page : {0, 5, 2, 2, 3}) {
            viewer->addItem(ColorLayer::create(kRed, {60, 60}), page);
        }
        viewer->setPage(2);
        pixelAt({});
    }

    void pull(float distance) {
        press({320, 150});
        moveTo({320 + distance, 150});
    }
    float offsetOfPage(int page) const { return viewer->getPages()[page - 1]->getPosition().x; }

    PageViewer* viewer = show(PageViewer::create(200));
    std::vector<int> turns;
};

TEST_F(PageViewerTest, ATenthOfTheWidthTurnsThePageAndTheEndsHoldBack) {
    pull(-63);
    release();
    wait(0.25f);
    EXPECT_NEAR(offsetOfPage(2), 0, 0.01);
    EXPECT_THAT(turns, ElementsAre());

    viewer->setPage(2);
    pixelAt({});
    pull(-64);
    release();
    EXPECT_THAT(turns, ElementsAre(3));
    wait(0.25f);
    EXPECT_NEAR(offsetOfPage(3), 0, 0.01);

    pull(-500);
    EXPECT_NEAR(offsetOfPage(3), -320, 0.01);
    release();
    wait(0.25f);
    EXPECT_NEAR(offsetOfPage(3), 0, 0.01);
    EXPECT_THAT(turns, ElementsAre(3));
}

TEST_F(PageViewerTest, APressedItemDimsUntilItIsReleasedOrDraggedAway) {
    const Node* item = viewer->getItem(2, 3);
    const Vec2 onItem{533, 30};
    tap(onItem);
    EXPECT_EQ(item->getOpacity(), 255) << "with no callback too";

    std::vector<std::tuple<const Object*, int, int>> clicks;
    viewer->itemClickCallback = [&](auto... told) { clicks.emplace_back(told...); };
    press(onItem);
    glideTo(onItem - Vec2{80, 0}, 8);
    EXPECT_EQ(item->getOpacity(), 127);
    release();
    press(onItem);
    moveTo(onItem - Vec2{11, 0});
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(offsetOfPage(2), -11);
    release();
    EXPECT_THAT(clicks, ElementsAre(std::tuple(item, 1, 2)));
}

TEST_F(PageViewerTest, TheMarkedDotChangesWhenATimedScrollEnds) {
    writePicture("dot.png", 20, 20, kBlue);
    writePicture("mark.png", 10, 10, kGreen);
    viewer->setIndicate("mark.png", "mark.png");
    viewer->setIndicate("dot.png", "mark.png");
    viewer->setIndicate("absent.png", "mark.png");
    EXPECT_EQ(countLogged("not found img:absent.png"), 1);
    viewer->setPage(2);
    const auto dots = [&] {
        return std::vector{pixelAt({280, 10}), pixelAt({320, 10}), pixelAt({360, 10}),
                           pixelAt({2, 2})};
    };
    EXPECT_THAT(dots(), ElementsAre(kBlue, kGreen, kBlue, kBare));

    int done = 0;
    viewer->scrollToPage(1, 0.5f, [&](int page) { done = page; });
    wait(0.45f);
    EXPECT_EQ(dots()[1], kGreen);
    EXPECT_EQ(done, 0);
    wait(0.1f);
    EXPECT_THAT(dots(), ElementsAre(kGreen, kBlue, kBlue, kBare));
    EXPECT_EQ(done, 1);
    EXPECT_THAT(turns, ElementsAre());
}

}  // namespace
