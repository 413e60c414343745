/*
 * Turns short names into the lists of sound files from which the make-up station picks the model's
 * words at random.
 */
#include "Classes/scene/MakeUpVoices.h"

#include "Classes/scene/StationSounds.h"

namespace makeup_voices {

namespace {

// Adds to the end of the list it is given, so "rouge" becomes sound/makeup/makeup_rouge.mp3.
List voices(std::initializer_list<const char*> names, List list = {}) {
    for (const char* name : names)
        list.push_back(std::string("sound/makeup/makeup_") + name + ".mp3");
    return list;
}

}  // namespace

List blush() {
    return voices({"blusher1", "blusher2", "brow1", "eyelash2"});
}

List rouge() {
    return voices({"rouge", "face", "shadow2", "shadow3", "hearwear"});
}

List brow() {
    // These two files do have the extension twice.
    return voices({"brow1.mp3", "brow2.mp3"});
}

List shadow() {
    // The shared list is passed by value, so these names do not pile up in it from call to call.
    return voices({"shadow1", "shadow2", "shadow3"}, makeupSoundList);
}

List eyelash() {
    return voices({"eyelash1", "eyelash", "gloss", "shadow3", "shadow2"});
}

List forItem(const std::string& type) {
    // A word anywhere in the type counts, and the first match below decides.
    const auto holds = [&](const char* word) { return type.find(word) != std::string::npos; };
    if (holds("contact_lens")) return voices({"blusher2"}, makeupSoundList);
    if (holds("earings") || holds("necklace")) {
        return voices({"gloss", "brow2", "hearwear", "shadow2", "shadow3"});
    }
    if (holds("hair_style")) return voices({"hair1", "brow2", "hair2", "shadow3"});
    return {};
}

}  // namespace makeup_voices
