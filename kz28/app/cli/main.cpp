// kz28-cli: the dialog's run cycle without a window, for scripts and for
// trying the tool on a host file without Jw_cad.
#include <exception>
#include <new>
#include <string_view>

#include "kz28/app/ControlTable.h"
#include "kz28/app/DialogTexts.h"
#include "kz28/app/FileMessages.h"
#include "kz28/app/Preview.h"
#include "kz28/app/cli/CliOptions.h"
#include "kz28/app/cli/ConsoleView.h"
#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/platform/internal/FullPathName.h"
#include "kz28/scene/SvgWriter.h"
#include "kz28Version.h"

namespace kz28 {
namespace {

// Standard output that can't be written: the reason, and 74.
int CannotWriteStdout(const FileError& err) {
  detail::WriteStderrBytes(FillIn(kCliError, {FillIn(kCliStdoutFailed, {TextToUtf8(ReasonText(err))})}));
  return detail::kExitWriteFailed;
}

int Print(std::string_view bytes) {
  FileError err;
  return detail::WriteStdoutBytes(bytes, err) ? detail::kExitOk : CannotWriteStdout(err);
}

int PrintControls(const TForm1& f) {
  std::string out = "Fmx=" + TextToUtf8(IntToText(f.Fmx)) + "\nFmy=" + TextToUtf8(IntToText(f.Fmy)) + "\n";
  for (const ControlInfo& c : kControlsInTabOrder)
    out += std::string(c.name) + "=" + TextToUtf8(ValueText(f, c)) + "\n";
  for (size_t i = 0; i < f.ComboBox3Items.size(); ++i)
    out += "ComboBox3.item" + std::to_string(i) + "=" + TextToUtf8(f.ComboBox3Items[i]) + "\n";
  return Print(out);
}

// The pane's caption on stdout, unless the picture goes there; says what OK
// would say; the SVG only when OK would draw.
int WritePreview(TForm1& form, ConsoleView& view, const std::string& file) {
  const DialogPreview p = PreviewAnswer(form);
  const Text name = Utf8ToText(file);
  if (!detail::IsStandardOutput(name)) {
    std::string caption;
    for (const CaptionLine& line : p.caption) caption += TextToUtf8(line.text) + "\n";
    if (const int rc = Print(caption); rc != detail::kExitOk) return rc;
  }
  if (!p.message.empty()) view.ShowMessage(p.message);
  if (p.focus != nullptr) {
    view.FocusControl(p.focus);
    return detail::kExitCheckFailed;
  }
  if (p.refused) return detail::kExitRefused;
  FileError err;
  if (!WriteFileBytes(name, SceneToSvg(p.scene), err)) {
    view.ShowMessage(FillIn(kCouldNotWrite, {detail::FullPathName(name), ReasonText(err)}));
    return detail::WriteFailureExitCode(err);
  }
  return detail::kExitOk;
}

int UsageError(const std::string& why) {
  detail::WriteStderrBytes(FillIn(kCliError, {why}) + kCliUsage);
  return detail::kExitUsage;
}

int Run(const std::vector<std::string>& args) {
  CliOptions opt;
  std::string error;
  if (!ParseCliOptions(args, opt, error)) return UsageError(error);
  if (opt.action == CliAction::Help) return Print(kCliUsage);
  if (opt.action == CliAction::Version) return Print("kz28-cli " KZ28_VERSION "\n");
  Text dir = ExecutableFolder();
  if (opt.dir) {
    dir = detail::WithTrailingSeparator(Utf8ToText(*opt.dir));
    if (!detail::IsFolder(dir)) return UsageError(FillIn(kCliNoSuchFolder, {ShownArgument(*opt.dir)}));
  }

  ConsoleView view(dir, opt.verbose);
  TForm1 form(view);
  view.Attach(&form);
  form.FormShow();
  if (!form.HostRequest && opt.action != CliAction::Show) {
    view.ShowMessage(NoRequestMessage(form));
    form.FormClose();
    return detail::kExitNoInput;
  }
  // What the NUL left unread is not needed to draw, and nothing of the
  // drawing is sent back; but the file is damaged, and a script should see.
  if (const Text cut = ReadCutMessage(form); !cut.empty())
    detail::WriteStderrBytes(FillIn(kCliWarning, {TextToUtf8(cut)}));
  for (const CliSetting& s : opt.settings) ApplySetting(form, s);

  int rc = detail::kExitOk;
  switch (opt.action) {
    case CliAction::Ok:
      form.Button1Click();
      // Nobody is there to correct a failed check: the window just closes.
      if (!view.CloseRequested()) rc = detail::kExitCheckFailed;
      break;
    case CliAction::Cancel:
      form.Button2Click();
      break;
    case CliAction::Show:
      rc = PrintControls(form);
      break;
    case CliAction::Preview:
      rc = WritePreview(form, view, opt.previewFile);
      break;
    case CliAction::Close:
    case CliAction::Help:
    case CliAction::Version:
      break;
  }
  form.FormClose();
  if (const Text answer = AnswerNotWrittenMessage(form); !answer.empty()) {
    view.ShowMessage(answer);
    rc = detail::WriteFailureExitCode(form.TempWriteError);
  }
  // The drawing is done all the same, even when memory ran out for the words.
  try {
    if (const Text settings = SettingsNotWrittenMessage(form); !settings.empty())
      detail::WriteStderrBytes(FillIn(kCliWarning, {TextToUtf8(settings)}));
  } catch (const std::bad_alloc&) {
    detail::WriteStderrBytes("kz28-cli: warning: mr64.dat: メモリが足りません\n");
  }
  if (rc == detail::kExitOk && form.DimRefused) rc = detail::kExitRefused;
  return rc;
}

}  // namespace
}  // namespace kz28

int main(int argc, char** argv) {
  // The dialog would skip storing the settings here too; say why.
  std::string outOfMemory;
  try {
    outOfMemory = kz28::FillIn(kz28::kCliError, {kz28::TextToUtf8(kz28::kOutOfMemory)});
    const std::vector<std::string> args = kz28::detail::StartConsoleProgram(argc, argv);
    return kz28::Run(args);
  } catch (const std::bad_alloc&) {
    // Without allocating: the message made before the run, or if even that
    // failed, its words as they are.
    kz28::detail::WriteStderrBytes(
        outOfMemory.empty() ? std::string_view("kz28-cli: メモリが足りないため処理を続けられません\n")
                            : std::string_view(outOfMemory));
  } catch (const std::exception& e) {
    kz28::detail::WriteStderrBytes(
        kz28::FillIn(kz28::kCliError, {kz28::FillIn(kz28::kCliInternalError, {e.what()})}));
  }
  return kz28::detail::kExitInternal;
}
