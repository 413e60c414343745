#pragma once

#include <string>

#include "engine/armature/Armature.h"

// Builds the model of the grid stations and dresses her from the game state. A bone or a picture
// that is missing is passed over.

inline constexpr const char* kModelFile = "animation/hair_style/hair style.ExportJson";

/// The model at the centre of the design area, without make-up or jewellery, playing her idle
/// movement. Null when her file can't be read.
engine::Armature* createBareModel();

/// The body picture of the model that the player chose; the first one's until one is chosen.
std::string bodyPicture();
/// Her body: the armature's own is blank, so that only the girl who shows is decoded.
void dressBody(engine::Armature& model);
/// The five sections as the game state records them, and no braid or bun.
void dressHairInParts(engine::Armature& model);
/// Starts decoding the pictures of the hair that `dressHairInParts` or, with the game state's
/// colour picture, `dressHairAsPiece` shows.
void prepareHair();
/// A braid or bun in place of the five sections.
void dressHairAsPiece(engine::Armature& model, const std::string& picture);
/// The highlights that the dye station saved, if any.
void dressSavedHighlights(engine::Armature& model);

/// Shows a picture saved by the dye station on the bone that it was saved from.
void changeBoneSkinWithSprite(engine::Armature& model, const std::string& boneName,
                              engine::Sprite* sprite);
