/*
 * Pins down the exact file names and their order in the make-up voice lists and the station sound
 * lists. The first test goes through a table of the lists for painting and for picked items, then
 * checks how forItem() matches item types. The second covers the lists of StationSounds.h and uses
 * kMakeUpSounds again, so both tests agree on the six names that the shadow and lens lists begin
 * with. A renamed, added or reordered sound has to be changed here too.
 */
#include "Classes/scene/MakeUpVoices.h"

#include <gmock/gmock.h>

#include "Classes/scene/StationSounds.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using List = makeup_voices::List;

/// The six make-up sounds that two of the voice lists begin with.
const List kMakeUpSounds = {
    "sound/makeup/makeup_blusher2.mp3", "sound/makeup/makeup_shadow2.mp3",
    "sound/makeup/makeup_brow1.mp3",    "sound/makeup/makeup_blusher1.mp3",
    "sound/makeup/makeup_eyelash2.mp3", "sound/makeup/makeup_gloss.mp3",
};

// Takes the list by value, so the shared constant stays as it is. Repeated names are kept: the
// shadow list has nine entries, with "makeup_shadow2.mp3" as both the second and the eighth.
List after(List list, std::initializer_list<const char*> more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

TEST(MakeUpVoicesTest, EachDoingHasItsOwnWords) {
    // Each row sets a list beside the names expected of it, and `what` tells which row failed.
    const struct {
        const char* what;
        List voices;
        List expected;
    } cases[] = {
        {"blush",
         makeup_voices::blush(),
         {"sound/makeup/makeup_blusher1.mp3", "sound/makeup/makeup_blusher2.mp3",
          "sound/makeup/makeup_brow1.mp3", "sound/makeup/makeup_eyelash2.mp3"}},
        {"rouge",
         makeup_voices::rouge(),
         {"sound/makeup/makeup_rouge.mp3", "sound/makeup/makeup_face.mp3",
          "sound/makeup/makeup_shadow2.mp3", "sound/makeup/makeup_shadow3.mp3",
          "sound/makeup/makeup_hearwear.mp3"}},
        {"brow",
         makeup_voices::brow(),
         {"sound/makeup/makeup_brow1.mp3.mp3", "sound/makeup/makeup_brow2.mp3.mp3"}},
        {"shadow", makeup_voices::shadow(),
         after(kMakeUpSounds, {"sound/makeup/makeup_shadow1.mp3", "sound/makeup/makeup_shadow2.mp3",
                               "sound/makeup/makeup_shadow3.mp3"})},
        {"eyelash",
         makeup_voices::eyelash(),
         {"sound/makeup/makeup_eyelash1.mp3", "sound/makeup/makeup_eyelash.mp3",
          "sound/makeup/makeup_gloss.mp3", "sound/makeup/makeup_shadow3.mp3",
          "sound/makeup/makeup_shadow2.mp3"}},
        {"lenses", makeup_voices::forItem("contact_lens"),
         after(kMakeUpSounds, {"sound/makeup/makeup_blusher2.mp3"})},
        {"earrings",
         makeup_voices::forItem("earings"),
         {"sound/makeup/makeup_gloss.mp3", "sound/makeup/makeup_brow2.mp3",
          "sound/makeup/makeup_hearwear.mp3", "sound/makeup/makeup_shadow2.mp3",
          "sound/makeup/makeup_shadow3.mp3"}},
        {"hair",
         makeup_voices::forItem("hair_style"),
         {"sound/makeup/makeup_hair1.mp3", "sound/makeup/makeup_brow2.mp3",
          "sound/makeup/makeup_hair2.mp3", "sound/makeup/makeup_shadow3.mp3"}},
    };
    for (const auto& [what, voices, expected] : cases) {
        // Compares order and length as well as names, so the lens list must hold
        // "makeup_blusher2.mp3" twice, first and seventh.
        EXPECT_THAT(voices, ElementsAreArray(expected)) << what;
    }
    // Necklaces share the earrings' words, so they are compared with that list, which the table
    // has already checked.
    EXPECT_EQ(makeup_voices::forItem("necklace"), makeup_voices::forItem("earings"));
    // An item type is matched by what it holds, and "earring" is not "earings".
    EXPECT_EQ(makeup_voices::forItem("big_contact_lens"), makeup_voices::forItem("contact_lens"));
    EXPECT_THAT(makeup_voices::forItem("earring"), IsEmpty());
    // A type that matches nothing gets an empty list, which callers have to expect before choosing
    // a voice from it.
    EXPECT_THAT(makeup_voices::forItem("headwear"), IsEmpty());
}

TEST(MakeUpVoicesTest, TheStationSoundListsNameTheirFilesExactly) {
    EXPECT_THAT(bgMusicList, ElementsAre("sound/bg/a-girls-portrait.mp3",
                                         "sound/bg/happygolucky.mp3", "sound/bg/farewell.mp3"));
    EXPECT_THAT(photoVoiceList, ElementsAre("sound/model/photo/photo_wedding_scene.mp3",
                                            "sound/model/photo/photo_forest_scene.mp3",
                                            "sound/model/photo/photo_nightsky_scene.mp3"));
    // Both praise lists hold the same four names in the same order, so one expected list serves
    // for the two.
    const List praise = {"sound/model/wow_look_at_me.mp3", "sound/model/wow_stunning.mp3",
                         "sound/model/so_pretty.mp3", "sound/model/lovely.mp3"};
    EXPECT_THAT(praiseList, ElementsAreArray(praise));
    EXPECT_THAT(praiseList2, ElementsAreArray(praise));
    EXPECT_THAT(congratulationList, ElementsAre("sound/model/congratulations.mp3",
                                                "sound/model/aha_loving_this_one.mp3"));
    // Ties the station's own list to the constant that the expected shadow and lens lists are
    // built from.
    EXPECT_THAT(makeupSoundList, ElementsAreArray(kMakeUpSounds));
    EXPECT_THAT(
        modelVoiceList,
        ElementsAre("sound/model/aha_i_like_lt.mp3", "sound/model/cool.mp3",
                    "sound/model/i_am_getting_different_now.mp3",
                    "sound/model/it_looks_so_good_on_me.mp3", "sound/model/lovely.mp3",
                    "sound/model/nice.mp3", "sound/model/so_pretty.mp3",
                    "sound/model/this_is_just_wonderful.mp3", "sound/model/wow_look_at_me.mp3",
                    "sound/model/wow_stunning.mp3", "sound/model/make_i like the look.mp3"));
}

}  // namespace
