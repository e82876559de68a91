// The ToUnicode map of the embedded font. libharu 2.3.0 writes a CID range
// there, which readers reject; our text codes are the BMP code points
// themselves (the CIDToGIDMap takes them to glyphs), so the map is the
// identity, written as bfrange blocks.
#include <hpdf_objects.h>
#include <hpdf_streams.h>

#include <cstdio>
#include <string>

#include "pdf/pdf_engine.h"

namespace {

// A CMap block holds at most 100 entries.
constexpr int kRangesPerBlock = 100;

// One range per 256 codes (a range may not carry into the first byte), from
// U+0020 to U+FFFF, the surrogates left out: they name no character.
std::string identity_ranges() {
  std::string lines;
  int count = 0;
  std::string block;
  auto flush = [&] {
    if (count == 0) return;
    char head[32];
    std::snprintf(head, sizeof head, "%d beginbfrange\n", count);
    lines += head + block + "endbfrange\n";
    block.clear();
    count = 0;
  };
  for (int hi = 0; hi <= 0xFF; ++hi) {
    if (hi >= 0xD8 && hi <= 0xDF) continue;
    const int first = hi == 0 ? 0x20 : 0x00;
    char line[40];
    std::snprintf(line, sizeof line, "<%02X%02X> <%02XFF> <%02X%02X>\n", hi, first, hi, hi, first);
    block += line;
    if (++count == kRangesPerBlock) flush();
  }
  flush();
  return lines;
}

}  // namespace

std::string pdf_tounicode_cmap() {
  return "/CIDInit /ProcSet findresource begin\n"
         "12 dict begin\n"
         "begincmap\n"
         "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
         "/CMapName /Adobe-Identity-UCS def\n"
         "/CMapType 2 def\n"
         "1 begincodespacerange\n"
         "<0000> <FFFF>\n"
         "endcodespacerange\n" +
         identity_ranges() +
         "endcmap\n"
         "CMapName currentdict /CMap defineresource pop\n"
         "end\n"
         "end\n";
}

bool pdf_replace_tounicode(HPDF_Font font) {
  auto map = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
  if (!map || !map->stream) return false;
  // The keys of a CMap resource do not belong in a ToUnicode stream; a missing
  // key is only reported back, the document's error stays clear.
  for (const char* key : {"Type", "CMapName", "CIDSystemInfo", "WMode"}) HPDF_Dict_RemoveElement(map, key);
  HPDF_MemStream_FreeData(map->stream);
  return HPDF_Stream_WriteStr(map->stream, pdf_tounicode_cmap().c_str()) == HPDF_OK;
}
