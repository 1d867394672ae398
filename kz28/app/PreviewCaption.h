// The lines the preview shows under its picture: the scale and the length
// OK will draw, the terminals by what they draw, and what the user would
// not otherwise see (a box read as 0, a settings file that was not read).
// They only tell: the checks and the construction are OK's own.
#pragma once

#include <vector>

#include "kz28/app/Unit1.h"

namespace kz28 {

struct CaptionLine {
  Text text;
  bool notice = false;  // something read otherwise than the user may think
};

// drawn: the checks passed and the construction drew; without it only what
// concerns the whole run (the settings file) is told.
std::vector<CaptionLine> PreviewCaption(const TForm1& form, bool drawn);

// True when the text reads as the number it shows, false when it reads as 0
// only because it is not a number (an empty text, "abc", "２", "2,5").
bool IsNumberText(const Text& s);

}  // namespace kz28
