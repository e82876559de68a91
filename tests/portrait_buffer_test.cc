// The portrait's buffer takes only texts printed as they are: a composer that
// appends outside text raw does not compile. Each way of writing the typed name
// (or any text read or typed) into a side is compiled here with the compiler the
// build uses, against the program's own headers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_folder.h"

namespace {

// A side composer of the shape the side table takes; WAY picks its body.
constexpr const char* kComposer = R"(#include <cstdio>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/colors.h"
#include "base/output.h"
#include "portraits/portrait_record.h"

char g_name[16];  // a buffer filled at run time

void side__name(const time_portrait& tp, const molk_config&, out_buf& out) {
  std::snprintf(g_name, sizeof g_name, "%s", tp.mark.name);
  formatted s;
  s += C_GREEN "name: ";
#if WAY == 0
  s += tp.portrait_initials.name;   // the name the cipher fill showed
  s += shown(tp.mark.name);         // any outside text, shown
  s += molk_strf("%s", g_name);     // or formatted
  out.append(s);
  out.append(tp.vremen.random_name_word);
#elif WAY == 1
  out.append(tp.mark.name);
#elif WAY == 2
  out.append(std::string_view(tp.mark.name));
#elif WAY == 3
  out.append(std::string(tp.mark.name));
#elif WAY == 4
  s += tp.mark.name;
#elif WAY == 5
  s += std::string(tp.mark.name);
#elif WAY == 6
  out.append(g_name);
#elif WAY == 7
  out.append(composed(g_name));
#elif WAY == 8
  out.append(tp.vremen.random_name_word.str());
#elif WAY == 9
  s += tp.vremen.random_name_word.view();
#endif
}
)";

constexpr int kWays = 10;

struct compiled {
  bool ok;
  std::string complaints;
};

std::string read_file(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Every way compiled at once (each compiler starts slowly); by way.
std::vector<compiled> compile_ways(const std::string& dir) {
  std::string script;
  for (int way = 0; way < kWays; ++way) {
    const std::string w = std::to_string(way), out = "'" + dir + "/way-" + w;
    script += "( " + std::string(MOLK_CXX) + " -std=c++20 -fsyntax-only -I'" + MOLK_SOURCE_DIR + "/src' -DWAY=" + w +
              " '" + dir + "/side.cc' > " + out + ".txt' 2>&1; echo $? > " + out + ".rc' ) & ";
  }
  EXPECT_EQ(std::system((script + "wait").c_str()), 0);
  std::vector<compiled> out;
  for (int way = 0; way < kWays; ++way) {
    const std::string base = dir + "/way-" + std::to_string(way);
    out.push_back({read_file(base + ".rc") == "0\n", read_file(base + ".txt")});
  }
  return out;
}

// The line of the source that holds the body of a way.
int line_of_way(int way) {
  const std::string mark = "#elif WAY == " + std::to_string(way);
  std::istringstream in(kComposer);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (line == mark) return n + 1;
  return -1;
}

TEST(PortraitBuffer, AComposerCompilesOnlyWithShownOrComposedTexts) {
  const std::string dir = make_test_folder("molk-side");
  std::ofstream(dir + "/side.cc") << kComposer;
  const std::vector<compiled> ways = compile_ways(dir);
  EXPECT_TRUE(ways[0].ok) << ways[0].complaints;
  // The typed name raw, as a view, as a string, into the composer's own text, a
  // buffer filled at run time, and a shown word read back as a plain string.
  for (int way = 1; way < kWays; ++way) {
    EXPECT_FALSE(ways[way].ok) << "way " << way << " compiled";
    EXPECT_NE(ways[way].complaints.find("side.cc:" + std::to_string(line_of_way(way)) + ":"), std::string::npos)
        << "way " << way << " was refused elsewhere:\n"
        << ways[way].complaints;
  }
  remove_test_folder(dir);
}

}  // namespace
