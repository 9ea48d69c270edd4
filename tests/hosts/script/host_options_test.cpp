// The quilbo command line: every host option, and the refusals with their messages.
#include "hosts/script/host_options.h"

#include <gtest/gtest.h>

namespace quilbo {
namespace {

using Args = std::vector<std::string>;

// One options object goes through all the successful parses, so each later block also shows that
// nothing is left over from the parse before it.
TEST(HostOptions, OptionsComeFirstAndTheRestBelongsToTheProgram) {
  HostOptions options;
  std::string error;
  // A value may follow its option as the next argument or be joined to it with an equals sign.
  // Reading stops at "/0", the first argument that is not an option, so the second --scale goes to
  // the program and the scale stays 4.
  ASSERT_TRUE(parseHostOptions({"--scale", "4", "--fullscreen", "--mouse-speed=0.5", "--mouse",
                                "capture", "--record", "rec.txt", "/0", "--scale", "9"},
                               options, error))
      << error;
  EXPECT_EQ(options.scale, 4);
  EXPECT_FALSE(options.mouseFree);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_DOUBLE_EQ(options.mouseSpeed, 0.5);
  EXPECT_EQ(options.recordFile, "rec.txt");
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.programArguments, (Args{"/0", "--scale", "9"}));

  // A bare "--" ends the host's options and is itself dropped. Without it "--odd" would be taken
  // for a host option and refused as unknown.
  ASSERT_TRUE(parseHostOptions(
      {"--headless", "--script", "s.txt", "--state-dir=kept", "--", "--odd"}, options, error));
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scriptFile, "s.txt");
  EXPECT_EQ(options.stateDir, "kept");
  // The first parse left scale 4, speed 0.5 and a captured mouse. This command line names none of
  // them, so the defaults 3, 0.25 and free must be back.
  EXPECT_EQ(options.scale, 3);
  EXPECT_DOUBLE_EQ(options.mouseSpeed, 0.25);
  EXPECT_TRUE(options.mouseFree);
  EXPECT_EQ(options.programArguments, (Args{"--odd"}));
  ASSERT_TRUE(parseHostOptions({"--mouse=free"}, options, error));
  EXPECT_TRUE(options.mouseFree);
  EXPECT_EQ(options.language, "");
  ASSERT_TRUE(parseHostOptions({"--lang", "en", "/0", "star.spr"}, options, error));
  EXPECT_EQ(options.language, "en");
  EXPECT_EQ(options.programArguments, (Args{"/0", "star.spr"}));

  // An empty command line is valid, and it must also clear the two program arguments kept from the
  // parse before.
  ASSERT_TRUE(parseHostOptions({}, options, error));
  EXPECT_TRUE(options.programArguments.empty());
  // --headless without --script is refused in the table below, so success here shows that --help
  // skips that check.
  ASSERT_TRUE(parseHostOptions({"--help", "--headless"}, options, error));
  EXPECT_TRUE(options.help);
  // --version, like --help, stands alone: what else is given is not checked.
  ASSERT_TRUE(parseHostOptions({"--version", "--headless"}, options, error));
  EXPECT_TRUE(options.version);
  // Standing alone does not excuse a malformed option: --version takes no value, so joining one to
  // it fails the parse.
  EXPECT_FALSE(parseHostOptions({"--version=2"}, options, error));
}

TEST(HostOptions, BadCommandLinesNameTheProblem) {
  struct Case {
    Args args;
    const char* error;
  };
  // The rows go from unknown names and missing values to values out of range, and end with options
  // that are valid alone but not in that combination. Scale is tried at 0 and 11, just outside its
  // limits of 1 and 10.
  const Case cases[] = {
      {{"--scal", "4"}, "unknown option '--scal' (see --help)"},
      // Control bytes are shown escaped, so the message stays one line and plain text.
      {{"--sc\x1b[2Jale"}, "unknown option '--sc\\x1b[2Jale' (see --help)"},
      {{"--\n"}, "unknown option '--\\x0a' (see --help)"},
      {{"--scale"}, "option --scale needs a value"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 10, not '0'"},
      {{"--scale", "11"}, "--scale needs a whole number from 1 to 10, not '11'"},
      {{"--scale=3x"}, "--scale needs a whole number from 1 to 10, not '3x'"},
      {{"--mouse-speed", "0"}, "--mouse-speed needs a positive number, not '0'"},
      {{"--mouse-speed", "-1"}, "--mouse-speed needs a positive number, not '-1'"},
      {{"--mouse-speed", "inf"}, "--mouse-speed needs a positive number, not 'inf'"},
      {{"--mouse-speed", "fast"}, "--mouse-speed needs a positive number, not 'fast'"},
      {{"--mouse"}, "option --mouse needs a value"},
      {{"--mouse", "relative"}, "--mouse needs free or capture, not 'relative'"},
      {{"--fullscreen=yes"}, "option --fullscreen takes no value"},
      {{"--record="}, "option --record needs a file name"},
      {{"--state-dir="}, "option --state-dir needs a folder name"},
      {{"--state-dir"}, "option --state-dir needs a value"},
      {{"--lang", "fr"}, "--lang needs es or en, not 'fr'"},
      {{"--lang=ES"}, "--lang needs es or en, not 'ES'"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--headless", "--script", "s.txt", "--record", "r.txt"},
       "--record works only in the window, not with --headless"},
  };
  for (const Case& c : cases) {
    // Fresh objects for each row keep a message from one row from satisfying the next.
    HostOptions options;
    std::string error;
    EXPECT_FALSE(parseHostOptions(c.args, options, error)) << c.error;
    // The left side is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace quilbo
