// kz28-cli: the dialog's run cycle without a window, for scripts and for
// trying the tool on a host file without Jw_cad.
#include <exception>

#include "kz28/app/ControlTable.h"
#include "kz28/app/DialogTexts.h"
#include "kz28/app/cli/CliOptions.h"
#include "kz28/app/cli/ConsoleView.h"
#include "kz28/platform/PlatformInternal.h"
#include "kz28Version.h"

namespace kz28 {
namespace {

// These codes are what scripts see; kCliUsage lists them too, so both must change together.
constexpr int kExitOk = 0;
constexpr int kExitCheckFailed = 2;
constexpr int kExitRefused = 3;
constexpr int kExitUsage = 64;

void PrintControls(const TForm1& f) {
  std::string out = "Fmx=" + TextToUtf8(IntToText(f.Fmx)) + "\nFmy=" + TextToUtf8(IntToText(f.Fmy)) + "\n";
  for (const ControlInfo& c : kControlsInTabOrder)
    out += std::string(c.name) + "=" + TextToUtf8(ValueText(f, c)) + "\n";
  // The choices of ComboBox3 come from the form, so they are listed with the indexes that --set
  // takes.
  for (size_t i = 0; i < f.ComboBox3Items.size(); ++i)
    out += "ComboBox3.item" + std::to_string(i) + "=" + TextToUtf8(f.ComboBox3Items[i]) + "\n";
  WriteStdoutBytes(out);
}

int UsageError(const std::string& why) {
  WriteStderrBytes(FillIn(kCliError, {why}) + kCliUsage);
  return kExitUsage;
}

// Runs the form through one cycle of show, act and close. Help and version return before a form
// exists, so they run none of its code.
int Run(const std::vector<std::string>& args) {
  CliOptions opt;
  std::string error;
  if (!ParseCliOptions(args, opt, error)) return UsageError(error);
  if (opt.action == CliAction::Help) {
    WriteStdoutBytes(kCliUsage);
    return kExitOk;
  }
  if (opt.action == CliAction::Version) {
    WriteStdoutBytes("kz28-cli " KZ28_VERSION "\n");
    return kExitOk;
  }
  Text dir = ExecutableFolder();
  if (opt.dir) {
    dir = WithTrailingSeparator(Utf8ToText(*opt.dir));
    if (!IsFolder(dir)) return UsageError(FillIn(kCliNoSuchFolder, {*opt.dir}));
  }

  // The view and the form refer to each other: the view must exist first, and Attach completes the
  // link before FormShow runs.
  ConsoleView view(dir, opt.verbose);
  TForm1 form(view);
  view.Attach(&form);
  form.FormShow();
  // Applied after FormShow, so that values it sets cannot replace those from the command line.
  for (const CliSetting& s : opt.settings) ApplySetting(form, s);

  int rc = kExitOk;
  switch (opt.action) {
    case CliAction::Ok:
      form.Button1Click();
      // Nobody is there to correct a failed check: the window just closes.
      if (!view.CloseRequested()) rc = kExitCheckFailed;
      break;
    case CliAction::Cancel:
      form.Button2Click();
      break;
    case CliAction::Show:
      PrintControls(form);
      break;
    case CliAction::Close:
    case CliAction::Help:
    case CliAction::Version:
      break;
  }
  // A failed check and a cancel come through here too; no action in the switch skips it.
  form.FormClose();
  // A failed check keeps its own code; a refusal is reported only when rc is still kExitOk.
  if (rc == kExitOk && form.DimRefused) rc = kExitRefused;
  return rc;
}

}  // namespace
}  // namespace kz28

int main(int argc, char** argv) {
  const std::vector<std::string> args = kz28::StartConsoleProgram(argc, argv);
  try {
    return kz28::Run(args);
  } catch (const std::exception& e) {
    // The dialog would skip storing the settings here too; say why.
    kz28::WriteStderrBytes(kz28::FillIn(kz28::kCliError, {e.what()}));
    // 1 is none of the codes that Run returns.
    return 1;
  }
}
