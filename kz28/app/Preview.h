// What the dialog's preview shows for the current values: the answer OK would
// give, drawn over the indicated points, or the message OK would show instead.
#pragma once

#include <string>

#include "kz28/app/PreviewCaption.h"
#include "kz28/app/Unit1.h"
#include "kz28/scene/RenderScene.h"

namespace kz28 {

struct DialogPreview {
  Text message;                 // a failed check's or the refusal's; empty when drawn
  const char* focus = nullptr;  // the failed check's control
  bool refused = false;         // the construction refused a zero length
  std::string answer;           // the bytes OK would write as the exchange file
  RenderScene scene;
  std::vector<CaptionLine> caption;  // the lines under the picture
};

// Runs the checks and the construction as OK would, on the form's exchange
// data with a command buffer of its own: neither file is touched, and the
// data is left as FormShow left it, so OK afterwards writes what it would
// have written. An empty preview before FormShow.
DialogPreview PreviewAnswer(TForm1& form);

}  // namespace kz28
