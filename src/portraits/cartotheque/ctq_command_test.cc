#include "portraits/cartotheque/ctq_command.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "base/prompts.h"
#include "options/config_test_util.h"
#include "portraits/cartotheque/ctq_file.h"
#include "base/config_test_util.h"

namespace {

// Each pass of the '77' prompt says whether the run goes on with its tables,
// loads them again or ends; nothing is left in the typed line for the loop.
TEST(CtqCommand, EachPassSaysWhetherTheRunStaysReloadsOrEnds) {
  struct Case {
    std::string typed;
    ctq_pass pass;
  } cases[] = {
      {"b\n", ctq_pass::leave},
      {"И\n", ctq_pass::leave},
      {"", ctq_pass::leave},  // the end of input
      {"lh\n", ctq_pass::stay},
      {"xyz\n", ctq_pass::stay},
      {std::string(600, '1') + "\n", ctq_pass::stay},  // too long to take
      {"ctq\nb\n", ctq_pass::stay},                     // the file choice cancelled
      {"ctq\n", ctq_pass::stay},                        // ... by the end of input
      {"ctq\n>other\n", ctq_pass::reload},
      {"ctq\ndef\n", ctq_pass::reload},
      {"nl: new\n", ctq_pass::reload},
      {"del 1: 1\n", ctq_pass::reload},
      {"ad\nb\n", ctq_pass::stay},  // the filling loop left for the prompt
      {"ad\nbb\n", ctq_pass::leave},
      {"ad\n", ctq_pass::leave},  // the end of input in the filling loop
  };
  for (const Case& c : cases) {
    english_sandbox sb;
    set_field(test_c0.cartotheques_folder, "molk-cartotheques");
    set_field(test_c0.filename_list, "lists");
    sb.write("molk-cartotheques/lists",
             "\n" + std::string(kCtqHeaderEn) + "a]:\n~ ~ ~ ~ ~ ~ ~ \n- 1 : x \n---- ---- ----\n:::: :::: ::::\n\n");
    set_field(test_c0.menu_input, "77");
    ctq_lists lists;
    ctq_position_map map;
    testing::internal::CaptureStdout();
    load_all_lists_from_file(lists, map, &test_c0);
    input_feed(c.typed);
    const ctq_pass got = decyph_lists_command_input_processing(lists, map, &test_c0, [](molk_config*) {});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, c.pass) << c.typed.substr(0, 20);
    EXPECT_STREQ(test_c0.menu_input, "77") << c.typed.substr(0, 20);
  }
}

}  // namespace
