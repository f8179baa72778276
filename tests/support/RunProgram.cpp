/*
 * Runs a command line through popen and reads its output until the pipe closes before calling
 * pclose, so the child cannot stall on a full pipe and its exit status is ready to collect.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <cstdio>

namespace VexloTest {

ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
  const std::string command = Quoted(program) + " " + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace VexloTest
