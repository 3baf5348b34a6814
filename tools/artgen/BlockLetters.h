#pragma once
// The six letters of a level ("HEWING") as thick strokes, on a 40-pixel square at scale 1.

#include "Painter.h"

namespace artgen {

void DrawBlockLetter(Painter& p, char letter, float scale, Color32 c);

}  // namespace artgen
