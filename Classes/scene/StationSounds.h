/*
 * Holds lists of sound paths as plain data, with no code that picks or plays them. Being inline,
 * each list is one object shared by every source file that includes it. The lists are built at
 * start-up, so the initialiser of a global elsewhere should not count on them being filled.
 */
#pragma once

#include <string>
#include <vector>

// The sound lists of the dye, style, decoration and make-up stations and of the mixing game.

inline const std::vector<std::string> bgMusicList = {
    "sound/bg/a-girls-portrait.mp3",
    "sound/bg/happygolucky.mp3",
    "sound/bg/farewell.mp3",
};

inline const std::vector<std::string> photoVoiceList = {
    "sound/model/photo/photo_wedding_scene.mp3",
    "sound/model/photo/photo_forest_scene.mp3",
    "sound/model/photo/photo_nightsky_scene.mp3",
};

inline const std::vector<std::string> praiseList = {
    "sound/model/wow_look_at_me.mp3",
    "sound/model/wow_stunning.mp3",
    "sound/model/so_pretty.mp3",
    "sound/model/lovely.mp3",
};

inline const std::vector<std::string> congratulationList = {
    "sound/model/congratulations.mp3",
    "sound/model/aha_loving_this_one.mp3",
};

inline const std::vector<std::string> makeupSoundList = {
    "sound/makeup/makeup_blusher2.mp3", "sound/makeup/makeup_shadow2.mp3",
    "sound/makeup/makeup_brow1.mp3",    "sound/makeup/makeup_blusher1.mp3",
    "sound/makeup/makeup_eyelash2.mp3", "sound/makeup/makeup_gloss.mp3",
};

// This is a separate copy, so it has to stay below `praiseList`, which must be built first.
inline const std::vector<std::string> praiseList2 = praiseList;

// All four lines of `praiseList` appear here too, so playing from both lists can repeat one.
inline const std::vector<std::string> modelVoiceList = {
    "sound/model/aha_i_like_lt.mp3",
    "sound/model/cool.mp3",
    "sound/model/i_am_getting_different_now.mp3",
    "sound/model/it_looks_so_good_on_me.mp3",
    "sound/model/lovely.mp3",
    "sound/model/nice.mp3",
    "sound/model/so_pretty.mp3",
    "sound/model/this_is_just_wonderful.mp3",
    "sound/model/wow_look_at_me.mp3",
    "sound/model/wow_stunning.mp3",
    "sound/model/make_i like the look.mp3",
};
