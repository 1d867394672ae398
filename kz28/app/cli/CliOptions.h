// The command line of kz28-cli, checked in full before any file is read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kz28/app/ControlTable.h"

namespace kz28 {

enum class CliAction { Ok, Cancel, Close, Show, Preview, Help, Version };

struct CliSetting {
  const ControlInfo* control = nullptr;
  int32_t index = 0;  // DropDown, Radio
  Text text;          // Edit
  bool checked = false;
};

struct CliOptions {
  std::optional<std::string> dir;
  std::vector<CliSetting> settings;  // in command-line order
  CliAction action = CliAction::Ok;
  std::string previewFile;  // Preview: where the SVG goes (UTF-8)
  bool verbose = false;
};

// False with a one-line reason when the command line is not usable.
// An argument as a message shows it: its control characters as \x1B and the
// like, so that what the terminal gets is text, never a command to it.
std::string ShownArgument(const std::string& arg);

bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& opt, std::string& error);

// Puts a parsed setting into its control the way the control takes it.
void ApplySetting(TForm1& form, const CliSetting& s);

}  // namespace kz28
