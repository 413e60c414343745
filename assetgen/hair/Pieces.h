#pragma once

#include "assetgen/hair/Dye.h"

namespace assetgen::hair {

/// The hairdos that replace the five sections with one picture.
enum class Piece { TwinPlaits, SidePlait, CrownPlait, TopBun, TwinBuns, SideBun };

/// Hair with the heights over which mixed colours run on it.
struct Hairdo {
    Sheet sheet;
    Run run;
};

/// Draws a piece to be laid over a model: what lies behind her `body` is left out.
Hairdo drawPiece(Piece piece, const Image& body);

}  // namespace assetgen::hair
