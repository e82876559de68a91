#include "base/platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/test_folder.h"

namespace {

struct folder {
  std::string dir = make_test_folder("molk-platform");
  ~folder() { remove_test_folder(dir); }
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// Bytes that differ from place to place, so that a piece read twice or out of place shows.
std::string bytes_of(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return s;
}

std::string whole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(PlatformReadFileBytes, ReadsTheFileOrItsLimitWhateverTheSizes) {
  folder f;
  struct Case {
    size_t size;
    size_t limit;
  } cases[] = {
      {0, SIZE_MAX},         {1, SIZE_MAX},         {65'535, SIZE_MAX}, {65'536, SIZE_MAX},
      {65'537, SIZE_MAX},    {2'200'001, SIZE_MAX}, {100, 100},         {100, 101},
      {100, 99},             {100, 0},              {2'200'001, 65'536}, {2'200'001, 2'200'001},
      {2'200'001, 2'200'002},
  };
  for (const Case& c : cases) {
    const std::string bytes = bytes_of(c.size);
    const std::string path = f.write("f", bytes);
    std::string out = "old text";
    platform_file_identity file;
    ASSERT_TRUE(platform_read_file_bytes(path, out, c.limit, &file)) << c.size << " " << c.limit;
    EXPECT_EQ(out, bytes.substr(0, c.limit)) << c.size << " " << c.limit;
    EXPECT_EQ(file.size, static_cast<long long>(c.size));
  }
}

// The bytes go straight into the text: one read call takes the whole file and one
// more finds its end, however large it is; no piece is read into a buffer of its
// own and copied again.
TEST(PlatformReadFileBytes, ALoadTakesTheFileInOneReadIntoItsText) {
  folder f;
  const std::string bytes = bytes_of(3'000'000);
  const std::string path = f.write("f", bytes);
  std::string out;
  const platform_read_count before = platform_reads();
  ASSERT_TRUE(platform_read_file_bytes(path, out));
  const platform_read_count after = platform_reads();
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(after.bytes - before.bytes, bytes.size());
  EXPECT_EQ(after.calls - before.calls, 2u);
  // A text closed with one byte more (a line end) needs no new memory.
  const char* memory = out.data();
  out.push_back('\n');
  EXPECT_EQ(out.data(), memory);
}

// A file that reports no size (as the kernel's own files do) is read whole all the same.
TEST(PlatformReadFileBytes, AFileOfUnknownSizeIsReadWhole) {
  for (const char* path : {"/proc/self/cmdline", "/proc/self/environ"}) {
    std::string out;
    ASSERT_TRUE(platform_read_file_bytes(path, out)) << path;
    EXPECT_EQ(out, whole(path)) << path;
    EXPECT_FALSE(out.empty()) << path;
    ASSERT_TRUE(platform_read_file_bytes(path, out, 3)) << path;
    EXPECT_EQ(out, whole(path).substr(0, 3)) << path;
  }
}

TEST(PlatformReadFileBytes, AMissingFileOrAFolderIsNoFile) {
  folder f;
  std::string out = "old";
  EXPECT_FALSE(platform_read_file_bytes(f.dir + "/none", out));
  EXPECT_FALSE(platform_read_file_bytes(f.dir, out));
}

}  // namespace

namespace {

// A mapping holds the whole file as it stands, counted as one read of its bytes;
// an empty file, one over the limit, a folder or no file maps nothing.
TEST(PlatformMapFile, MapsAWholeFileWithinTheLimitOrNothing) {
  folder f;
  struct Case {
    size_t size;
    size_t limit;
    bool mapped;
  } cases[] = {
      {1, 1, true}, {4097, SIZE_MAX, true}, {3'000'000, 3'000'000, true}, {3'000'001, 3'000'000, false}, {0, SIZE_MAX, false},
  };
  for (const Case& c : cases) {
    const std::string bytes = bytes_of(c.size);
    const std::string path = f.write("f", bytes);
    platform_mapped_file map;
    const platform_read_count before = platform_reads();
    EXPECT_EQ(platform_map_file(path, c.limit, map), c.mapped) << c.size << " " << c.limit;
    const platform_read_count after = platform_reads();
    EXPECT_EQ(map.bytes(), c.mapped ? bytes : std::string()) << c.size;
    EXPECT_EQ(after.calls - before.calls, c.mapped ? 1u : 0u);
    EXPECT_EQ(after.bytes - before.bytes, c.mapped ? c.size : 0u);
    map.release();
    EXPECT_TRUE(map.bytes().empty());
  }
  platform_mapped_file map;
  ASSERT_TRUE(platform_map_file(f.write("g", "abc"), 10, map));
  EXPECT_FALSE(platform_map_file(f.dir, SIZE_MAX, map));  // what it held is let go
  EXPECT_TRUE(map.bytes().empty());
  EXPECT_FALSE(platform_map_file(f.dir + "/none", SIZE_MAX, map));
}

}  // namespace
