/*
 * Turns the arguments of kz28-cli into a CliOptions and later writes the requested values into the
 * form. ParseCliOptions stops at the first bad argument and leaves a message in error; it hands
 * NAME=VALUE pairs to ParseSetting, which finds the control and checks the value by its kind.
 * ApplySetting needs a live form, since the length of a list may depend on it, so index ranges are
 * settled there and not while parsing.
 */
#include "kz28/app/cli/CliOptions.h"

#include <charconv>

#include "kz28/platform/Platform.h"

namespace kz28 {

const char* const kCliUsage =
    "usage: kz28-cli [--dir DIR] [--set NAME=VALUE]... [--ok | --cancel | --close | --show] [--verbose]\n"
    "  --dir DIR         folder of JWC_TEMP.TXT and mr64.dat (default: the folder of kz28-cli)\n"
    "  --set NAME=VALUE  ComboBox1..ComboBox5, RadioGroup1, RadioGroup2: item index (-1 = none)\n"
    "                    Edit1..Edit9: text (UTF-8); CheckBox1..CheckBox4: 0 or 1\n"
    "  --ok              press OK (default); --cancel: press Cancel; --close: close the window\n"
    "  --show            print every control as NAME=VALUE and close the window\n"
    "  --verbose         echo the progress texts to stderr\n"
    "  --help, --version print this text or the version and exit\n"
    "exit: 0 done, 2 a check failed, 3 zero length refused, 64 usage\n";

namespace {

// from_chars skips no blanks and refuses values outside int32_t, and the test of p refuses
// leftovers: "-1" passes, " 3" and "3x" fail.
bool ParseIndex(const std::string& v, int32_t& out) {
  if (v.empty() || v[0] == '+') return false;
  const char* end = v.data() + v.size();
  auto [p, ec] = std::from_chars(v.data(), end, out);
  return ec == std::errc() && p == end;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // i + n is the last byte of the sequence: a lone C3 at the end of the text has n = 1 and is
    // refused here, before the loop could read past it.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      // Six payload bits come from each following byte: E3 81 82 goes 3, C1, 3042 in hex.
      cp = (cp << 6) | (t & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0 and F4 90 80 80 to 110000
    // hex.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

bool ParseSetting(const std::string& arg, CliSetting& s, std::string& error) {
  const size_t eq = arg.find('=');
  if (eq == std::string::npos) {
    error = "--set needs NAME=VALUE: " + arg;
    return false;
  }
  const std::string name = arg.substr(0, eq);
  const std::string value = arg.substr(eq + 1);
  s.control = FindControl(name);
  if (s.control == nullptr) {
    error = "unknown control: " + name;
    return false;
  }
  bool ok = true;
  switch (s.control->kind) {
    case ControlKind::DropDown:
    case ControlKind::Radio:
      ok = ParseIndex(value, s.index);
      break;
    case ControlKind::Edit:
      // An edit box holds one line; a line break would also split the
      // settings file.
      ok = IsValidUtf8(value) && value.find_first_of("\r\n") == std::string::npos;
      if (ok) s.text = Utf8ToText(value);
      break;
    case ControlKind::Check:
      ok = value == "0" || value == "1";
      s.checked = value == "1";
      break;
  }
  if (!ok) error = "malformed value for " + name + ": " + value;
  return ok;
}

// given tells an action the user chose from the initial one, so a first --cancel is accepted and a
// repeated one too, but --cancel after --ok is not.
bool SetAction(CliOptions& opt, CliAction a, bool& given, std::string& error) {
  if (given && opt.action != a) {
    error = "--ok, --cancel, --close and --show exclude each other";
    return false;
  }
  opt.action = a;
  given = true;
  return true;
}

}  // namespace

bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& opt, std::string& error) {
  bool actionGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dir" || a == "--set") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // The next argument is taken as the value whatever it looks like: --dir --ok names a folder
      // "--ok".
      const std::string& v = args[++i];
      if (a == "--dir") {
        if (v.empty() || !IsValidUtf8(v)) {
          error = "unusable folder name";
          return false;
        }
        opt.dir = v;
      } else {
        CliSetting s;
        if (!ParseSetting(v, s, error)) return false;
        // Kept in the order given, so of two settings for one control the later one stands once
        // they are applied in turn.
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
      // Returns at once, so this wins over an action given earlier, and the arguments after it go
      // unread.
      opt.action = CliAction::Help;
      return true;
    } else if (a == "--version") {
      opt.action = CliAction::Version;
      return true;
    } else {
      error = "unknown argument: " + a;
      return false;
    }
  }
  return true;
}

// s.control must not be null, which holds for settings ParseSetting accepted. An index out of
// range is no error here; SetItemIndex corrects it.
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
