// jwc-tool render on arbitrary exchange bytes: whatever the file holds (texts
// with markup characters, control characters, broken encodings, numbers past
// a double), the SVG is well-formed XML as a real parser (expat) reads it.
#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/platform/internal/TempDirTestSupport.h"
#include "kz28/scene/DrawingScene.h"
#include "kz28/scene/SvgWriter.h"

using namespace kz28;

namespace {

void CheckWellFormed(const std::string& svg) {
  XML_Parser p = XML_ParserCreate(nullptr);
  fuzz::Check(p != nullptr, "an XML parser");
  const bool ok = XML_Parse(p, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  if (!ok) {
    const std::string why = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
                            std::to_string(XML_GetCurrentLineNumber(p)) + "\n" + svg;
    XML_ParserFree(p);
    fuzz::Fail("the SVG is not well-formed XML", why);
  }
  XML_ParserFree(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::ScopedTempDir dir(fuzz::ScratchBase());
  dir.Write("ANSWER.TXT", fuzz::Bytes(data, size));

  TJGdata jg;
  FileError err;  // a cut answer is drawn as far as it goes
  fuzz::Check(jg.OpenTempFile(dir.Name("ANSWER.TXT"), err), "an existing file reads");
  RenderScene scene = SceneOfDrawing(jg);
  // --points with the same file: its indicated points over the drawing.
  if (size % 2 == 1) AddIndicatedPoints(scene, jg, 1.0);
  CheckWellFormed(SceneToSvg(scene));
  return 0;
}
