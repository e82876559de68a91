// Every operation on a shared file with a neighbour at each of its file calls: each
// call held in turn while another program or instance appends, rewrites, cuts,
// renames over, removes, changes the rights or owner of, links, holds open or leases
// the file. Each test prints its table (calls down, neighbours across) and fails on a
// FAULT: a crash, a neighbour's bytes lost, a line reported written that is not in
// the file, rights or owner undone, a file split from its other name, a temporary
// left, or a refusal whose notice does not name what the neighbour did.
#include <gtest/gtest.h>

#include <iostream>

#include "base/byte_buffer.h"
#include "base/neighbours_test_util.h"

namespace {

using namespace neighbours;

// The index (from 1) of the first call of the trace named by one of the calls given
// and about the file named last; 0 for none.
int first_call(const std::vector<call_name>& trace, std::initializer_list<std::string_view> calls,
               std::string_view last) {
  for (size_t i = 0; i < trace.size(); ++i) {
    const std::string_view text = trace[i].text;
    for (std::string_view c : calls)
      if (text.starts_with(c) && text.ends_with(std::string(" ") + std::string(last))) return static_cast<int>(i + 1);
  }
  return 0;
}

void make_shared_file(const std::string& dir) { make_file(dir + "/f", kOriginal); }

// A line of another program after the bytes a stopped append left.
const std::string kAfterStop = "(i.1|s.1)--'after'\n";
const std::string kStopped = "(i.1|s.1)--'stopped'\n";

// The file with an append of ours stopped in its write (a full disk, then a stop):
// its first bytes at the end, its side record beside it; with others, another
// program's line after them.
// (The file is long enough that the cap which cuts the append leaves its side record whole.)
void make_stopped_append(const std::string& dir, bool others) {
  std::string filler;
  for (int i = 0; i < 30; ++i) filler += "(i.1|s.1)--'filler" + std::to_string(i) + "'\n";
  make_file(dir + "/f", kOriginal + filler);
  stop_an_append(dir + "/f", kStopped, 9);
  if (others) {
    const int fd = open((dir + "/f").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    write_all(fd, kAfterStop);
    close(fd);
  }
}

void report_refusal(op_report& r, file_error err) {
  r.state = !err ? op_report::done : op_report::refused;
  r.err = refusal_of(err);
}
void report_read(op_report& r, bool ok, std::string_view text) {
  r.state = ok ? op_report::done : op_report::refused;
  if (ok) r.set_read(text);
  else r.err = read_failed();
}

int write_commit(const std::vector<call_name>& t) { return first_call(t, {"write", "writev", "pwrite64"}, "f"); }
int replace_commit(const std::vector<call_name>& t) { return first_call(t, {"renameat2", "rename", "link"}, "f"); }

bool add_ours(std::string& text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += kOurs;
  return true;
}

operation read_bytes() {
  operation op;
  op.name = "platform_read_file_bytes";
  op.reads = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    std::string text;
    arm();
    const bool ok = platform_read_file_bytes(dir + "/f", text);
    report_read(r, ok, text);
  };
  return op;
}

operation read_text() {
  operation op;
  op.name = "platform_read_text_file";
  op.reads = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    std::string text;
    arm();
    const bool ok = platform_read_text_file(dir + "/f", text);
    report_read(r, ok, text);
  };
  return op;
}

operation read_whole() {
  operation op;
  op.name = "platform_read_whole";
  op.reads = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    std::string text;
    arm();
    const file_error err = platform_read_whole(dir + "/f", text);
    report_refusal(r, err);
    if (!err) r.set_read(text);
  };
  return op;
}

operation append_file() {
  operation op;
  op.name = "platform_append_file";
  op.writes = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    file_error err;
    arm();
    const bool ok = platform_append_file(dir + "/f", kOurs, &err, append_unit::lines);
    report_refusal(r, ok ? file_error() : err);
    r.wrote = ok;
  };
  op.commit = write_commit;
  return op;
}

operation append_after_stop() {
  operation op = append_file();
  op.name = "platform_append_file after a stopped append";
  op.settles = true;
  op.set_up = [](const std::string& dir) { make_stopped_append(dir, true); };
  return op;
}

operation append_to_new_file() {
  operation op = append_file();
  op.name = "platform_append_file making the file";
  op.exists = false;
  op.set_up = [](const std::string&) {};
  return op;
}

operation append_handle() {
  operation op;
  op.name = "platform_append_open/read_from/write/close";
  op.writes = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    platform_append_handle h;
    arm();
    file_error err = platform_append_open(dir + "/f", true, h);
    std::string seen;
    if (!err && !platform_append_read_from(h, 0, seen)) err = file_error::from_system(EIO);
    if (!err) err = platform_append_write(h, kOurs, append_unit::lines);
    const file_error closed = h.fd >= 0 ? platform_append_close(h) : file_error();
    if (!err) err = closed;
    report_refusal(r, err);
    r.wrote = !err;
  };
  op.commit = write_commit;
  return op;
}

operation edit_file() {
  operation op;
  op.name = "platform_edit_file";
  op.writes = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    arm();
    const edit_result e = platform_edit_file(dir + "/f", add_ours);
    report_refusal(r, e.written ? file_error() : e.err);
    if (!e.written && !e.err) r.set_fault("the edit wrote nothing and gave no reason");
    r.wrote = e.written;
  };
  op.commit = replace_commit;
  return op;
}

operation edit_large_text() {
  operation op = edit_file();
  op.name = "platform_edit_file (pieces)";
  op.run = [](const std::string& dir, op_report& r) {
    byte_buffer text;
    arm();
    const edit_result e = platform_edit_file(dir + "/f", text, [](byte_buffer& bytes, edit_pieces& pieces) {
      pieces.push_back(bytes.view());
      if (!bytes.empty() && bytes.view().back() != '\n') pieces.push_back("\n");
      pieces.push_back(kOurs);
      return true;
    });
    report_refusal(r, e.written ? file_error() : e.err);
    if (!e.written && !e.err) r.set_fault("the edit wrote nothing and gave no reason");
    r.wrote = e.written;
  };
  return op;
}

operation edit_after_stop() {
  operation op = edit_file();
  op.name = "platform_edit_file after a stopped append";
  op.settles = true;
  op.set_up = [](const std::string& dir) { make_stopped_append(dir, true); };
  return op;
}

operation settle(bool others) {
  operation op;
  op.name = others ? "platform_settle_appends, others' bytes after ours" : "platform_settle_appends, ours last";
  op.settles = true;
  op.set_up = [others](const std::string& dir) { make_stopped_append(dir, others); };
  op.run = [](const std::string& dir, op_report& r) {
    arm();
    const int n = platform_settle_appends(dir);
    r.state = n == 1 ? op_report::done : op_report::left;
  };
  return op;
}

operation write_copy() {
  operation op;
  op.name = "platform_write_copy";
  op.writes = true;
  op.makes_copy = true;
  op.set_up = make_shared_file;
  op.run = [](const std::string& dir, op_report& r) {
    arm();
    const file_error err = platform_write_copy(dir + "/copy", kOriginal, dir + "/f");
    report_refusal(r, err);
    r.wrote = !err;
  };
  op.commit = [](const std::vector<call_name>& t) { return first_call(t, {"renameat2", "rename", "link"}, "copy"); };
  // The copy is the text, with the original's rights and owner as they stood when it
  // was made: never readable by more users than the original.
  op.check = [](const std::string& dir, act, bool before_commit, const op_report& r) -> std::string {
    if (r.state != op_report::done) return {};
    std::string text;
    struct stat copy {}, original {};
    if (!read_all(dir + "/copy", text) || text != kOriginal) return "reported a copy made, but it is not there whole";
    if (before_commit && stat((dir + "/copy").c_str(), &copy) == 0 && stat((dir + "/f").c_str(), &original) == 0 &&
        ((copy.st_mode & 07777) != (original.st_mode & 07777) || copy.st_uid != original.st_uid ||
         copy.st_gid != original.st_gid)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "the copy is %04o %u:%u, the original %04o %u:%u", copy.st_mode & 07777,
                    copy.st_uid, copy.st_gid, original.st_mode & 07777, original.st_uid, original.st_gid);
      return buf;
    }
    return {};
  };
  return op;
}

operation rename_no_replace() {
  operation op;
  op.name = "platform_rename_no_replace after a stopped append";
  op.also = "to";
  op.settles = true;
  op.set_up = [](const std::string& dir) { make_stopped_append(dir, true); };
  op.run = [](const std::string& dir, op_report& r) {
    arm();
    file_error why;
    const bool ok = platform_rename_no_replace(dir + "/f", dir + "/to", &why);
    report_refusal(r, ok ? file_error() : why);
  };
  op.commit = [](const std::vector<call_name>& t) { return first_call(t, {"renameat2", "rename", "link"}, "to"); };
  return op;
}

void expect_no_fault(const operation& op) {
  const table t = run_table(op);
  std::cout << t.print() << std::flush;
  std::string faults;
  for (const std::string& f : t.faults) faults += f + "\n";
  EXPECT_TRUE(t.faults.empty()) << faults;
  EXPECT_FALSE(t.calls.empty()) << "no file call of " << op.name << " was seen";
}

TEST(Neighbours, ReadingBytes) { expect_no_fault(read_bytes()); }
TEST(Neighbours, ReadingText) { expect_no_fault(read_text()); }
TEST(Neighbours, ReadingWhole) { expect_no_fault(read_whole()); }
TEST(Neighbours, Appending) { expect_no_fault(append_file()); }
TEST(Neighbours, AppendingAfterAStop) { expect_no_fault(append_after_stop()); }
TEST(Neighbours, AppendingToANewFile) { expect_no_fault(append_to_new_file()); }
TEST(Neighbours, AppendingThroughAHandle) { expect_no_fault(append_handle()); }
TEST(Neighbours, Editing) { expect_no_fault(edit_file()); }
TEST(Neighbours, EditingALargeText) { expect_no_fault(edit_large_text()); }
TEST(Neighbours, EditingAfterAStop) { expect_no_fault(edit_after_stop()); }
TEST(Neighbours, SettlingOursLast) { expect_no_fault(settle(false)); }
TEST(Neighbours, SettlingOursAmongOthers) { expect_no_fault(settle(true)); }
TEST(Neighbours, WritingACopy) { expect_no_fault(write_copy()); }
TEST(Neighbours, Renaming) { expect_no_fault(rename_no_replace()); }

}  // namespace
