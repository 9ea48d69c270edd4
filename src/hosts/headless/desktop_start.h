#pragma once
// How a start from the desktop is read: which program arguments are files, the desktop's
// language, and the folder of its own that a start from the menu works in.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quilbo {

// Reads an environment variable; null when it is not set. Tests give their own.
using EnvironmentReader = std::function<const char*(const char*)>;

// The program's arguments part into its switches, in order ("/0" and every other word that
// begins with '/' and holds no further '/' or '.', as the old command line had them), and the
// files it is given (every other argument).
void splitProgramArguments(const std::vector<std::string>& arguments,
                           std::vector<std::string>& switches, std::vector<std::string>& files);

// Whether the desktop's locale asks for Spanish: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides, Spanish for a value beginning with "es", English for any other.
// False when none is set.
bool localeIsSpanish(const EnvironmentReader& environment);

// The folder a start from the menu works in: Quilbo in the user's documents folder (the
// XDG_DOCUMENTS_DIR variable, else its line in $XDG_CONFIG_HOME/user-dirs.dirs or
// ~/.config/user-dirs.dirs) when that folder exists and is not the home folder itself, else
// ~/Quilbo. Empty when there is no absolute home folder.
std::filesystem::path menuStartFolder(const EnvironmentReader& environment);

// Makes the folder on first use and copies into it the ordinary files of `examples` (when that
// folder exists); a folder that exists already is left as it is. False with `error` set when the
// folder cannot be made.
bool prepareMenuStartFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& examples, std::string& error);

// The examples installed with the program: share/quilbo/examples under the prefix the running
// binary is installed in (the folder above its bin/).
std::filesystem::path installedExamples();

}  // namespace quilbo
