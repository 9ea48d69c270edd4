// Starting from the desktop: files among the arguments, the locale's language, the menu start's
// folder.
#include "hosts/headless/desktop_start.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace quilbo {

namespace fs = std::filesystem;

namespace {

// The size test leaves a lone "/" among the files. "/0" is a switch, while "/home/a.spr" and
// "/a.spr" hold a further '/' or '.' and count as files.
bool isSwitch(std::string_view argument) {
  return argument.size() >= 2 && argument[0] == '/' &&
         argument.find_first_of("/.", 1) == std::string_view::npos;
}

// Unset and empty variables look the same to the callers, which test only for an empty string.
std::string variable(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  return value ? std::string(value) : std::string();
}

// The documents folder named in a user-dirs.dirs file: a line XDG_DOCUMENTS_DIR="$HOME/..." or
// XDG_DOCUMENTS_DIR="/...", the only two forms the file may hold. Empty when there is none.
fs::path documentsFromUserDirs(const fs::path& file, const fs::path& home) {
  // A file that cannot be opened fails the first getline, so the result stays empty.
  std::ifstream in(file);
  std::string line;
  fs::path found;
  // The loop goes on after a match, so the last well-formed line wins.
  while (std::getline(in, line)) {
    const std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    if (!line.starts_with(key)) continue;
    const size_t close = line.find('"', key.size());
    if (close == std::string::npos) continue;
    const std::string value = line.substr(key.size(), close - key.size());
    if (value.starts_with("$HOME/")) {
      // Dropping all 6 characters takes the slash too: joined to home, "/Docs" would replace it
      // instead of extending it.
      found = home / value.substr(6);
    } else if (value == "$HOME") {
      found = home;
    } else if (value.starts_with("/")) {
      found = value;
    }
  }
  return found;
}

}  // namespace

void splitProgramArguments(const std::vector<std::string>& arguments,
                           std::vector<std::string>& switches, std::vector<std::string>& files) {
  switches.clear();
  files.clear();
  for (const std::string& argument : arguments) {
    (isSwitch(argument) ? switches : files).push_back(argument);
  }
}

bool localeIsSpanish(const EnvironmentReader& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = variable(environment, name);
    if (!value.empty()) return value.starts_with("es");
  }
  return false;
}

fs::path menuStartFolder(const EnvironmentReader& environment) {
  const std::string homeText = variable(environment, "HOME");
  // A relative HOME would make the folder depend on where the program was started.
  if (homeText.empty() || homeText[0] != '/') return {};
  const fs::path home = homeText;

  fs::path documents = variable(environment, "XDG_DOCUMENTS_DIR");
  // The variable's text is not expanded, so a value such as "$HOME/Docs" is not absolute and the
  // user-dirs file decides instead.
  if (documents.empty() || !documents.is_absolute()) {
    const std::string config = variable(environment, "XDG_CONFIG_HOME");
    const fs::path configHome =
        !config.empty() && config[0] == '/' ? fs::path(config) : home / ".config";
    documents = documentsFromUserDirs(configHome / "user-dirs.dirs", home);
  }
  std::error_code error;
  // equivalent compares the folders themselves, not their spelling, so a link to home or a
  // trailing slash still counts as home.
  if (!documents.empty() && fs::is_directory(documents, error) &&
      !fs::equivalent(documents, home, error)) {
    return documents / "Quilbo";
  }
  return home / "Quilbo";
}

bool prepareMenuStartFolder(const fs::path& folder, const fs::path& examples, std::string& error) {
  std::error_code failure;
  // An existing folder ends the work here, so examples the user has deleted do not come back at
  // the next start.
  if (fs::is_directory(folder, failure)) return true;
  // create_directories also returns false when there was nothing to make; only an error code with
  // it means failure.
  if (!fs::create_directories(folder, failure) && failure) {
    error = "cannot make the folder " + folder.string() + ": " + failure.message();
    return false;
  }
  // A copy of the examples to begin with; one that cannot be copied is simply not there.
  if (examples.empty() || !fs::is_directory(examples, failure)) return true;
  for (fs::directory_iterator it(examples, failure), end; !failure && it != end;
       it.increment(failure)) {
    // An entry's error is kept apart from the walk's own, which alone ends the loop. Subfolders
    // are passed over.
    std::error_code entryFailure;
    if (!it->is_regular_file(entryFailure)) continue;
    fs::copy_file(it->path(), folder / it->path().filename(), fs::copy_options::skip_existing,
                  entryFailure);
  }
  return true;
}

fs::path installedExamples() {
  std::error_code error;
  // The link names the running binary itself. Where it cannot be read, the empty result makes
  // prepareMenuStartFolder copy nothing.
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (error || binary.empty()) return {};
  // From /usr/bin/quilbo the two parents give /usr, hence /usr/share/quilbo/examples.
  return binary.parent_path().parent_path() / "share" / "quilbo" / "examples";
}

}  // namespace quilbo
