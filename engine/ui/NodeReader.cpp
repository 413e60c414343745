/*
 * Turns a parsed layout into live nodes under a root panel. A first pass gathers the picture names
 * for the texture cache and skips what it can't read; the second builds the nodes and throws on
 * such values. Building goes depth first: a node is made from its type, given its properties,
 * added to its parent and placed there, and only then given its own children. One count of nodes
 * runs through the whole recursion and, together with the depth limit, bounds the work.
 */
#include "engine/ui/NodeReader.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AudioNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

/// Bounds the reader's recursion, whatever a file holds.
constexpr int kMaxDepth = 32;
/// Our largest layout has 31 nodes; one of thousands would take seconds to fade in.
constexpr int kMaxNodes = 500;

std::string textOf(const Json& json, const char* key) {
    return json.value(key, std::string());
}

// A missing size counts as zero, which is the right extra for a node sized by its share alone.
Size sizeOf(const Json& json) {
    const Vec2 size = json.value("size", Vec2{});
    return {size.x, size.y};
}

// The widget exists before its picture is loaded, so a missing picture still leaves a widget in
// the tree.
template <class Kind>
Kind* withPicture(const Json& json) {
    Kind* widget = Kind::create();
    widget->loadTexture(textOf(json, "image"));
    return widget;
}

Node* makeButton(const Json& json) {
    auto* button = withPicture<Button>(json);
    button->loadPressedTexture(textOf(json, "pressedImage"));
    return button;
}

Node* makeCheckBox(const Json& json) {
    auto* box = withPicture<CheckBox>(json);
    box->loadSelectedTexture(textOf(json, "selectedImage"));
    box->setSelected(json.value("selected", false));
    return box;
}

Node* makeLoadingBar(const Json& json) {
    auto* bar = withPicture<LoadingBar>(json);
    bar->setPercent(json.value("percent", LoadingBar::kFull));
    return bar;
}

/// Null when the file that the node consists of can't be loaded.
Node* makeNode(const Json& json) {
    const std::string type = json.value("type", "node");
    if (type == "node") return Node::create();
    if (type == "sprite") return Sprite::create(textOf(json, "image"));
    if (type == "image") return withPicture<ImageView>(json);
    if (type == "button") return makeButton(json);
    if (type == "checkbox") return makeCheckBox(json);
    if (type == "loadingbar") return makeLoadingBar(json);
    if (type == "panel") return Panel::create();
    if (type == "particle") return ParticleSystem::create(textOf(json, "file"));
    if (type == "audio") return AudioNode::create(textOf(json, "file"));
    throw std::invalid_argument("unknown node type: " + type);
}

/// Where the design area lies in a parent, for "design" or a list of edges.
Vec2 alignmentOf(const std::string& from) {
    // Each word sets one axis and the other stays centred: "left" gives (0, 0.5), "top left" gives
    // (0, 1) and "design" leaves (0.5, 0.5). Of two words for the same axis, the last wins.
    Vec2 alignment = kAnchorCentre;
    std::istringstream words(from);
    for (std::string word; words >> word;) {
        if (word == "left" || word == "right") {
            alignment.x = word == "left" ? 0 : 1;
        } else if (word == "bottom" || word == "top") {
            alignment.y = word == "bottom" ? 0 : 1;
        } else if (word != "design") {
            throw std::invalid_argument("unknown edge: " + word);
        }
    }
    return alignment;
}

// The root's children are placed in the design area by default, deeper nodes in their parent. A
// share overrides `from`, which is then not even checked. For example, (100, 900) from "top" has
// the alignment (0.5, 1) and the offset (100 - 320, 900 - 960) = (-220, -60), so in a parent of
// 768 by 1024 it lands on (164, 964).
Placement readPlacement(const Json& json, bool inRoot) {
    const Vec2 position = json.value("position", Vec2{});
    const std::string from = json.value("from", inRoot ? "design" : "parent");
    Placement placement = json.contains("share") || from == "parent"
                              ? Placement{.share = json.value("share", Vec2{}), .offset = position}
                              : Placement::inDesignArea(position, alignmentOf(from));
    if (json.contains("sizeShare")) placement.sizeShare = json.at("sizeShare").get<Vec2>();
    // This counts only beside a size share: a share of (1, 0) with a size of (-20, 50) makes a
    // node 620 by 50 in a parent 640 wide.
    placement.extraSize = sizeOf(json);
    return placement;
}

// A panel keeps the placement and applies it again when it is resized. For another kind of parent
// it is worked out once, here.
void place(Node& node, const Placement& placement, Node& parent) {
    if (auto* panel = dynamic_cast<Panel*>(&parent)) return panel->place(node, placement);
    node.setPosition(placement.positionIn(parent.getContentSize()));
    if (placement.sizeShare) node.setContentSize(placement.sizeIn(parent.getContentSize()));
}

void readWidget(const Json& json, Widget& widget) {
    // The default is the widget's present setting, so a kind that turns touches on in its
    // constructor keeps them unless the file says otherwise.
    widget.setTouchEnabled(json.value("touchable", widget.isTouchEnabled()));
    if (json.contains("margin")) {
        const auto [left, top, right, bottom] = json.at("margin").get<std::array<float, 4>>();
        widget.setMargin({left, top, right, bottom});
    }
}

Panel::Arrangement arrangementNamed(const std::string& name) {
    if (name == "free") return Panel::Arrangement::Free;
    if (name == "row") return Panel::Arrangement::Row;
    if (name == "column") return Panel::Arrangement::Column;
    throw std::invalid_argument("unknown arrangement: " + name);
}

// Clipping and arrangement fall back to their defaults when the file leaves them out, while the
// fill is left as it was.
void readPanel(const Json& json, Panel& panel) {
    if (json.contains("fill")) panel.setFill(json.at("fill").get<Rgba>());
    panel.setClipping(json.value("clip", false));
    panel.setArrangement(arrangementNamed(json.value("arrange", "free")));
}

void readProperties(const Json& json, Node& node) {
    const Vec2 scale = json.value("scale", Vec2{1, 1});
    node.setName(textOf(json, "name"));
    node.setTag(json.value("tag", kNoTag));
    node.setZ(json.value("z", 0));
    // Kinds differ in their anchor, a panel's being its bottom left corner, so the node's own is
    // the default.
    node.setAnchor(json.value("anchor", node.getAnchor()));
    node.setScale(scale.x, scale.y);
    node.setRotation(json.value("rotation", 0.0f));
    node.setOpacity(toByte(json.value("opacity", float{kOpaque})));
    node.setVisible(json.value("visible", true));
    if (json.contains("color")) node.setColor(json.at("color").get<Rgba>().rgb());
    // A size is set only when the file has one, because setting it would stop a picture widget
    // from taking the size of its picture.
    if (json.contains("size")) node.setContentSize(sizeOf(json));
    if (auto* widget = dynamic_cast<Widget*>(&node)) readWidget(json, *widget);
}

// `depth` is 0 for the root, and `nodes` counts all its descendants but not the root itself. The
// 500th node is accepted and the 501st throws. A node more than 32 levels below the root throws
// even if it has no children.
void readChildren(const Json& json, Node& parent, int depth, int& nodes) {
    if (depth > kMaxDepth) throw std::invalid_argument("nodes are nested too deeply");
    for (const Json& entry : memberOf(json, "children")) {
        if (++nodes > kMaxNodes)
            throw std::invalid_argument(format("more than %d nodes", kMaxNodes));
        Node* made = makeNode(entry);
        // A plain node takes the place of one that can't be loaded, so that its children still
        // have a parent and a timeline still finds its name.
        Node& child = made ? *made : *Node::create();
        readProperties(entry, child);
        // The child is added before it is placed, since a panel that lays itself out drops the
        // placements of nodes that aren't its children.
        parent.addChild(&child);
        place(child, readPlacement(entry, depth == 0), parent);
        // The child already has the size that its placement gives it, so its own children are
        // placed against that size.
        readChildren(entry, child, depth + 1, nodes);
    }
    // After the children, which a row or a column lines up.
    if (auto* panel = dynamic_cast<Panel*>(&parent)) readPanel(json, *panel);
}

/// The pictures that the nodes show, as far down as they may be nested. Skips what isn't a name,
/// which reading the nodes then refuses.
void collectPictures(const Json& json, int depth, std::vector<std::string>& pictures) {
    if (depth > kMaxDepth || !json.is_object()) return;
    // The keys are gathered whatever the node's type, and a picture that is used twice is listed
    // twice.
    for (const char* key : {"image", "pressedImage", "selectedImage"}) {
        if (const auto found = json.find(key); found != json.end() && found->is_string()) {
            pictures.push_back(found->get<std::string>());
        }
    }
    if (const auto children = json.find("children");
        children != json.end() && children->is_array()) {
        for (const Json& child : *children) collectPictures(child, depth + 1, pictures);
    }
}

}  // namespace

void prepareNodePictures(const Json& json) {
    std::vector<std::string> pictures;
    collectPictures(json, 0, pictures);
    textures().prepare(pictures);
}

void readRootNode(const Json& json, Panel& root) {
    // This comes before any node is built, so that decoding can be under way when the widgets load
    // their textures.
    prepareNodePictures(json);
    readProperties(json, root);
    int nodes = 0;
    readChildren(json, root, 0, nodes);
}

}  // namespace engine
