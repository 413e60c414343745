/*
 * Builds bone names and picture paths from section numbers and hair states, and reads a number
 * back from a bone name.
 */
#include "Classes/scene/station/HairParts.h"

#include "engine/core/Log.h"

using namespace engine;

std::string partBone(int number) {
    return format("chushi_1_%d", number);
}

std::string strandBone(int number) {
    return format("tiaoran_%d", number);
}

int partNumber(const std::string& bone) {
    // Trailing digits 1 to 5 are skipped, so "tiaoran_4" gives 4.
    const std::size_t digit = bone.find_last_not_of("12345") + 1;
    return digit < bone.size() ? bone[digit] - '0' : 0;
}

std::string partPicture(int number, const _HairData& hair) {
    const char* folder =
        hair.kind == kPureColour ? "content/hair_style" : "hair_dye/total/piece/mix";
    return format("%s/%d/%d/%d_%d.png", folder, hair.color, number, hair.style, hair.length);
}
