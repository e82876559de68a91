#include "portraits/cartotheque/ctq_query.h"

#include <algorithm>

#include "portraits/cartotheque/ctq_file.h"
#include "base/colors.h"
#include "base/messages.h"
#include "base/strnum.h"

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr int kWholeListDigits = 9;  // a whole-lists number this long ends the numbers of its query part

bool is_digit(char c) { return c >= '0' && c <= '9'; }

uint32_t number_of(std::string_view digits) { return static_cast<uint32_t>(capped_digits_value(digits, kQueryNumberCap)); }

// Keeps the bytes of text that are digits or one of the extra bytes.
std::string keep_only(std::string_view text, std::string_view extra) {
  std::string out;
  for (char c : text)
    if (is_digit(c) || extra.find(c) != npos) out.push_back(c);
  return out;
}

// The table being filled, with its bounds.
class table_writer {
 public:
  table_writer(ctq_query_table& t, const molk_config* cfg) : t_(t), cfg_(cfg) {}
  const molk_config* cfg() const { return cfg_; }
  // A new entry for list, or null when the table is full.
  ctq_query_entry* entry(uint32_t list) {
    if (static_cast<int>(t_.size()) == kQueryMaxEntries) {
      if (!entries_noted_)
        fine_notify(cfg_, C_RED "> в запросе больше 90 списков; лишние отброшены",
                    C_RED "> the query names more than 90 lists; the rest is left out");
      entries_noted_ = true;
      return nullptr;
    }
    t_.push_back({list, {}});
    return &t_.back();
  }
  // Adds a record number; false once the entry holds all it may.
  bool add(ctq_query_entry& e, uint32_t record) {
    if (static_cast<int>(e.records.size()) == kQueryMaxRecords) {
      fine_notify(cfg_, C_RED "> к списку %d запрошено больше 300 записей; лишние отброшены",
                  C_RED "> more than 300 records are asked of list %d; the rest is left out", e.list);
      return false;
    }
    e.records.push_back(record);
    return true;
  }
  void cancel() { t_.clear(); }

 private:
  ctq_query_table& t_;
  const molk_config* cfg_;
  bool entries_noted_ = false;
};

void whole_list_bound_notice(const molk_config* cfg, uint32_t list) {
  fine_notify(cfg,
              C_RED "> запрос отменён; список " C_YELLOW "%s" C_RED
                    " превышает предельное количество списков в файле, равное " C_GREEN "90",
              C_RED "> query was canceled, list " C_YELLOW "%s" C_RED
                    " is out of bounds; maximum amount of lists in one file is " C_GREEN "90",
              std::to_string(list));
}

void list_skipped_notice(const molk_config* cfg, std::string_view list) {
  fine_notify(cfg, C_RED "> список %s отменён\nпредельное количество списков в файле: " C_GREEN "90",
              C_RED "> list %s is canceled\nmaximum amount of lists in one file: " C_GREEN "90", list);
}

// One list with all its records; false when the list is out of bounds (the
// whole query is then cancelled).
bool add_whole_list(uint32_t list, const ctq_lists& lists, table_writer& w) {
  if (list > static_cast<uint32_t>(kCtqMaxLists)) {
    whole_list_bound_notice(w.cfg(), list);
    w.cancel();
    return false;
  }
  ctq_query_entry* e = w.entry(list);
  if (!e) return true;
  const ctq_list* l = lists.list(static_cast<int>(list));
  const size_t n = l ? l->records.size() : 0;
  for (size_t r = 1; r <= n; ++r)
    if (!w.add(*e, static_cast<uint32_t>(r))) break;
  return true;
}

// "1 5 9": every record of each list, up to a 0.
bool read_whole_lists(std::string_view part, const ctq_lists& lists, table_writer& w) {
  std::vector<std::string> numbers(1);
  for (char c : part) {
    if (c == ' ') {
      if (!numbers.back().empty()) numbers.emplace_back();
    } else if (is_digit(c)) {
      numbers.back().push_back(c);
      if (static_cast<int>(numbers.back().size()) == kWholeListDigits) break;
    }
  }
  for (const std::string& n : numbers) {
    if (n.empty()) continue;
    const uint32_t list = number_of(n);
    if (list == 0) break;
    if (!add_whole_list(list, lists, w)) return false;
  }
  return true;
}

// "1-9": every record of each list of the range, which always runs upward.
bool read_range_of_lists(std::string_view part, const ctq_lists& lists, table_writer& w) {
  const size_t hyphen = part.find('-');
  uint32_t a = number_of(part.substr(0, hyphen));
  uint32_t b = number_of(part.substr(hyphen + 1));
  if (a > b) std::swap(a, b);
  for (uint32_t list = std::max<uint32_t>(a, 1); list <= b; ++list)
    if (!add_whole_list(list, lists, w)) return false;
  return true;
}

// The lists before the colon of a part; those out of bounds are skipped with a notice.
std::vector<uint32_t> lists_before_colon(std::string_view part, const molk_config* cfg) {
  std::string side = keep_only(part.substr(0, part.find(':')), " ");
  std::vector<uint32_t> out;
  for (const std::string& n : create_char_arr_of_digs_only_tokens(side)) {
    const uint32_t list = number_of(n);
    if (list == 0 || list > static_cast<uint32_t>(kCtqMaxLists))
      list_skipped_notice(cfg, n);
    else
      out.push_back(list);
  }
  return out;
}

// "3: 2 5 1" and "3 14 33 : 4 7 1 8": the typed records, in the typed order, of each list.
void read_records_of_lists(std::string_view part, table_writer& w) {
  const std::vector<uint32_t> lists = lists_before_colon(part, w.cfg());
  const std::vector<std::string> records =
      create_char_arr_of_digs_only_tokens(keep_only(part.substr(part.find(':') + 1), " "));
  for (uint32_t list : lists) {
    ctq_query_entry* e = w.entry(list);
    if (!e) return;
    for (const std::string& r : records)
      if (!w.add(*e, number_of(r))) break;
  }
}

// "3: 1-12" and "2 4 : 5-15": the records of the range, which always runs upward, of each list.
void read_range_of_records(std::string_view part, table_writer& w) {
  const std::vector<uint32_t> lists = lists_before_colon(part, w.cfg());
  const std::string side = keep_only(part.substr(part.find(':') + 1), "-");
  const size_t hyphen = side.find('-');
  uint32_t a = number_of(std::string_view(side).substr(0, hyphen));
  uint32_t b = hyphen == npos ? a : number_of(std::string_view(side).substr(hyphen + 1));
  if (a > b) std::swap(a, b);
  for (uint32_t list : lists) {
    ctq_query_entry* e = w.entry(list);
    if (!e) return;
    for (uint32_t r = std::max<uint32_t>(a, 1); r <= b; ++r)
      if (!w.add(*e, r)) break;
  }
}

}  // namespace

std::vector<std::string> create_char_arr_of_digs_only_tokens(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    if (!is_digit(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

void parse_all_lexems(std::string_view text, ctq_query_table& table, const ctq_lists& lists, molk_config* cfg) {
  table.clear();
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == npos ? npos : comma - from));
    if (comma == npos) break;
    from = comma + 1;
  }
  if (static_cast<int>(parts.size()) > kQueryMaxParts) {
    fine_notify(cfg, C_CYAN "> слишком много подач; не более 50-ти за раз.",
                C_CYAN "> too much queries; no more than 50 at once.");
    return;
  }
  table_writer w(table, cfg);
  for (std::string_view part : parts) {
    if (!part.empty() && part[0] == ' ') part.remove_prefix(1);
    const bool hyphen = part.find('-') != npos;
    const bool colon = part.find(':') != npos;
    if (!hyphen && !colon) {
      if (!read_whole_lists(part, lists, w)) return;
    } else if (hyphen && !colon) {
      if (!read_range_of_lists(part, lists, w)) return;
    } else if (!hyphen) {
      read_records_of_lists(part, w);
    } else {
      read_range_of_records(part, w);
    }
  }
}
