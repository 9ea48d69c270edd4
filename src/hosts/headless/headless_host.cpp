// Running the program without a window, its input from a script.
#include "hosts/headless/headless_host.h"

#include "hosts/headless/script_host.h"

namespace quilbo {

int runHeadless(const Script& script, Machine& m, const std::function<void(Machine&)>& program,
                std::ostream& errors) {
  ScriptHost host(script, errors);
  m.attach(&host, 0);
  int exitCode = 0;
  // RunEnded carries the exit code out through the program's own calls; a program that simply
  // returns leaves it 0.
  try {
    program(m);
  } catch (const RunEnded& ended) {
    exitCode = ended.exitCode;
  }
  // The host is local to this call, so the machine must let go of it before the return.
  m.attach(nullptr);
  return exitCode;
}

int runHeadlessScriptFile(const std::filesystem::path& scriptPath, Machine& m,
                          const std::function<void(Machine&)>& program, std::ostream& errors) {
  Script script;
  std::string error;
  // Loaded before any host is attached, so a bad script leaves the machine untouched.
  if (!loadScript(scriptPath, script, error)) {
    errors << error << '\n';
    return ScriptHost::kFailedExitCode;
  }
  return runHeadless(script, m, program, errors);
}

}  // namespace quilbo
