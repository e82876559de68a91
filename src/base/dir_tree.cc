#include "base/dir_tree.h"

#include <cstdio>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/working_names.h"

namespace {
// Where a walk stands; each listing and each lookup walks with a state of its own.
struct tree_walk {
  int files = 0;      // files counted so far
  int depth = 0;      // nesting depth of the folder being walked
  bool blue = false;  // colour of the file names at this depth
};

// Working folders and log files that never appear in the tree, in either language:
// a name that begins with one of these (the daily logs' prefix takes the logs folder too).
constexpr working_name_id kHiddenPrefixes[] = {WN_TIME_PORTRAITS_FOLDER, WN_NAME_STREAMS_FOLDER, WN_NAME_FOUNDS_FOLDER,
                                               WN_DAILY_LOG_PREFIX,      WN_SETUPS_FOLDER,       WN_TEXTS_FOLDER};

std::string child(std::string_view folder, std::string_view name) {
  std::string p(folder);
  if (p.empty() || p.back() != '/') p.push_back('/');
  p.append(name);
  return p;
}

// What the walk does with an entry: go into a real folder, number a file
// (a link to a file counts as one), pass by anything else.
enum class entry_kind { folder, file, other };

entry_kind kind_of(std::string_view folder, std::string_view name) {
  if (filter_2(folder, name) == 2) return entry_kind::folder;
  return platform_is_file(child(folder, name)) ? entry_kind::file : entry_kind::other;
}

struct tree_entry {
  std::string name;
  entry_kind kind;
};

std::vector<tree_entry> read_entries(const molk_config* cfg, std::string_view folder) {
  bool ok = true;
  std::vector<std::string> names = windows__scandir(cfg, folder, &ok);
  std::vector<tree_entry> out;
  for (std::string& n : names) {
    entry_kind k = kind_of(folder, n);
    if (k != entry_kind::other) out.push_back({std::move(n), k});
  }
  return out;
}

void print_first_part(const molk_config* cfg, composed text) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, 0.02f, "%s", text);
}

formatted depth_lead(const tree_walk& w) {
  formatted s;
  for (int i = 1; i < w.depth; ++i) s += "     ";
  if (w.depth >= 1) s += C_RESET "|——— ";
  return s;
}

int list_walk(tree_walk& w, std::string_view folder, const molk_config* cfg) {
  std::vector<tree_entry> entries = read_entries(cfg, folder);
  if (entries.empty()) {
    std::string lead = "    ";
    for (int i = 0; i < w.depth; ++i) lead += "     ";
    const screen_profile& p = active_profile(cfg);
    smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, 0.02f, "%s" C_RED "> %s \n", lead,
                            pick(cfg, {"свободная ветка", "empty folder"}));
    return 0;
  }
  for (size_t i = entries.size(); i-- > 0;) {
    const tree_entry& e = entries[i];
    if (e.kind == entry_kind::file) {
      ++w.files;
      print_first_part(cfg, molk_strf(C_RED ": " C_YELLOW "%3d. " C_RED ": ", w.files));
      console_write(molk_strf("%s%s%s" C_RESET " \n" C_RESET, depth_lead(w),
                              w.blue ? own_text(C_BLUE) : own_text(C_GREEN), e.name));
    } else {
      print_first_part(cfg, "       " C_RED ": ");
      console_write(molk_strf("%s" C_BOLD_RED "%s" C_RESET "/" C_RESET " \n" C_RESET, depth_lead(w), e.name));
      ++w.depth;
      w.blue = !w.blue;
      list_walk(w, child(folder, e.name), cfg);
      --w.depth;
      w.blue = !w.blue;
    }
  }
  std::fflush(stdout);
  return w.files + 1;
}

bool lookup_walk(tree_walk& w, const molk_config* cfg, std::string_view folder, int number, std::string& out) {
  std::vector<tree_entry> entries = read_entries(cfg, folder);
  for (size_t i = entries.size(); i-- > 0;) {
    const tree_entry& e = entries[i];
    if (e.kind == entry_kind::folder) {
      if (lookup_walk(w, cfg, child(folder, e.name), number, out)) return true;
      continue;  // a folder itself never answers a number
    }
    ++w.files;
    if (number == w.files) {
      out = child(folder, e.name);
      return true;
    }
  }
  return false;
}
}  // namespace

int filter_1(const molk_config* cfg, std::string_view, std::string_view name) {
  if (name.starts_with(".")) return 0;
  if (name == std::string_view(cfg->exec_name) || name == ".DS_Store") return 0;
  for (working_name_id id : kHiddenPrefixes)
    for (int lang : {0, 1})
      if (name.starts_with(working_name(id, lang))) return 0;
  return 1;
}

int filter_2(std::string_view folder, std::string_view name) {
  return platform_is_real_folder(child(folder, name)) ? 2 : 1;
}

std::vector<std::string> windows__scandir(const molk_config* cfg, std::string_view folder, bool* ok) {
  std::vector<folder_entry> all;
  std::vector<std::string> names;
  if (!platform_list_folder(std::string(folder), all)) {
    console_write(molk_strf("Failed to open directory: %s\n", folder));
    if (ok) *ok = false;
    return names;
  }
  if (ok) *ok = true;
  for (folder_entry& e : all) {
    if (!filter_1(cfg, folder, e.name)) continue;
    if (static_cast<int>(names.size()) == kMaxTreeEntries) {
      console_write("Max file limit reached\n");
      break;
    }
    names.push_back(std::move(e.name));
  }
  return names;
}

int list_all_files_in_dir(std::string_view folder, const molk_config* cfg) {
  tree_walk w;
  return list_walk(w, folder, cfg);
}

int make_rel_path_by_num_of_file_from_dir_in_list(const molk_config* cfg, std::string_view folder, int number,
                                                  std::string& out) {
  if (number < 1) return 0;
  tree_walk w;
  return lookup_walk(w, cfg, folder, number, out) ? 1 : 0;
}
