// End-to-end tests of sessions stopped from outside: Ctrl+C, a closed terminal,
// SIGTERM or a closed output pipe leave as "0" does (the settings saved, the
// finish logged), a long output stops at once, the dictionaries a first run
// connected are kept at once, and 'rcs' goes back to what was last saved.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "e2e_util.h"

namespace {

const char* kUserConfig = "molk-setups/molk-user-config";
const char* kPrompt = "> > > :";   // the language screen's and the dictionaries writer's
const char* kChoose = "Choose :";  // the main menu's and the options menu's
const char* kSaved = "parameters saved to 'molk-user-config'";

// A later start in English, up to the main menu.
void to_main_menu(live_instance& run) {
  run.type("\n");  // the ENTER after the opening quotation
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
}

// '11', view 1 ("vid" "1"), and back at the options prompt.
void set_view_1(live_instance& run) {
  run.type("11\n");
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
  run.type("vid\n1\n");
  ASSERT_TRUE(run.wait_for("now is: quantive linear view")) << run.out();
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
}

// A later start on pipes that sets view 1 in '11' and is stopped there by
// SIGTERM; its exit status, and what it printed into out.
int view_1_then_sigterm(const program_folder& pf, std::string* out) {
  live_instance run(pf, live_instance::console::pipes);
  to_main_menu(run);
  set_view_1(run);
  run.signal(SIGTERM);
  const int status = run.wait_end();
  *out = run.out();
  return status;
}

// How a first run is stopped once it has written the noun sets, and where.
struct first_run_stop {
  const char* what;
  live_instance::console console;
  std::string then;         // typed after the writer wrote the sets
  std::string wait;         // the stop comes once this is on the screen
  const char* keys;         // typed to stop it, or
  bool close = false;       // the terminal is closed, or
  int signal = 0;           // a signal is sent
  bool when_saved = false;  // the stop waits for the user configuration to appear
  int status;
};

TEST(StoppedSessions, AFirstRunStoppedAfterTheWriterKeepsItsDictionaries) {
  const first_run_stop cases[] = {
      {"Ctrl+C at the writer's prompt", live_instance::console::terminal, "", "", "\x03", false, 0, false, 130},
      {"a closed terminal at '45'", live_instance::console::terminal, "b\n45\n", "your input", nullptr, true, 0, false,
       129},
      {"SIGKILL once the settings are on disk", live_instance::console::pipes, "", "", nullptr, false, SIGKILL, true,
       1000 + SIGKILL},
  };
  for (const first_run_stop& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    {
      live_instance run(pf, c.console);
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("2\n");
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("tk 1 3\n");
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("+\n");
      ASSERT_TRUE(run.wait_for("set 3 was written")) << c.what << run.out();
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type(c.then);
      if (!c.wait.empty()) {
        ASSERT_TRUE(run.wait_for(c.wait)) << c.what << run.out();
      }
      if (c.when_saved) {
        EXPECT_TRUE(pf.exists(kUserConfig)) << c.what;
      }
      if (c.keys) run.type(c.keys);
      if (c.close) run.close_console();
      if (c.signal) run.signal(c.signal);
      EXPECT_EQ(run.wait_end(), c.status) << c.what << run.out();
      if (c.keys) {
        EXPECT_TRUE(has(run.out(), kSaved)) << c.what << run.out();
      }
    }
    // A stop that is caught ends as "0" does, on a closed terminal too.
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), c.signal == SIGKILL ? 0u : 1u) << c.what << log;
    EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: clean-russian-nouns") << c.what;
    EXPECT_EQ(saved_line(pf, "filename_dict_2"), "filename_dict_2: english-nouns") << c.what;

    // The next start finds both stamps and opens no writer.
    const run_result next = pf.run("\n0\n");
    EXPECT_EQ(next.exit_code, 0) << c.what << next.out;
    EXPECT_EQ(count_of(next.out, "> named stamp is found"), 2u) << c.what << next.out;
    EXPECT_FALSE(has(next.out, "no stamp, file not found")) << c.what << next.out;
    EXPECT_FALSE(has(next.out, "setting starting words")) << c.what << next.out;
    EXPECT_EQ(saved_line(pf, "portrait_dicts"), "portrait_dicts: 12") << c.what;
  }
}

TEST(StoppedSessions, ASettingChangedBeforeSigtermIsSavedAndTheFinishLogged) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  ASSERT_EQ(saved_line(pf, "view_flag"), "view_flag: 6");
  std::string out;
  EXPECT_EQ(view_1_then_sigterm(pf, &out), 128 + SIGTERM) << out;
  EXPECT_TRUE(has(out, kSaved)) << out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1");
  const std::string log = pf.read("molk-logs/molk-log-sessions");
  EXPECT_EQ(count_of(log, "session started"), 2u) << log;
  EXPECT_EQ(count_of(log, "session finished"), 2u) << log;
}

// How a long output is broken off.
struct long_output_stop {
  const char* what;
  live_instance::console console;
  const char* keys;  // typed, or
  bool close;        // the console closed
  int status;
};

TEST(StoppedSessions, ALongWalkBrokenOffLeavesAtOnceWithTheSettingsSaved) {
  const long_output_stop cases[] = {
      {"Ctrl+C on the terminal", live_instance::console::terminal, "\x03", false, 128 + SIGINT},
      {"the output pipe closed", live_instance::console::pipes, nullptr, true, 128 + SIGPIPE},
  };
  for (const long_output_stop& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    {
      live_instance run(pf, c.console);
      to_main_menu(run);
      set_view_1(run);
      run.type("b\n");
      ASSERT_TRUE(run.wait_for(kChoose)) << c.what << run.out();
      // A walk of some hundred million rows: it ends only when it is broken off.
      run.type("21\n1-999999999\n");
      ASSERT_TRUE(run.wait_for("5000  --  i.")) << c.what << run.out();
      if (c.keys) run.type(c.keys);
      if (c.close) run.close_console();
      EXPECT_EQ(run.wait_end(10), c.status) << c.what;
      if (!c.close) {
        EXPECT_TRUE(has(run.out(), kSaved)) << c.what;
        EXPECT_FALSE(has(run.out(), "999999999  --")) << c.what;
      }
    }
    EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1") << c.what;
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), 2u) << c.what << log;
  }
}

TEST(StoppedSessions, AStopBeforeTheSettingsAreReadWritesNoConfiguration) {
  program_folder pf(MOLK_PLAIN_EXE);
  {
    live_instance run(pf, live_instance::console::terminal);
    ASSERT_TRUE(run.wait_for(kPrompt)) << run.out();
    run.type("\x03");
    EXPECT_EQ(run.wait_end(), 128 + SIGINT) << run.out();
  }
  EXPECT_FALSE(pf.exists(kUserConfig));
  EXPECT_FALSE(pf.exists("molk-setups/molk-base-config"));
  // So the next start is a first run still.
  const run_result next = pf.run(kEnglishFirstRun + "0\n");
  EXPECT_TRUE(has(next.out, "choose language to operate MOLK")) << next.out;
}

TEST(StoppedSessions, ReloadingTheUserSettingsGoesBackToWhatWasLastSaved) {
  program_folder pf(MOLK_PLAIN_EXE);
  // In the first run itself, the dictionaries the writer connected are what was saved.
  run_result first = pf.run(kEnglishFirstRunWithSets + "11\nvid\n1\nrcs\nb\n0\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  EXPECT_TRUE(has(first.out, "now is: quantive linear view")) << first.out;
  EXPECT_FALSE(has(first.out, "no file or no rights to read it")) << first.out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 6");
  EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: clean-russian-nouns");

  // In a later run, what the stop of the one before saved.
  std::string out;
  ASSERT_EQ(view_1_then_sigterm(pf, &out), 128 + SIGTERM) << out;
  run_result later = pf.run("\n11\nvid\n3\nrcs\nb\n0\n");
  ASSERT_EQ(later.exit_code, 0) << later.out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1");
}

}  // namespace
