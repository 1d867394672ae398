// What jwc-tool --help and jwc-tool COMMAND --help print: the synopsis, and
// for each command its options with their defaults and units.
#pragma once

#include <string_view>

namespace kz28 {

// The synopsis of every command, as a usage error shows it.
std::string_view ToolUsage();

// The help of a command ("input", "generate", "reemit", "render"), or of the
// whole tool for the empty name; empty for a name that is no command.
std::string_view ToolHelp(std::string_view command);

// The one argument that asks for help.
bool IsHelpOption(std::string_view arg);

}  // namespace kz28
