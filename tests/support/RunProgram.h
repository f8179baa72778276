#pragma once

#include <string>

namespace VexloTest {

struct ProgramRun {
  int exitCode;        // -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs `program` through the shell with `arguments`, which the caller quotes where needed.
ProgramRun RunProgram(const std::string& program, const std::string& arguments);

// `text` in single quotes for the shell (text holding a single quote is not supported).
std::string Quoted(const std::string& text);

}  // namespace VexloTest
