#include "Classes/scene/DefaultScene.h"

#include <array>

#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "framework/layers/Backdrop.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Splash, {&DefaultScene::scene, &DefaultScene::preparePictures}};

constexpr const char* kSplash = "default/studio_loading.jpg";
constexpr float kSplashSeconds = 3;
constexpr float kSheetFrameSeconds = 0.08f;

struct Sheet {
    const char* file;
    int rows;
    int columns;
    int frameCount;
    Vec2 place;
};

constexpr std::array kSheets{
    Sheet{"content/default/right1.png", 2, 8, 15, {545, 585}},
    Sheet{"content/default/right2.png", 3, 6, 18, {510, 441}},
};

/// The first frame draws the splash's picture over the whole screen, and the software renderer
/// first builds the code for drawing a picture so, 5 to 7 ms. That is built now, while a worker is
/// still decoding the picture, which loading it then waits for: a stand-in, opaque as the picture
/// is, drawn as a backdrop draws it. What the code does depends on how a picture is drawn, not on
/// its size or what it shows.
void warmUpDrawing() {
    Ref<Sprite> standIn =
        Sprite::create({make<Texture>(Image(1, 1, premultiplied(kBlack, 1))), {{}, {1, 1}}});
    standIn->setAnchor({});
    renderer().warmUp([&] { standIn->render({renderer()}); });
}

void enterTitle() {
    SceneEnterController::getInstance()->enterHomeSceneWithCrossPromo();
}

std::vector<SpriteFrame> cutIntoCells(Texture* sheet, int rows, int columns, int count) {
    std::vector<SpriteFrame> cells;
    if (!sheet || rows < 1 || columns < 1) return cells;
    const Size cell{sheet->getSize().width / columns, sheet->getSize().height / rows};
    for (int index = 0; index < std::min(count, rows * columns); ++index) {
        cells.push_back({sheet, {cell.at(Vec2(index % columns, index / columns)), cell}});
    }
    return cells;
}

}  // namespace

void DefaultScene::preparePictures() {
    textures().prepare({kSplash});
}

bool DefaultScene::init() {
    warmUpDrawing();
    addChild(Backdrop::create(kSplash));
    run(after(kSplashSeconds, enterTitle));
    run(after(kSplashSeconds / 2, Texture::prepareMipmaps));
    // The fade into the first loading screen then finds its pictures made and its code built.
    run(after(kSplashSeconds * 3 / 4, [] { renderer().prepareFade(); }));
    return true;
}

DefaultScene::~DefaultScene() {
    removeAllChildren();
    textures().dropUnused();
}

void DefaultScene::playAnim(int rows, int columns, int frameCount, Vec2 position,
                            const std::string& sheet, int nextStep, float frameSeconds) {
    Sprite* sprite = Sprite::create();
    sprite->setPicture("content/default/transparent.png");
    sprite->setPosition(position);
    addChild(sprite);
    sprite->run(sequence(
        animate({cutIntoCells(textures().load(sheet), rows, columns, frameCount), frameSeconds}),
        call([this, nextStep] { runStep(nextStep); })));
}

void DefaultScene::runStep(int step) {
    if (step == std::ssize(kSheets)) return enterTitle();
    if (step < 0 || step > std::ssize(kSheets)) return;
    const Sheet& sheet = kSheets[step];
    playAnim(sheet.rows, sheet.columns, sheet.frameCount,
             TQVisibleRect::getPositionAdapted(sheet.place), sheet.file, step + 1,
             kSheetFrameSeconds);
}
