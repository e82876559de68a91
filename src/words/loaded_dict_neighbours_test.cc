// A dictionary read again ('44' reads both dictionaries for every stream) with a
// neighbour at each file call of the reload: whatever another program or instance
// does to the file meanwhile, the reload gives a text the file held, and every
// look-up after it answers from that text alone, never from indexes of another one.
#include <gtest/gtest.h>

#include <iostream>

#include "base/byte_buffer.h"
#include "base/neighbours_test_util.h"
#include "words/loaded_dict.h"

namespace {

using namespace neighbours;

// The records a look-up asks for: every line any side writes, in both cases.
std::vector<std::string> probes() {
  std::vector<std::string> out;
  for (const std::string& text : {kOriginal, kOurs, kTheirs, kShort, kOther, kLate, kInstance, kInstanceEdit}) {
    size_t from = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; from = nl + 1, nl = text.find('\n', from)) {
      out.push_back(text.substr(from, nl - from));
      out.push_back(upper(text.substr(from, nl - from)));
    }
  }
  return out;
}

// Reads the dictionary as its loader does: the text with one line end at its end.
long long read_dictionary(const std::string& path, byte_buffer& raw, platform_file_identity& file) {
  long long length = 0;
  if (!platform_read_text_file(path, raw, kDictBufSize - 2, &file, &length)) return -1;
  size_t end = raw.size();
  while (end > 0 && (raw[end - 1] == '\0' || raw[end - 1] == '\n')) --end;
  raw.set_size(end);
  raw.push_back('\n');
  return length;
}

// Waits until a read of the file is no longer within the tick of its last change: a
// reload may then keep what it made of the text.
void past_the_tick(const std::string& path) {
  const platform_file_identity id = platform_file_identity_of(path);
  while (platform_racy_read(id, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count()))
    usleep(1000);
}

operation reload() {
  operation op;
  op.name = "loaded_dict::reload";
  op.reads = true;
  op.set_up = [](const std::string& dir) { make_file(dir + "/f", kOriginal); };
  op.run = [](const std::string& dir, op_report& r) {
    const std::string path = dir + "/f";
    loaded_dict d;
    auto read = [&](byte_buffer& raw, platform_file_identity& file, dict_text_marks&, const dict_piece_seen&) {
      return read_dictionary(path, raw, file);
    };
    auto now = [&] { return platform_file_identity_of(path); };
    past_the_tick(path);
    d.reload(dict_reading::tidied, now, read);
    // Looked up often enough that its record index is made.
    for (int i = 0; i < 20; ++i) d.contains_record(i % 2 ? "(i.1|s.1)--'alpha'" : "(i.1|s.1)--'delta'");
    arm();
    const dict_reload how = d.reload(dict_reading::tidied, now, read);
    r.state = how == dict_reload::failed ? op_report::refused : op_report::done;
    if (how != dict_reload::failed) r.set_read(d.text());
    else r.err = read_failed();
    // Every look-up answers as a plain search of the text read.
    std::string wrong;
    for (const std::string& p : probes())
      if (d.contains_record(p) != (d.text().find(p) != std::string_view::npos)) wrong += " " + p;
    if (!wrong.empty()) r.set_fault("a look-up after the reload answered from another text:" + wrong);
  };
  return op;
}

TEST(Neighbours, ReloadingADictionary) {
  const table t = run_table(reload());
  std::cout << t.print() << std::flush;
  std::string faults;
  for (const std::string& f : t.faults) faults += f + "\n";
  EXPECT_TRUE(t.faults.empty()) << faults;
  EXPECT_FALSE(t.calls.empty());
}

}  // namespace
