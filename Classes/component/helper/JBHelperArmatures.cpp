/*
 * Plays armature movements one after another and changes single bones: a touch area, another skin,
 * hidden or shown. The chain functions share one file-wide record, so starting a chain, even on a
 * different armature, replaces what was waiting. playChain fills the record, hooks followChain to
 * the armature and starts the first movement; followChain starts the next one when the current one
 * completes.
 */
#include <deque>

#include "Classes/component/helper/JBHelper.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

/// The chain of movements that is being played.
struct {
    std::string current;
    std::deque<std::string> waiting;
} chain;

// Needs at least one waiting movement. The name is recorded before play, so an event raised from
// within play already finds it current.
void playNext(Armature& armature) {
    chain.current = std::move(chain.waiting.front());
    chain.waiting.pop_front();
    armature.play(chain.current);
}

// Once nothing waits, the next event of any kind unhooks the callback, so the last movement is not
// followed to its end. With a and b: a completes, b starts and the queue is empty; the event after
// that clears the record.
void followChain(Armature* armature, MovementEvent event, const std::string& movement) {
    logLine("%s = %s, t = %d, size = %d", movement.c_str(), chain.current.c_str(),
            static_cast<int>(event), static_cast<int>(chain.waiting.size()));
    if (chain.waiting.empty()) {
        armature->setMovementCallback({});
        chain.current.clear();
    } else if (event == MovementEvent::Complete && movement == chain.current) {
        playNext(*armature);
    }
}

void setDisplayOpacity(Armature* armature, const std::string& boneName, std::uint8_t opacity) {
    if (!armature) {
        logLine("Armature can not be nullptr!");
    } else if (Node* display = armature->getDisplay(boneName)) {
        display->setOpacity(opacity);
    }
}

}  // namespace

// Ends the list given to playChain. It is recognised by its address, so pass this constant and not
// an equal text.
const char JBHelper::kSequenceEnd[] = "SequenceEnd";

void JBHelper::addBoneEvent(Node* parent, Armature* armature, const std::string& boneName,
                            NodeCallback callback) {
    const Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!check(bone, "The Bone is nullptr", __func__)) return;
    const Node* display = bone->getDisplay();
    if (!display || !parent) return;

    // The area takes the display's size and place once and does not follow the bone afterwards.
    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchor(kAnchorCentre);
    area->setContentSize(display->getContentSize());
    area->setPosition(display->toWorld(display->getContentSize().centre()));
    area->setScale(bone->getData().scale.x, bone->getData().scale.y);
    parent->addChild(area);
    addNodeEvent(area, std::move(callback), /*swallows=*/true);
}

void JBHelper::changeBoneSkin(Armature* armature, const std::string& boneName, Sprite* sprite) {
    if (!check(armature, "The Armature is nullptr", __func__)) return;
    Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    // Display 0 must be current before it is read below. Without a sprite, this is all that
    // happens.
    bone->changeDisplay(0);
    if (!sprite) return;
    Sprite* shown = bone->getDisplayAs<Sprite>();
    const bool isFromFile = !bone->getDisplayName(0).empty();
    if (shown && isFromFile) {
        shown->setFrame(sprite->getFrame());
    } else {
        bone->addDisplay(sprite, 0);
    }
}

void JBHelper::changeBoneSkin(Armature* armature, const std::string& boneName,
                              const std::string& path) {
    changeBoneSkin(armature, boneName, Sprite::create(path));
}

void JBHelper::hideBone(Armature* armature, const std::string& boneName) {
    setDisplayOpacity(armature, boneName, 0);
}

void JBHelper::showBone(Armature* armature, const std::string& boneName) {
    setDisplayOpacity(armature, boneName, kOpaque);
}

void JBHelper::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* skin,
                                   float scale) {
    placeScaledSkin(armature, boneName, skin, scale);
}

void JBHelper::playChain(Armature* armature, const char* first,
                         std::initializer_list<const char*> further) {
    if (!armature || !first) return;
    chain.waiting = {first};
    for (const char* name : further) {
        if (!name || name == kSequenceEnd) break;
        chain.waiting.emplace_back(name);
    }
    armature->setMovementCallback(followChain);
    playNext(*armature);
}
