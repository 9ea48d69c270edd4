#pragma once
// The headless host: the program run on a script, on machine time alone.
#include <filesystem>
#include <functional>
#include <iostream>

#include "hosts/script/script.h"
#include "platform/machine.h"

namespace quilbo {

// Runs program(m) with its input from the script and no window: attaches a ScriptHost, runs
// until the program ends by itself (its own exit code) or the script ends it (0), and returns
// the exit code. Failures to write a dump go to `errors`.
int runHeadless(const Script& script, Machine& m, const std::function<void(Machine&)>& program,
                std::ostream& errors = std::cerr);

// The same from a script file. A script that cannot be read or has a malformed line is reported
// in one line on `errors` before the program starts, and gives exit code 2.
int runHeadlessScriptFile(const std::filesystem::path& scriptPath, Machine& m,
                          const std::function<void(Machine&)>& program,
                          std::ostream& errors = std::cerr);

}  // namespace quilbo
