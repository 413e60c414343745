#pragma once

#include "assetgen/hair/Sheet.h"

namespace assetgen::hair {

/// Paints a corkscrew curl that winds down an axis from about the height `top`.
void paintRinglet(Sheet& sheet, const Curve& axis, float top, float radius, const Finish& finish);

/// Paints one tight round curl.
void paintCoil(Sheet& sheet, Point centre, float radius, Finish finish, Dice& dice);

/// Paints a three-strand plait along an axis, from one half-width to another.
void paintPlait(Sheet& sheet, const Curve& axis, float rootRadius, float tipRadius);

/// Paints the loose tuft of hair that spreads from a tie, along an axis.
void paintTuft(Sheet& sheet, const Curve& axis, float radius, Dice& dice);

/// Paints a bun that is wound round and round like a rose.
void paintSwirl(Sheet& sheet, Point centre, float radius);

/// Paints a bun whose hair is folded over from the top, like a dancer's.
void paintBun(Sheet& sheet, Point centre, Point radii);

}  // namespace assetgen::hair
