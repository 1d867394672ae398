// The settings-file loader on arbitrary bytes: every control ends within its
// items, and what is stored loads back as it was stored.
#include <cstddef>
#include <cstdint>

#include "kz28/app/AppTestSupport.h"
#include "kz28/app/ControlTable.h"
#include "kz28/fuzz/FuzzSupport.h"

using namespace kz28;

namespace {

struct Values {
  int32_t fmx, fmy;
  std::array<int32_t, 20> index;
  std::array<Text, 20> text;
  std::array<bool, 20> checked;
  bool operator==(const Values&) const = default;
};

Values Snapshot(const TForm1& f) {
  Values v{};
  v.fmx = f.Fmx;
  v.fmy = f.Fmy;
  for (size_t i = 0; i < kControlsInTabOrder.size(); ++i) {
    const ControlInfo& c = kControlsInTabOrder[i];
    switch (c.kind) {
      case ControlKind::DropDown:
      case ControlKind::Radio:
        v.index[i] = f.*c.index;
        break;
      case ControlKind::Edit:
        v.text[i] = f.*c.text;
        break;
      case ControlKind::Check:
        v.checked[i] = f.*c.checked;
        break;
    }
  }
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
  static const fuzz::ScratchFolder dir;
  dir.Remove("JWC_TEMP.TXT");
  dir.Write("mr64.dat", data, size);

  test::FakeView view(dir.Dir());
  TForm1 form(view);
  form.FormShow();  // builds the text-style list the stored index selects in
  CheckRanges(form);

  // A loaded file may hold what the writer never writes (a lone surrogate,
  // a NUL); once stored, a second round changes nothing.
  form.SaveDatFile();
  fuzz::Check(dir.FileCount() == 1, "exactly the settings file");
  TForm1 second(view);
  second.FormShow();
  const Values stored = Snapshot(second);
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
