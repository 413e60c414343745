#include <limits>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "Classes/frame/SceneController.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "playtest/GameAccess.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

/// Every node of a tree, the displays mounted on bones included, with the size of each picture and
/// where it is not transparent.
void describe(const Node& node, int depth, std::ostringstream& out) {
    const Rect box = node.getWorldBox();
    out << std::string(depth, ' ') << typeid(node).name() << " \"" << node.getName() << "\" z "
        << node.getZ() << (node.isVisible() ? "" : " hidden") << " at " << box.origin.x << ","
        << box.origin.y << " " << box.size.width << "x" << box.size.height << " opacity "
        << int(node.getOpacity());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->getTexture()) {
        const Texture& texture = *sprite->getTexture();
        out << " picture " << texture.getSize().width << "x" << texture.getSize().height;
        for (const Rect& patch : texture.getCoverage().getPatches()) {
            out << " " << patch.origin.x << "," << patch.origin.y << "+" << patch.size.width << "x"
                << patch.size.height;
        }
    }
    out << "\n";
    if (const Node* mounted = node.getMounted()) describe(*mounted, depth + 1, out);
    for (const Node* child : node.getChildren()) describe(*child, depth + 1, out);
}

class PicturesAheadTest : public GameTest {
protected:
    struct Visit {
        /// The pictures held a moment before the station is built.
        std::size_t heldBefore;
        std::string tree;
    };

    /// Enters the station from the map, with its pictures made while the loading screen waits or
    /// loaded as it is built, and describes it when its fade has ended.
    Visit visit(const std::string& sceneClass, bool ahead) {
        play("enter MapScene\n model 2");
        enterScene(sceneClass);
        if (!ahead) SceneController::getInstance()->setNextPictures({});
        // The loading screen names them in the step after it is up, and waits at least a quarter
        // of a second. Here the steps come too quickly for the workers to keep up: what is left is
        // made at once.
        play("until LoadingScene\n wait 0.02");
        while (ahead && textures().makePrepared(std::numeric_limits<std::size_t>::max())) {
            std::this_thread::yield();
        }
        Visit visit{.heldBefore = textures().getCount()};
        play("until " + sceneClass);
        std::ostringstream tree;
        describe(*director().getRunningScene(), 0, tree);
        visit.tree = tree.str();
        return visit;
    }
};

TEST_F(PicturesAheadTest, AStationBuiltFromPicturesMadeAheadIsTheStationBuiltAtOnce) {
    play("until HomeScene");
    // The make-up station first: leaving it starts the look afresh.
    for (const char* sceneClass :
         {"MakeUpScene", "WashScene", "StyleScene", "ColorScene", "DecorateScene"}) {
        SCOPED_TRACE(sceneClass);
        const Visit atOnce = visit(sceneClass, false);
        const Visit ahead = visit(sceneClass, true);
        EXPECT_GT(ahead.heldBefore, atOnce.heldBefore + 10);
        EXPECT_EQ(ahead.tree, atOnce.tree);
    }
}

}  // namespace
