/*
 * Checks the path and name builders from outside: joins that skip a doubled '/' and stop at an
 * empty piece, bounded joins that refuse or end the process when the result and its terminator
 * pass the limit, derived names cut to kFileNameMax at a whole UTF-8 sign, and the rules that
 * refuse control signs and malformed bytes in names. Most tests walk a table of cases through one
 * call and print the input beside any failure. The death test runs each overflow in a child
 * process, so exit code 1 can be checked.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

TEST(Paths, JoinWithSlashes) {
  std::string p;
  EXPECT_EQ(create_path(p, "/opt/molk/", "molk-logs", "log.txt"), "/opt/molk/molk-logs/log.txt");
  EXPECT_EQ(create_path(p, "/opt/molk", "molk-logs", "log.txt", ""), "/opt/molk/molk-logs/log.txt");
  // The empty third piece ends the join, so "ignored" never appears.
  EXPECT_EQ(create_path(p, "/opt/molk/", "a", "", "ignored"), "/opt/molk/a");
  EXPECT_EQ(join_path("/x/", "dicts"), "/x/dicts");
  char fixed[32];
  EXPECT_STREQ(create_path(fixed, "/x/", "y", "z"), "/x/y/z");
}

TEST(Paths, CompileJoinsWithoutSeparators) {
  std::string d;
  EXPECT_EQ(compile_ss(d, "ab", "cd", "", "ef"), "abcd");
  // An empty first text is not a stop; only the empty text after "cd" ends the join.
  EXPECT_EQ(compile_ss(d, "", "cd", ""), "cd");
  EXPECT_EQ(compile_x_ss(2, d, "ab", "cd", "ef"), "abcd");
  char fixed[8];
  EXPECT_STREQ(compile_x_ss(3, fixed, "a", "b", "c"), "abc");
}

TEST(Paths, ExecPathAndName) {
  std::string p = "/opt/molk/molk";
  clear_out_exec_path(p);
  EXPECT_EQ(p, "/opt/molk/");
  p = "/opt/molk/molk";
  clear_out_exec_name(p);
  EXPECT_EQ(p, "molk");
  // With no '/' there is no folder part, so the name comes back empty.
  p = "molk";
  clear_out_exec_name(p);
  EXPECT_EQ(p, "");
}

TEST(Paths, BoundedJoinRefusesWithNotice) {
  std::string d = "keep";
  testing::internal::CaptureStdout();
  // "abcdef" is 6 bytes, and its terminator makes 7, which passes 6. The refusal empties d, and
  // the notice is captured so it does not reach the test output. With limit 7 the same join fits.
  EXPECT_EQ(make_path_X_len_by_N_strs(&test_c0, d, 6, 2, "abc", "def"), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(d, "");
  EXPECT_EQ(make_path_X_len_by_N_strs(&test_c0, d, 7, 2, "abc", "def"), 1);
  EXPECT_EQ(d, "abcdef");
  char* buf = alloc_path();
  EXPECT_EQ(buf[0], '\0');
  dealloc_path(buf);
}

TEST(Paths, ADerivedNameFitsAndIsCutAtAWholeSign) {
  struct Case {
    std::string path, tail, expected;
  };
  const std::string a250(250, 'a');
  std::string zh127;
  for (int i = 0; i < 127; ++i) zh127 += "ж";
  // A tail of 7 bytes leaves 248 bytes of a long name. ".tmp-XXXXXX" is 11 bytes, so a 255-byte
  // name keeps 244.
  const Case cases[] = {
      {"/p/name", ".tmp-XXXXXX", "/p/name.tmp-XXXXXX"},
      {"name", "-(bkup)", "name-(bkup)"},
      {"/p/" + a250, "-(bkup)", "/p/" + std::string(248, 'a') + "-(bkup)"},
      {"/p/" + a250 + "bcdef", ".tmp-XXXXXX", "/p/" + std::string(244, 'a') + ".tmp-XXXXXX"},
      // 254 bytes of two-byte signs: 248 bytes are left, a whole number of signs.
      {"/p/" + zh127, "-(bkup)", "/p/" + zh127.substr(0, 248) + "-(bkup)"},
      // One byte more before them: 248 bytes would end inside a sign, 247 are kept.
      {"/p/z" + zh127, "-(bkup)", "/p/z" + zh127.substr(0, 246) + "-(bkup)"},
  };
  for (const Case& c : cases) {
    const std::string out = path_with_tail(c.path, c.tail);
    EXPECT_EQ(out, c.expected) << c.path;
    // Whatever the path, only the last name, after the last '/', must stay within kFileNameMax.
    EXPECT_LE(out.size() - out.rfind('/') - 1, kFileNameMax) << c.path;
  }
}

TEST(PathsDeathTest, OverflowEndsTheProcess) {
  std::string big(3000, 'a');
  EXPECT_EXIT(
      {
        dup2(2, 1);
        join_path("/x/", big);
      },
      testing::ExitedWithCode(1), "can't strcat\\(\\): piece overflows target buffer");
  char fixed[8];
  // "/x/abcdefgh" is 11 bytes and cannot fit an 8-byte array.
  EXPECT_EXIT(create_path(fixed, "/x/", "abcdefgh"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        std::string d;
        strcat_l(d, "12345", 5);
      },
      testing::ExitedWithCode(1), "");
}

TEST(Paths, PlainFileNamesHoldNoControlSign) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {
      {"lists", true},
      {"списки ᴪ αβ", true},
      {"", false},
      {"..", false},
      {"a/b", false},
      {std::string("a") + kEsc + "[2Jb", false},
      {"a\ab", false},
      {"a\x7F", false},
      {"a\xC2\x9B" "b", false},  // C1 CSI
      {"a\x9B" "b", false},      // a byte outside any sign
      {"a\xF8", false},
      {"a\xD0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_plain_file_name(c.name), c.plain) << c.name;
  EXPECT_TRUE(is_inside_path("a/списки"));
  EXPECT_FALSE(is_inside_path("a/\xC2\x85"));
}

// The rule of a kept file name: its form, each name's length, the whole held by its
// field with the end; the first fault met is the one told, with the lengths.
TEST(Paths, AKeptFileNameKeepsItsFormAndFitsItsField) {
  struct Case {
    std::string name;
    name_form form;
    size_t field;
    name_fault fault;
    size_t bytes = 0, limit = 0;
  };
  const std::string name_255 = std::string(253, 'n') + "ж";
  const std::string path_383 = name_255 + "/" + std::string(127, 'p');
  // The limit is field minus one for the end, or 0 when the field is 0: field 2 allows 1 byte and
  // field 5 allows 4. name_255 is 253 'n' plus a two-byte "ж", and path_383 is 255 + 1 + 127
  // bytes.
  const Case cases[] = {
      {"lists", name_form::plain, 0, name_fault::too_long, 5, 0},  // no field holds a name
      {"lists", name_form::plain, 2, name_fault::too_long, 5, 1},
      {"lists", name_form::plain, 6, name_fault::none},
      {"lists", name_form::plain, 5, name_fault::too_long, 5, 4},
      {name_255, name_form::plain, 256, name_fault::none},
      {name_255 + "x", name_form::plain, 384, name_fault::name_too_long, 256, 255},
      {std::string(254, 'n') + "ж", name_form::plain, 384, name_fault::name_too_long, 256, 255},
      {path_383, name_form::path, 384, name_fault::none},
      {path_383 + "x", name_form::path, 384, name_fault::too_long, 384, 383},
      {path_383.substr(0, 382) + "ж", name_form::path, 384, name_fault::too_long, 384, 383},
      {path_383 + "x", name_form::path, 768, name_fault::none},
      {std::string(300, 'x') + "/y", name_form::path, 768, name_fault::name_too_long, 300, 255},
      {"a/" + std::string(256, 'x'), name_form::path, 384, name_fault::name_too_long, 256, 255},
      {"", name_form::plain, 256, name_fault::empty},
      {"/a", name_form::path, 256, name_fault::leading_slash},
      {"/a", name_form::plain, 256, name_fault::slash},
      {"a/b", name_form::plain, 256, name_fault::slash},
      {"a/b", name_form::path, 256, name_fault::none},
      {"a//b", name_form::path, 256, name_fault::empty_name},
      {"a/", name_form::path, 256, name_fault::empty_name},
      {"..", name_form::plain, 256, name_fault::dots},
      {"a/./b", name_form::path, 256, name_fault::dots},
      {"a/\xC2\x85", name_form::path, 256, name_fault::control_sign},
      {"a\xD0", name_form::plain, 256, name_fault::control_sign},
      // The form is told before the length.
      {std::string(400, 'x') + "/y", name_form::plain, 256, name_fault::slash},
  };
  for (const Case& c : cases) {
    const name_check got = check_kept_file_name(c.name, c.form, c.field);
    EXPECT_EQ(got.fault, c.fault) << c.name;
    EXPECT_EQ(got.bytes, c.bytes) << c.name;
    EXPECT_EQ(got.limit, c.limit) << c.name;
    EXPECT_EQ(kept_file_name_fits(c.name, c.form, c.field), c.fault == name_fault::none) << c.name;
  }
}

TEST(Paths, FileNameFilterTakesOutWhatAPlainNameRefuses) {
  struct Case {
    std::string text;
    const char* mark;
    std::string expected;
  } cases[] = {
      {"списки ᴪ αβ", "_", "списки ᴪ αβ"},
      {std::string("a") + kEsc + "[2Jb", "_", "a_[2Jb"},
      {"a\ab\x7F", "", "ab"},
      {"a\xC2\x9B" "b", "_", "a_b"},        // C1 CSI: one sign, one mark
      {"a\xC2\x85", " ", "a "},             // C1 NEL
      {"a\x9B" "b\xF8\xD0", "_", "a_b__"},  // bytes outside any sign, and a cut one
      {std::string("a\0b", 3), "-", "a-b"},
      {"", "_", ""},
  };
  for (const Case& c : cases) {
    const std::string out = file_name_filter(c.text, c.mark);
    EXPECT_EQ(out, c.expected) << c.text;
    // An empty result is skipped because is_plain_file_name refuses an empty name.
    if (!out.empty()) {
      EXPECT_TRUE(is_plain_file_name(out)) << c.text;
    }
  }
}

}  // namespace
