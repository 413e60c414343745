#pragma once

#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/Logic_MakeUp.h"

/// Paints the chosen item's picture on a part. The first logic on a part puts a canvas in place of
/// its display; the later ones share that.
class Logic_10 : public Logic_MakeUp {
public:
    RUNTIME_CLASS(Logic_10);

    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    /// Fades the painting away.
    void clearResults() override;
    /// The canvas takes the item's picture at the next touch.
    void updateIndex(long index) override;

    /// The picture that strokes reveal.
    const std::string& getTexturePath() const { return texturePath_; }

protected:
    /// The first logic on a part: its first picture and its brush.
    std::vector<std::string> getSetUpPictures(std::set<std::string>& partsTaken) const override;
    /// The picture to begin with, which also gives a new canvas its size.
    virtual std::string getFirstTexturePath() const { return getItemPath(); }
    /// Readies a canvas that this logic has just created.
    virtual void prepareCanvas(ScribbleArmatureNode& canvas);
    /// Readies the brush for a stroke. This one keeps whatever brush picture the canvas last had.
    virtual void prepareBrush(ScribbleArmatureNode& canvas);
    /// Changes the picture, on the canvas too.
    void retarget(std::string texturePath);

private:
    std::string getItemPath() const;

    engine::Weak<ScribbleArmatureNode> canvas_;
    std::string texturePath_;
};
