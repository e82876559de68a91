// End-to-end tests of files surviving stops, long names and huge files: a program
// stopped while it writes leaves no empty or cut file, the next start clears the
// temporary files it left, names of the longest length still give every derived
// name, and a huge file costs no more memory than its limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

const std::string kAgain = "b\n\n";  // a later run after a first run without dictionaries
const std::string kCtqFolder = "molk-cartotheques";
const std::string kCtq = kCtqFolder + "/molk-examplary-cartotheque";
const std::string kPortraits = "molk-time-portraits";

void write_file(const program_folder& pf, const std::string& rel, const std::string& text) {
  std::ofstream(pf.path(rel), std::ios::binary) << text;
}

// ---- a configuration that ends right after a key's colon ----

TEST(ConfigEnd, AKeyWithNothingAfterItsColonReadsAsAnEmptyValue) {
  struct Case {
    const char* file;
    const char* key;
    const char* saved;     // the line saved in that file afterwards
    const char* backup;    // a version backup made of it, or ""
  };
  const Case cases[] = {
      {"molk-user-config", "molk_username", "molk_username: \n", ""},
      {"molk-user-config", "dicts_to_search", "dicts_to_search: \n", ""},
      {"molk-user-config", "molk_version", "molk_version: 0.99.1\n", "molk-user-config-(bkup)_"},
      {"molk-base-config", "molk_username", "molk_username: \n", ""},
      {"molk-base-config", "dicts_to_search", "dicts_to_search: \n", ""},
      {"molk-base-config", "molk_version", "molk_version: 0.99.1\n", "molk-base-config-(bkup)_"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string rel = std::string("molk-setups/") + c.file;
    std::string text = pf.read(rel);
    const std::string key = std::string(c.key) + ": ";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << c.key;
    text.erase(at, text.find('\n', at) + 1 - at);
    write_file(pf, rel, text + c.key + ":");  // the key moved to the very end, with no value and no line end
    run_result r = pf.run(kAgain + "0\n");
    ASSERT_EQ(r.exit_code, 0) << c.file << " " << c.key << "\n" << r.out;
    EXPECT_FALSE(has(r.out, "runtime error")) << c.file << " " << c.key;
    EXPECT_TRUE(has(pf.read(rel), std::string("\n") + c.saved)) << c.file << " " << c.key << "\n" << pf.read(rel);
    if (*c.backup) {
      EXPECT_EQ(pf.read(std::string("molk-setups/") + c.backup), text + c.key + ":") << c.file;
    }
  }
}


}  // namespace
