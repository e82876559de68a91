// Portrait dictionaries for the benchmarks, and runs with the console silenced.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "base/config.h"
#include "words/dicts_initializer.h"
#include "words/word_sets.h"

// Runs f with the program's console output sent to /dev/null.
template <class F>
void quietly(F&& f) {
  std::fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  f();
  std::fflush(stdout);
  dup2(saved, 1);
  close(null);
  close(saved);
}

// Writes the embedded sets 1, 3, 4 and 6 as portrait dictionaries 1 to 4 and
// chooses all four for the portraits.
inline void write_embedded_portrait_dicts() {
  const int sets[4] = {1, 3, 4, 6};
  char* names[4] = {molk_c0.filename_portrait_dict_1, molk_c0.filename_portrait_dict_2,
                    molk_c0.filename_portrait_dict_3, molk_c0.filename_portrait_dict_4};
  quietly([&] {
    for (int i = 0; i < 4; ++i) {
      const ddset_record* set = ddset_by_number(sets[i]);
      copy_to_field(names[i], sizeof molk_c0.filename_portrait_dict_1,
                    molk_c0.menu_lang_flag == 1 ? set->file_name_en : set->file_name_ru);
      dictionarist__def_dict__full_write(std::string(molk_c0.exec_path) + molk_c0.dicts_folder + "/" + names[i],
                                         ddset_text(set), set->lang_id, &molk_c0);
    }
  });
  set_field(molk_c0.portrait_dicts, "1234");
}
