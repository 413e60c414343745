#pragma once

#include <string>
#include <vector>

#include "framework/layers/ToolLayer.h"

/// A tool's data with the two further cells of a mixing table. The tool keeps only the common part.
struct MixToolBean : ToolBean {
    std::string animationName;
    std::string changeBoneName;
};

/// The base of a mixing game. Its tools stand not on a strip but in "levels": named nodes of the
/// layout, which hold a placeholder for each. Levels are counted from 1.
class MixLayer : public ToolLayer {
public:
    /// Creates a tool for each row, in the level that its "level" cell names and with the row's
    /// number as its tag. A row that finds no placeholder there is skipped.
    void loadTools(const std::string& table);
    /// Null when the level has no tool with that tag.
    Tool* getTool(int level, int tag) const;
    bool toolIsInLevel(const Tool* tool, int level) const;
    /// The first level that holds the tool, or 0.
    int getToolLevelIndex(const Tool* tool) const;

    /// Gives each named display k of the bone the picture BONE/INDEX_k.png under the root path, or
    /// else BONE/INDEX.png.
    void changeBoneSkin(const std::string& bone, int index);
    /// Gives all named displays of the bone this picture.
    void changeBoneSkin(const std::string& bone, const std::string& picture);
    void changeBoneSkinWithList(const std::vector<std::string>& bones, int index);

    virtual std::string getMixRootPath() const { return "content/mixwater"; }

protected:
    void setUpModel() final;
    /// Hides the parts of the model that appear later.
    virtual void preHideModel() = 0;

private:
    using ToolLayer::loadTools;

    engine::Node* findLevel(int level) const;

    /// In the order in which the table names them.
    std::vector<engine::Ref<engine::Node>> levels_;
    std::vector<engine::Ref<Tool>> tools_;
};
