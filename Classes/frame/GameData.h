#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

/// The hair is made of this many sections, on the bones "chushi_1_1" and onward.
inline constexpr int kHairSections = 5;

/// The state of one hair section.
struct _HairData {
    /// "pure" for a single colour, "mix" for a mixed one.
    std::string kind;
    /// 1 is the natural wave, 2 to 5 are curls, 8 is straight.
    int style = 0;
    int color = 0;
    /// From 1, the shortest, to 4.
    int length = 0;

    bool operator==(const _HairData&) const = default;
};

/// Carries the model's look from scene to scene. It lives in memory only.
class GameData : public engine::Object {
public:
    static constexpr int kNoStencil = -1;

    static GameData* getInstance();

    /// The dyed braid or bun, saved by the dye station for the later ones.
    virtual engine::Sprite* getMakeUpSprite() const { return makeUpSprite_; }
    virtual void setMakeUpSprite(engine::Sprite* value) { makeUpSprite_ = value; }

    virtual engine::Sprite* getEyeShadowSprite() const { return eyeShadowSprite_; }
    virtual void setEyeShadowSprite(engine::Sprite* value) { eyeShadowSprite_ = value; }
    virtual int getPhotoBgId() const { return photoBgId_; }
    virtual void setPhotoBgId(int value) { photoBgId_ = value; }

    /// Where the scissors' animation cuts.
    virtual engine::Vec2 getMapInnerPos() const { return mapInnerPos_; }
    virtual void setMapInnerPos(engine::Vec2 value) { mapInnerPos_ = value; }

    virtual engine::RenderTexture* getModelRender() const { return modelRender_; }
    virtual void setModelRender(engine::RenderTexture* value) { modelRender_ = value; }
    virtual engine::RenderTexture* getMakeUpRender() const { return makeUpRender_; }
    virtual void setMakeUpRender(engine::RenderTexture* value) { makeUpRender_ = value; }
    virtual engine::Armature* getGameArmature() const { return gameArmature_; }
    virtual void setGameArmature(engine::Armature* value) { gameArmature_ = value; }

    /// 1 to 4; 0 while none is chosen.
    virtual int getModelId() const { return modelId_; }
    virtual void setModelId(int value) { modelId_ = value; }

    virtual long getEyeId() const { return eyeId_; }
    virtual void setEyeId(long value) { eyeId_ = value; }
    virtual long getHairId() const { return hairId_; }
    virtual void setHairId(long value) { hairId_ = value; }
    virtual long getEarringId() const { return earringId_; }
    virtual void setEarringId(long value) { earringId_ = value; }
    virtual long getNecklaceId() const { return necklaceId_; }
    virtual void setNecklaceId(long value) { necklaceId_ = value; }
    virtual long getHeadwearId() const { return headwearId_; }
    virtual void setHeadwearId(long value) { headwearId_ = value; }
    virtual long getHairColorId() const { return hairColorId_; }
    virtual void setHairColorId(long value) { hairColorId_ = value; }
    virtual long getHairStyleId() const { return hairStyleId_; }
    virtual void setHairStyleId(long value) { hairStyleId_ = value; }
    virtual bool getDefaultColorSign() const { return defaultColorSign_; }
    virtual void setDefaultColorSign(bool value) { defaultColorSign_ = value; }

    /// Where a tool's animation plays once the finger is lifted.
    virtual engine::Vec2 getToolPos() const { return toolPos_; }
    virtual void setToolPos(engine::Vec2 value) { toolPos_ = value; }

    /// The chosen bun and braid, from 1; choosing one sets the other to -1.
    virtual int getBunInId() const { return bunInId_; }
    virtual void setBunInId(int value) { bunInId_ = value; }
    virtual int getBraidsId() const { return braidsId_; }
    virtual void setBraidsId(int value) { braidsId_ = value; }

    /// True while the hair is in its five sections, false once a braid or bun has replaced them.
    virtual bool getIsPiece() const { return isPiece_; }
    virtual void setIsPiece(bool value) { isPiece_ = value; }

    /// A station's request that the tool play its animation, and the picture to play it with.
    virtual bool getAnimationFlag() const { return animationFlag_; }
    virtual void setAnimationFlag(bool value) { animationFlag_ = value; }
    virtual std::string getAnimationPath() const { return animationPath_; }
    virtual void setAnimationPath(std::string value) { animationPath_ = std::move(value); }

    /// The hair sections, each in a colour of its own; shared with the logics that pick from it.
    virtual engine::Image* getPixelMask() const { return pixelMask_; }
    virtual void setPixelMask(engine::Image* value) { pixelMask_ = value; }

    /// The glitter pattern, or `kNoStencil`.
    virtual int getStencilIndex() const { return stencilIndex_; }
    virtual void setStencilIndex(int value) { stencilIndex_ = value; }

    /// The picture of the braid or bun in its current colour.
    virtual std::string getColorPath() const { return colorPath_; }
    virtual void setColorPath(std::string value) { colorPath_ = std::move(value); }

    /// The five highlight strands, saved by the dye station.
    virtual engine::Sprite* getChoose_1() const { return strands_[0]; }
    virtual void setChoose_1(engine::Sprite* value) { strands_[0] = value; }
    virtual engine::Sprite* getChoose_2() const { return strands_[1]; }
    virtual void setChoose_2(engine::Sprite* value) { strands_[1] = value; }
    virtual engine::Sprite* getChoose_3() const { return strands_[2]; }
    virtual void setChoose_3(engine::Sprite* value) { strands_[2] = value; }
    virtual engine::Sprite* getChoose_4() const { return strands_[3]; }
    virtual void setChoose_4(engine::Sprite* value) { strands_[3] = value; }
    virtual engine::Sprite* getChoose_5() const { return strands_[4]; }
    virtual void setChoose_5(engine::Sprite* value) { strands_[4] = value; }

    /// The picture of the hair decoration; empty for none.
    virtual std::string getDecoratePath() const { return decoratePath_; }
    virtual void setDecoratePath(std::string value) { decoratePath_ = std::move(value); }

    /// The initial hair: five natural sections of full length, and no glitter.
    void initData();
    void setStyleData(const std::string& kind, const std::string& key, int style, int color,
                      int length);
    /// A copy, by the sections' bone names.
    std::map<std::string, _HairData> getStyleDataMap() const { return styleDataMap; }
    void clearStyleData() { styleDataMap.clear(); }

    void setMakeUpData(const std::string& type, long number) { makeUpDataMap[type] = number; }
    std::map<std::string, long> getMakeUpDataMap() const { return makeUpDataMap; }
    void clearMakeUpDataMap() { makeUpDataMap.clear(); }
    /// Puts every recorded make-up choice on a model, with the pictures under the folder.
    void initMakeToDress(engine::Armature* armature, const std::string& folder) const;

    /// The saved strands by their bone names, "tiaoran_1" to "tiaoran_5"; other names hold nothing.
    void setMakeUpSprites(const std::string& name, engine::Sprite* sprite);
    engine::Sprite* getMakeUpdata(const std::string& name) const;

    /// Forgets the model and her whole look, and sets the initial hair.
    void startNewMakeover();
    /// The model, the items and the make-up; the hair and the saved strands stay.
    void clearAllData();
    /// The items and all saved pictures; the make-up map stays.
    void clearMakeUpData();
    void clearHairSalonData();
    void clearDecorateData() { decoratePath_.clear(); }
    void clearGameArmature() { gameArmature_ = nullptr; }
    void clearMask() { pixelMask_ = nullptr; }

    void initStyleToDye(engine::Armature* /*armature*/) {}
    /// Unpacks nothing, and says so.
    bool unzipFile(const std::string& /*path*/) { return false; }
    /// True when the directory was made or was there already.
    bool createDirectory(const char* path);

private:
    GameData() = default;
    void clearItems();

    engine::Ref<engine::Sprite> makeUpSprite_;
    engine::Ref<engine::Sprite> eyeShadowSprite_;
    int photoBgId_ = 1;
    engine::Vec2 mapInnerPos_;
    engine::Ref<engine::RenderTexture> modelRender_;
    engine::Ref<engine::RenderTexture> makeUpRender_;
    engine::Ref<engine::Armature> gameArmature_;
    int modelId_ = 0;
    long eyeId_ = 0;
    long hairId_ = 0;
    long earringId_ = 0;
    long necklaceId_ = 0;
    long headwearId_ = 0;
    long hairColorId_ = -1;
    long hairStyleId_ = -1;
    bool defaultColorSign_ = true;
    engine::Vec2 toolPos_;
    int bunInId_ = 0;
    int braidsId_ = 0;
    bool isPiece_ = false;
    bool animationFlag_ = false;
    std::string animationPath_;
    engine::Ref<engine::Image> pixelMask_;
    int stencilIndex_ = kNoStencil;
    std::string colorPath_;
    std::array<engine::Ref<engine::Sprite>, kHairSections> strands_;
    std::string decoratePath_;
    std::map<std::string, _HairData> styleDataMap;
    std::map<std::string, engine::Sprite*> spriteMap;
    std::map<std::string, long> makeUpDataMap;
};
