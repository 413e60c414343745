/*
 * Keeps one shared record of the model's look, which scenes fill through the setters and read back
 * later. Hair sections and make-up choices sit in maps under names that also lead to bones, while
 * the highlight strands sit in an array reached by name. The clearing methods each reset a part of
 * this, and a new makeover runs them before it sets the initial hair.
 */
#include "Classes/frame/GameData.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kNaturalStyle = 1;
constexpr int kNaturalColor = 0;
constexpr int kFullLength = 4;

// The whole name must match: "tiaoran_3" gives slot 2, while "tiaoran_6" and "tiaoran_03" give
// none.
std::optional<int> strandSlot(const std::string& name) {
    for (int slot = 0; slot < kHairSections; ++slot) {
        if (name == format("tiaoran_%d", slot + 1)) return slot;
    }
    return std::nullopt;
}

}  // namespace

GameData* GameData::getInstance() {
    static auto* instance = new GameData;
    return instance;
}

void GameData::initData() {
    for (int section = 1; section <= kHairSections; ++section) {
        setStyleData("pure", format("chushi_1_%d", section), kNaturalStyle, kNaturalColor,
                     kFullLength);
    }
    setIsPiece(true);
    setStencilIndex(kNoStencil);
}

void GameData::setStyleData(const std::string& kind, const std::string& key, int style, int color,
                            int length) {
    // An entry already under the key is replaced whole, so a section has one state at a time.
    styleDataMap[key] = {kind, style, color, length};
}

void GameData::initMakeToDress(Armature* armature, const std::string& folder) const {
    if (!armature) return;
    for (const auto& [type, number] : makeUpDataMap) {
        Bone* bone = armature->getBone(type + "_1");
        if (!bone) continue;
        // For a type "t" with number 3 and the folder "f", the bone is "t_1" and the picture
        // "f/t_1/3.png". A missing bone or picture skips just that type.
        const std::string picture = format("%s/%s_1/%ld.png", folder.c_str(), type.c_str(), number);
        if (const SpriteFrame frame = SpriteFrame::load(picture)) bone->showPicture(frame);
    }
}

void GameData::setMakeUpSprites(const std::string& name, Sprite* sprite) {
    if (const auto slot = strandSlot(name)) strands_[*slot] = sprite;
}

Sprite* GameData::getMakeUpdata(const std::string& name) const {
    const auto slot = strandSlot(name);
    return slot ? strands_[*slot].get() : nullptr;
}

void GameData::clearItems() {
    eyeId_ = hairId_ = earringId_ = necklaceId_ = headwearId_ = 0;
    modelRender_ = makeUpRender_ = nullptr;
    eyeShadowSprite_ = makeUpSprite_ = nullptr;
}

void GameData::startNewMakeover() {
    clearMakeUpData();
    clearMask();
    clearStyleData();
    clearDecorateData();
    clearAllData();
    // This has to come last, since clearStyleData above would empty the sections that it fills.
    initData();
}

void GameData::clearAllData() {
    modelId_ = 0;
    clearItems();
    clearGameArmature();
    photoBgId_ = 1;
    clearMakeUpDataMap();
    mapInnerPos_ = {};
    clearHairSalonData();
}

void GameData::clearMakeUpData() {
    clearItems();
    strands_ = {};
}

void GameData::clearHairSalonData() {
    // Unlike the item ids, which are cleared to 0, these two go back to -1, their value in a new
    // instance.
    hairStyleId_ = hairColorId_ = -1;
    defaultColorSign_ = true;
}

bool GameData::createDirectory(const char* path) {
    // The process's mask would take bits from the mode: with 022, 0777 would become 0755. It is
    // put back on success and failure alike. Only the last part of the path is made, so a missing
    // parent gives false.
    const mode_t previousMask = umask(0);
    const bool isThere = mkdir(path, 0777) == 0 || errno == EEXIST;
    umask(previousMask);
    return isThere;
}
