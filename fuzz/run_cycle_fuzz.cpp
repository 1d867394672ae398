// The whole run on a fuzzed JWC_TEMP.TXT: show, a fixed valid setting, OK,
// close. The answer holds no non-finite number and reads again, and nothing
// but the two files is left in the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "kz28/app/AppTestSupport.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

using namespace kz28;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::ScopedTempDir dir(fuzz::ScratchBase());
  std::error_code ec;
  std::filesystem::remove(dir.File("mr64.dat"), ec);
  dir.Write("JWC_TEMP.TXT", fuzz::Bytes(data, size));

  test::FakeView view(dir.Dir());
  TForm1 form(view);
  view.form = &form;
  form.FormShow();
  // Valid whatever the file says; the size picks terminals and the entity
  // form so that every drawing path gets inputs.
  form.ComboBox1 = static_cast<int32_t>(size % 12);
  form.ComboBox2 = static_cast<int32_t>((size / 12) % 12);
  form.ComboBox3 = static_cast<int32_t>((size / 144) % 11);
  form.CheckBox4 = (size / 1584) % 2 == 1;
  form.Edit2 = u"≒";
  form.Edit3 = u" mm";
  form.Button1Click();
  fuzz::Check(form.OKflag && view.messages.empty(), "the fixed setting passes every check");
  form.FormClose();

  const std::string answer = dir.Read("JWC_TEMP.TXT");
  fuzz::Check(dir.Entries().size() == 2, "exactly the exchange and the settings file");
  if (form.DimRefused) return 0;  // the host's file stays as it was

  Text content;
  TextEncoding enc;
  DecodeTextBytes(answer, content, enc);
  for (const Text& line : SplitLines(content)) {
    if (fuzz::HoldsNonFinite(line.substr(0, line.find(u'"'))))
      fuzz::Fail("non-finite number written", TextToUtf8(line));
  }
  TJGdata again;
  fuzz::Check(again.OpenTempFile(dir.Name("JWC_TEMP.TXT")), "the answer reads again");
  return 0;
}
