/*
 * Loads the model and picks what each of her bones shows from the game state. `createBareModel`
 * makes the armature that the dressing functions then work on. Hair is either five section bones
 * or one picture on `kDyedPieceBone`, and each of the two hair functions hides what the other
 * shows. Saved highlights go on a second display of their bones, so the first keeps its picture.
 */
#include "Classes/scene/station/ModelDressing.h"

#include <algorithm>
#include <map>

#include "Classes/scene/station/HairParts.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

constexpr Vec2 kModelPlace{320, 480};
constexpr const char* kAccessoryBones[] = {"decorate", "earings", "necklace"};
constexpr const char* kMakeUpBones[] = {"eyeliner", "eye_shadow_1", "eye_shadow",
                                        "eyelash",  "blusher_1",    "blusher",
                                        "face",     "brow",         "lip_gross"};
constexpr int kSavedDisplay = 1;
constexpr int kSavedDisplayZ = 99;

/// A saved picture covers the whole model, so it is moved back from its bone to her origin.
Vec2 savedPictureOffset(const std::string& boneName) {
    static const std::map<std::string, Vec2> kStrandOffsets = {
        {"tiaoran_1", {120, 50}},  {"tiaoran_2", {115, 19}}, {"tiaoran_3", {-110, 48}},
        {"tiaoran_4", {-106, 18}}, {"tiaoran_5", {6, 31}},
    };
    constexpr Vec2 kPieceOffset{-6, -47};
    // "tiaoran_1" moves by {120, 50}; a name not in the table, such as the braid or bun's bone,
    // takes the piece offset.
    const auto found = kStrandOffsets.find(boneName);
    return found != kStrandOffsets.end() ? found->second : kPieceOffset;
}

void changeDisplay(Armature& model, const std::string& boneName, int index) {
    if (Bone* bone = model.getBone(boneName)) bone->changeDisplay(index);
}

void showPicture(Armature& model, const std::string& boneName, const std::string& file) {
    Bone* bone = model.getBone(boneName);
    if (!bone) return;
    // Goes back to the first display even when the file is empty or can't be loaded; the bone then
    // shows what that display already held.
    bone->changeDisplay(0);
    if (file.empty()) return;
    if (const Sprite* picture = Sprite::create(file)) bone->showPicture(picture->getFrame());
}

using PartPictures = std::vector<std::pair<std::string, std::string>>;

/// Her sections' bones, each with the picture that the game state gives it.
PartPictures partPictures() {
    PartPictures parts;
    for (const auto& [part, hair] : GameData::getInstance()->getStyleDataMap()) {
        // The map's keys are the bone names themselves, so "chushi_1_3" yields section 3 for the
        // picture's path.
        parts.emplace_back(part, partPicture(partNumber(part), hair));
    }
    return parts;
}

std::vector<std::string> picturesOf(const PartPictures& parts) {
    std::vector<std::string> pictures;
    for (const auto& [part, picture] : parts) pictures.push_back(picture);
    return pictures;
}

}  // namespace

Armature* createBareModel() {
    Armature* model = Armature::load(kModelFile, "hair style");
    if (!model) return nullptr;
    TQVisibleRect::setPosition(model, kModelPlace.x, kModelPlace.y);
    model->playIndex(0);
    for (const char* name : kAccessoryBones) changeDisplay(*model, name, Bone::kNoDisplay);
    for (const char* name : kMakeUpBones) {
        // Make-up layers keep their display and only turn transparent, while the accessories above
        // show no display at all.
        if (Node* layer = model->getDisplay(name)) layer->setOpacity(0);
    }
    return model;
}

std::string bodyPicture() {
    // An id of 0 or less counts as 1.
    const int id = std::max(GameData::getInstance()->getModelId(), 1);
    return format("animation/hair_style/repalce/h_model%d.png", id);
}

void dressBody(Armature& model) {
    showPicture(model, "body", bodyPicture());
}

void dressHairInParts(Armature& model) {
    changeDisplay(model, kDyedPieceBone, Bone::kNoDisplay);
    changeDisplay(model, kChosenPieceBone, Bone::kNoDisplay);
    const auto parts = partPictures();
    // Started as one batch, since the loop below asks for the pictures one at a time.
    textures().prepare(picturesOf(parts));
    for (const auto& [part, picture] : parts) showPicture(model, part, picture);
}

void prepareHair() {
    const GameData& data = *GameData::getInstance();
    // False means a braid or bun, whose single picture is the one that `fadeInPiece` recorded as
    // the colour path.
    if (!data.getIsPiece()) {
        textures().prepare({data.getColorPath()});
        return;
    }
    textures().prepare(picturesOf(partPictures()));
}

void dressHairAsPiece(Armature& model, const std::string& picture) {
    for (int n = 1; n <= kHairSections; ++n) changeDisplay(model, partBone(n), Bone::kNoDisplay);
    showPicture(model, kDyedPieceBone, picture);
}

void dressSavedHighlights(Armature& model) {
    const GameData& data = *GameData::getInstance();
    // A picture of the whole hair takes precedence, and the strands are then not looked at.
    if (Sprite* wholeHair = data.getMakeUpSprite()) {
        changeBoneSkinWithSprite(model, kChosenPieceBone, wholeHair);
        return;
    }
    for (int n = 1; n <= kHairSections; ++n) {
        // A strand without a saved sprite is passed over by the null check in the function called.
        changeBoneSkinWithSprite(model, strandBone(n), data.getMakeUpdata(strandBone(n)));
    }
}

void changeBoneSkinWithSprite(Armature& model, const std::string& boneName, Sprite* sprite) {
    Bone* bone = model.getBone(boneName);
    if (!bone || !sprite) return;
    // This is the game state's own sprite, not a copy, so its place and order change for whatever
    // else holds it.
    sprite->setPosition(savedPictureOffset(boneName));
    sprite->setZ(kSavedDisplayZ);
    // The display must be added before it can be chosen on the next line.
    bone->addDisplay(sprite, kSavedDisplay);
    bone->changeDisplay(kSavedDisplay);
}
