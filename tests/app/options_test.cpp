// The command line: what each option sets, and the clear refusal of anything else.
#include "app/cli/options.h"

#include "dressing/outfit_text.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "platform/sdl/window_placement.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace atelier {
namespace {

// The options that take no value stand between those that do, so a parser that consumed one
// argument too many or too few would misread its neighbours.
TEST(Options, EachOptionSetsItsField) {
    std::string error;
    auto options = parseOptions({"--headless",     "--frames",    "30",      "--data-dir",    "/tmp/d",
                                 "--assets",       "/tmp/a",      "--scene", "s.xml",         "--script",
                                 "p.script",       "--width",     "1280",    "--height",      "720",
                                 "--fullscreen",   "--log-level", "warn",    "--print-prefs", "--open-look",
                                 "Screenshot3.png"},
                                &error);
    // A failed parse has to stop the test here, because the checks below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->assets, "/tmp/a");
    EXPECT_EQ(options->scene, "s.xml");
    EXPECT_EQ(options->script, "p.script");
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 720);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->logLevel, "warn");
    EXPECT_TRUE(options->printPrefs);
    EXPECT_EQ(options->openLook, "Screenshot3.png");
}

TEST(Options, NoArgumentsOpenTheWindowAtFullHd) {
    // This caller passes null for the error text, which a successful parse has to accept.
    auto options = parseOptions({}, nullptr);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // Without --frames the count is unset, unlike the size, which has defaults.
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->width, 1920);
    EXPECT_EQ(options->height, 1080);
}

TEST(Options, BadArgumentsAreRefusedWithAMessageThatNamesThem) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // The cases run from an unknown option through missing, non-numeric, negative and zero values
    // to an unknown level. In the last two, --screenshot has its file name but lacks a frame count
    // above zero, and the message has to name --screenshot, not --frames.
    for (const Case& c : {Case{{"--frobnicate"}, "--frobnicate"}, Case{{"--frames"}, "--frames"},
                          Case{{"--frames", "ten"}, "--frames"}, Case{{"--frames", "-3"}, "--frames"},
                          Case{{"--width", "0"}, "--width"}, Case{{"--log-level", "loud"}, "--log-level"},
                          Case{{"--data-dir"}, "--data-dir"}, Case{{"--screenshot", "x.png"}, "--screenshot"},
                          Case{{"--screenshot", "x.png", "--frames", "0"}, "--screenshot"}}) {
        // Several cases share a first argument, so the error text printed below helps tell them
        // apart.
        SCOPED_TRACE(c.args.front());
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(Options, UsageListsEveryOption) {
    // The names are spelled out here, so an option that vanishes from the usage text fails the
    // test.
    for (const char* option : {"--headless", "--frames", "--data-dir", "--assets", "--scene", "--script",
                               "--screenshot", "--width", "--height", "--fullscreen", "--log-level",
                               "--print-prefs", "--open-look", "--version", "--help"}) {
        EXPECT_NE(usage().find(option), std::string::npos) << option;
    }
}

// The manual page comes from the same table: every option, with its value, in roff's minus signs.
TEST(Options, TheManualPageListsEveryOptionOfTheTable) {
    const std::string page = manPage();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(page.rfind(".TH ATELIER 6", 0), 0u);
    for (const OptionHelp& option : optionTable()) {
        std::string name = option.name;
        std::string roffName;
        for (char c : name)
            roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        // An option with an empty value text is looked up by name alone. Otherwise a space, a
        // double quote, another space and the value must follow, with only the name's minus signs
        // escaped: --data-dir is sought as \-\-data\-dir.
        EXPECT_NE(page.find(roffName + (*option.value ? std::string(" \" ") + option.value : "")),
                  std::string::npos)
            << option.name;
    }
}

// The status is the exit code, or -1 when the shell could not be started or did not exit normally.
struct ProgramRun {
    int status;
    std::string output;
};

// Runs the built program with its standard error joined to the output.
ProgramRun runProgram(const std::string& args) {
    // The quotes keep a program path with spaces in one piece; the arguments reach the shell as
    // they are, so callers quote their own paths.
    std::string command = std::string("'") + ATELIER_PROGRAM + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[4096];
    // Reads until the stream ends, so the program cannot block on a full pipe while pclose waits
    // for it.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: an exit with 2 typically arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Program, HelpPrintsTheUsageAndSucceeds) {
    ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Usage: atelier"), std::string::npos) << run.output;
}

TEST(Program, VersionPrintsTheProjectsVersion) {
    ProgramRun run = runProgram("--version");
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, standard error included, so a stray log line would fail this
    // too.
    EXPECT_EQ(run.output, std::string("atelier ") + ATELIER_VERSION + "\n");
}

// By default the terminal shows warnings and errors only, and the log file keeps the info lines.
TEST(Program, TheTerminalShowsWarningsOnlyUnlessAskedAndTheLogFileKeepsTheRest) {
    testing::TempDir data("atelier-program-log");
    const std::string run = str("--headless --frames 3 --data-dir '", data.path().string(), "'");
    ProgramRun quiet = runProgram(run);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    // runProgram returns only after the program has ended, so the log is complete here, and it is
    // read before the second run uses the same folder.
    const auto logged = files::readText(data / "atelier.log");
    ASSERT_TRUE(logged);
    EXPECT_NE(logged->find("[info] headless run ended after 3 frames"), std::string::npos);

    ProgramRun told = runProgram(run + " --log-level info");
    EXPECT_NE(told.output.find("[info] headless run ended after 3 frames"), std::string::npos) << told.output;
}

// The window opens as the last run left it, unless the command line gives a size.
TEST(Program, TheWindowOpensAtTheSizeTheLastRunLeftIt) {
    testing::TempDir data("atelier-program-window");
    const std::string run =
        str("--frames 2 --data-dir '", data.path().string(), "' --log-level info --quality low");
    // The final 0 keeps a driver already set in the environment; the programs started below
    // inherit the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ProgramRun first = runProgram(run + " --width 400 --height 300");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("window 400x300"), std::string::npos) << first.output;
    const auto kept = readWindowPlacement(data / "window.txt");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 400);

    // No size is given this time, so 400x300 can only come from the data folder that both runs
    // share; the default would be 1920x1080.
    ProgramRun second = runProgram(run);
    EXPECT_NE(second.output.find("window 400x300"), std::string::npos) << second.output;
}

TEST(Program, ABadArgumentExitsWithStatusTwoAndSaysWhy) {
    ProgramRun run = runProgram("--frames ten");
    // Status 2 stays distinct from the -1 that runProgram returns when it has no exit code.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("atelier: option '--frames' needs a valid value"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Usage: atelier"), std::string::npos);
}

TEST(Program, OpenLookDressesTheDollInThePicturesLook) {
    testing::TempDir data;
    const std::filesystem::path picture = data.path() / "sent.png";
    // The number that opens each item line matches the index of the saved line checked below: 3
    // for the dress, 5 for the shoes.
    const std::string look = "atelier-look 1\n3 dress01_floral shown\n5 shoes01_white shown\n";
    ASSERT_TRUE(
        files::writeBytes(picture, encodePng(Image::filled(4, 4, 3, 128, 128, 128), {{kLookChunk, look}})));
    // The look has to be read, put on and saved within these 300 frames, since the file is
    // examined only after the program ends.
    ProgramRun run = runProgram("--headless --frames 300 --data-dir '" + data.path().string() +
                                "' --open-look '" + picture.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // A missing file becomes empty text, which then fails the line count below instead of being
    // dereferenced.
    const std::string saved = files::readText(data.path() / "DressedItem.txt").value_or("");
    const auto lines = split(saved, "\n");
    ASSERT_GE(lines.size(), 6u) << saved;
    EXPECT_EQ(lines[3], "item_0###2") << saved;  // the first dress
    EXPECT_EQ(lines[5], "item_0###3") << saved;  // the first shoes
}

}  // namespace
}  // namespace atelier
