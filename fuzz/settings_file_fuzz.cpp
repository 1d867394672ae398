// The settings-file loader on arbitrary bytes: every control ends within its
// items, and what is stored loads back as it was stored.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "kz28/app/AppTestSupport.h"
#include "kz28/app/ControlTable.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

using namespace kz28;

namespace {

// The window position and every control's value as the settings file holds it.
std::vector<Text> Snapshot(const TForm1& f) {
  std::vector<Text> v = {IntToText(f.Fmx), IntToText(f.Fmy)};
  for (const ControlInfo& c : kControlsInTabOrder) v.push_back(ValueText(f, c));
  return v;
}

void CheckRanges(const TForm1& f) {
  for (const ControlInfo& c : kControlsInTabOrder) {
    if (c.kind == ControlKind::DropDown)
      fuzz::Check(f.*c.index >= -1 && f.*c.index < ItemCount(f, c), c.name);
    if (c.kind == ControlKind::Radio) fuzz::Check(f.*c.index >= 0 && f.*c.index < ItemCount(f, c), c.name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::ScopedTempDir dir(fuzz::ScratchBase());
  std::error_code ec;
  std::filesystem::remove(dir.File("JWC_TEMP.TXT"), ec);
  dir.Write("mr64.dat", fuzz::Bytes(data, size));

  test::FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();  // builds the text-style list the stored index selects in
  CheckRanges(form);

  // A loaded file may hold what the writer never writes (a lone surrogate,
  // a NUL); once stored, a second round changes nothing.
  form.SaveDatFile();
  fuzz::Check(dir.Entries().size() == 1, "exactly the settings file");
  TForm1 second(view);
  second.FormShow();
  const std::vector<Text> stored = Snapshot(second);
  second.SaveDatFile();
  const std::string bytes = dir.Read("mr64.dat");
  TForm1 third(view);
  third.FormShow();
  if (!(Snapshot(third) == stored)) fuzz::Fail("settings changed on a second round", bytes);
  form.FormClose();
  second.FormClose();
  third.FormClose();
  return 0;
}
