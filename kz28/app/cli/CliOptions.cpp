// The options parsed and checked in full, before any file is read.
#include "kz28/app/cli/CliOptions.h"

#include <charconv>

#include "kz28/app/DialogTexts.h"
#include "kz28/common/internal/ControlCharacters.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

namespace {

// Turns the argument list into a CliOptions and later puts its settings into a form.
// ParseCliOptions walks the arguments once and stops at the first fault with a reason;
// ParseSetting finds the control and checks the value by the control's kind, and SetAction keeps
// the run to one action. ApplySetting relies on that work: it expects a setting that ParseSetting
// accepted, with a control that is not null.
bool ParseIndex(const std::string& v, int32_t& out) {
  if (v.empty() || v[0] == '+') return false;
  const char* end = v.data() + v.size();
  // from_chars skips no blanks and stops at the first character that does not fit, so " 3" fails
  // and "3x" ends before the end. A number beyond int32_t gives an error code. -1 is accepted;
  // only the form is checked here, not the range.
  auto [p, ec] = std::from_chars(v.data(), end, out);
  return ec == std::errc() && p == end;
}

// Strict UTF-8: the decoder gives U+FFFD for every broken sequence, whose
// bytes differ from the ones it stands for, so only valid text comes back
// unchanged.
bool IsValidUtf8(const std::string& s) {
  return TextToUtf8(Utf8ToText(s)) == s;
}

}  // namespace

std::string ShownArgument(const std::string& arg) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : arg) {
    // As unsigned, the bytes of UTF-8 characters lie above 0x7F and pass through unchanged; a
    // negative char would count as below 0x20.
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      // High half first: a line feed, 0x0A, comes out as \x0A.
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {

bool ParseSetting(const std::string& arg, CliSetting& s, std::string& error) {
  // Splits at the first equals sign, so the value may hold more of them: "Edit2=L=" sets Edit2 to
  // "L=".
  const size_t eq = arg.find('=');
  if (eq == std::string::npos) {
    error = FillIn(kCliSetNeedsEquals, {ShownArgument(arg)});
    return false;
  }
  const std::string name = arg.substr(0, eq);
  const std::string value = arg.substr(eq + 1);
  s.control = FindControl(name);
  if (s.control == nullptr) {
    error = FillIn(kCliUnknownControl, {ShownArgument(name)});
    return false;
  }
  bool ok = true;
  switch (s.control->kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      ok = ParseIndex(value, s.index);
      break;
    case ControlKind::Edit:
      ok = IsValidUtf8(value) && !detail::HasControlCharacter(value);
      if (ok) s.text = Utf8ToText(value);
      break;
    case ControlKind::Check:
      ok = value == "0" || value == "1";
      s.checked = value == "1";
      break;
  }
  if (!ok) error = FillIn(kCliMalformedValue, {ShownArgument(name), ShownArgument(value)});
  return ok;
}

// Repeating an action is accepted, two different ones are not. The flag is needed because
// opt.action starts as Ok, which alone would not tell whether --ok was given.
bool SetAction(CliOptions& opt, CliAction a, bool& given, std::string& error) {
  if (given && opt.action != a) {
    error = kCliActionsExclusive;
    return false;
  }
  opt.action = a;
  given = true;
  return true;
}

}  // namespace

bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& opt, std::string& error) {
  bool actionGiven = false;
  // --help and --version answer only a command line that is otherwise usable.
  std::optional<CliAction> info;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dir" || a == "--set" || a == "--preview") {
      if (i + 1 >= args.size()) {
        error = FillIn(kCliNeedsValue, {ShownArgument(a)});
        return false;
      }
      // The next argument is taken as the value whatever it looks like, so "--dir --ok" names a
      // folder "--ok".
      const std::string& v = args[++i];
      if (a == "--dir") {
        if (v.empty() || !IsValidUtf8(v)) {
          error = kCliUnusableFolder;
          return false;
        }
        opt.dir = v;
      } else if (a == "--preview") {
        if (v.empty() || !IsValidUtf8(v)) {
          error = FillIn(kCliUnusableFile, {a});
          return false;
        }
        if (!SetAction(opt, CliAction::Preview, actionGiven, error)) return false;
        opt.previewFile = v;
      } else {
        CliSetting s;
        if (!ParseSetting(v, s, error)) return false;
        opt.settings.push_back(std::move(s));
      }
    } else if (a == "--ok") {
      if (!SetAction(opt, CliAction::Ok, actionGiven, error)) return false;
    } else if (a == "--cancel") {
      if (!SetAction(opt, CliAction::Cancel, actionGiven, error)) return false;
    } else if (a == "--close") {
      if (!SetAction(opt, CliAction::Close, actionGiven, error)) return false;
    } else if (a == "--show") {
      if (!SetAction(opt, CliAction::Show, actionGiven, error)) return false;
    } else if (a == "--verbose") {
      opt.verbose = true;
    } else if (a == "--help" || a == "-h") {
      if (!info) info = CliAction::Help;
    } else if (a == "--version") {
      if (!info) info = CliAction::Version;
    } else {
      error = FillIn(kCliUnknownArgument, {ShownArgument(a)});
      return false;
    }
  }
  // Applied after the loop, so a fault anywhere in the line comes first, and help or version then
  // replaces any other action. Of the two, the one given first counts.
  if (info) opt.action = *info;
  return true;
}

void ApplySetting(TForm1& form, const CliSetting& s) {
  switch (s.control->kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      SetItemIndex(form, *s.control, s.index);
      break;
    case ControlKind::Edit:
      form.*s.control->text = s.text;
      break;
    case ControlKind::Check:
      form.*s.control->checked = s.checked;
      break;
  }
}

}  // namespace kz28
