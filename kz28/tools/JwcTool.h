// jwc-tool: host stand-in and exchange utilities. Each subcommand gets the
// arguments after its name and returns the process exit code.
#pragma once

#include <string>

namespace kz28 {

int RunInput(int argc, char** argv);  // write what the host writes before starting a tool
// The bytes input writes, or the exit code it gives instead (0 when bytes is set).
int InputBytes(int argc, char** argv, std::string& bytes);
int RunGenerate(int argc, char** argv);  // synthetic exchange file of N entities
int RunReemit(int argc, char** argv);    // read IN, send every entity back, write OUT
int RunRender(int argc, char** argv);    // draw a command file as SVG

}  // namespace kz28
