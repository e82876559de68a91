// The kronal names: a name for each of the 36 nodes of a time-mark krone,
// read from the user's kronal names file in the setups folder (or the built-in
// sample), and the tree that draws the krone with a framed name box per node.
//
// The file is free text; only the node markers "[NN]---'" count. Node NN's
// name is every byte after its marker up to the next apostrophe, and the
// markers 01..36 must all be there, in increasing order.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/buffers.h"

struct molk_config;
struct time_portrait;

inline constexpr int kKronalNodes = 36;                 // nodes 1..36: layer 0 holds 1..8, the apex is 36
inline constexpr int kKronalNameSlots = 38;             // slots 0 and 37 hold no node name
inline constexpr size_t kKronalNameBytes = 383;         // longest name kept; a longer one is cut at a sign boundary
inline constexpr size_t kKronalNamesFileLimit = 16384;  // bytes of the file read; a longer file is cut at a
                                                        // line end within them, with a notice

// The names of the krone nodes; slot n is node n, empty when not named.
struct kronal_names {
  std::array<std::string, kKronalNameSlots> slot;
};

// Reads the kronal names file into text (at most kKronalNamesFileLimit bytes, cut back to the last
// whole line when longer, with a notice); false with the loader's notice when the file cannot be
// read or is empty.
bool load_kronal_names_file(const molk_config* cfg, const std::string& path, std::string& text);

// Fills names from the text: 1 when all 36 markers were found in order, else 0 (the names found so
// far stay). Prints no notice.
int parse_kronal_names_text(std::string_view text, kronal_names& names);

// mode "from-file": the file named by filename_kronal_names in the setups folder; "from-constant":
// the built-in sample; any other mode: no text. 1 when all 36 names were read; otherwise the
// "no control chains" notice and 0.
int parse_kronal_names(std::string_view mode, kronal_names& names, const molk_config& cfg);

// Node number (1..36) of the cell at position p of krone layer L.
int kronal_node_number(int layer, int position);

// Text of a name box of inner width w (w + 2 signs wide) and r rows: top border, r - 1 text rows
// of the name, bottom border; line i of the box, without its line end.
formatted kronal_name_box_line(std::string_view name, int r, int w, int line);

// Appends the whole names tree in the language and screen mode of cfg: heading, krone heading,
// the tree in the panel (screen mode 1) or the page, footer. With no record every cell shows "x"
// and the krone heading its placeholders. The section is appended whole or not at all (overflow marked).
void do_map(out_buf& out, const kronal_names& names, const time_portrait* tp, bool zi, const molk_config& cfg);

// The tree of the built-in sample names with a placeholder krone.
void display__kronal_names_tree(out_buf& out, const molk_config& cfg);
