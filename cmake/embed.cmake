# Turns the files named in a list ("symbol relative/path" per line) into read-only
# byte arrays through an assembler .incbin unit, with a lookup table by symbol name.
function(molk_embed_data list_file target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines)
  get_filename_component(base ${list_file} DIRECTORY)
  set(asm "")
  set(decls "")
  set(rows "")
  set(deps "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+(.+)$")
      message(FATAL_ERROR "bad embed line: ${line}")
    endif()
    set(sym ${CMAKE_MATCH_1})
    set(path ${base}/${CMAKE_MATCH_2})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "embedded file missing: ${path}")
    endif()
    list(APPEND deps ${path})
    string(APPEND asm ".section .rodata\n.balign 16\n.global molk_embed_${sym}_begin\nmolk_embed_${sym}_begin:\n.incbin \"${path}\"\n.global molk_embed_${sym}_end\nmolk_embed_${sym}_end:\n.byte 0\n")
    string(APPEND decls "extern \"C\" const char molk_embed_${sym}_begin[];\nextern \"C\" const char molk_embed_${sym}_end[];\n")
    string(APPEND rows "  {\"${sym}\", molk_embed_${sym}_begin, molk_embed_${sym}_end},\n")
  endforeach()
  string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
  set(gen ${CMAKE_BINARY_DIR}/embedded)
  file(MAKE_DIRECTORY ${gen})
  file(CONFIGURE OUTPUT ${gen}/embedded_data.S CONTENT "${asm}")
  file(CONFIGURE OUTPUT ${gen}/embedded_table.cc CONTENT
"// Generated from data/embed.list.
#include \"base/embedded.h\"
${decls}
namespace {
struct embedded_row { const char* name; const char* begin; const char* end; };
const embedded_row kRows[] = {
${rows}  {nullptr, nullptr, nullptr},
};
}  // namespace

std::string_view embedded_file(std::string_view name) {
  for (const embedded_row* r = kRows; r->name; ++r)
    if (name == r->name) return std::string_view(r->begin, static_cast<size_t>(r->end - r->begin));
  return {};
}
")
  set_source_files_properties(${gen}/embedded_data.S PROPERTIES OBJECT_DEPENDS "${deps}")
  add_library(${target} STATIC ${gen}/embedded_data.S ${gen}/embedded_table.cc)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
