// Worked words recorded in their dictionaries a block at a time, as command '44'
// records them.
//
// A word whose key record the loaded text holds is known at once. The others wait;
// a block of them goes to each dictionary file under one lock: what another
// instance appended since is read in first, then each waiting record is checked
// again, in order, and the new ones are appended in one write, whole or not at
// all (after a failed write, one record at a time as before). The notices of the
// words are gathered in their order, the notice of a waiting word decided when
// its block is written, and go to the console together in blocks of the printer's
// size: the same text as one write per notice, in a few writes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/platform.h"
#include "numerology/alphabet.h"
#include "words/loaded_dict.h"

struct molk_config;
struct word_encyph;

class word_recorder {
 public:
  // A dictionary that worked words go to: its loaded text, its file and alphabet.
  // Of a dictionary loaded only in part (fragment), words are looked up, never recorded.
  struct target {
    loaded_dict* dict;
    std::string path;
    const alphabet_record* alphabet;
    bool fragment;
  };

  // The notices speak the language of cfg.
  word_recorder(const molk_config* cfg, std::vector<target> targets);
  // Writes what still waits and prints what is gathered.
  ~word_recorder();
  word_recorder(const word_recorder&) = delete;
  word_recorder& operator=(const word_recorder&) = delete;

  // Records the worked word in target n (its key record made from the word's signs):
  // looks it up, gathers its notice, writes the block once it is full.
  void record(size_t n, const word_encyph& w);
  // Writes the waiting records and prints the notices gathered; to be called before
  // anything else is printed.
  void flush();

 private:
  // How a waiting record turned out.
  enum class outcome { added, found, failed, none };
  struct waiting {
    size_t target;
    std::string record;
    std::string quoted;  // the word in quotes
    char subj, obj;
    size_t at;  // where its notice goes among the notices gathered
    outcome result = outcome::none;
    int err = 0;
  };

  // Writes the waiting records of target n under one lock and decides their outcomes.
  void commit(size_t n);
  // The same one record at a time, on the handle already locked, after the block failed.
  void commit_one_by_one(size_t n, platform_append_handle& h);
  // The notice of a word of target n with the given key signs and quoted word.
  std::string notice(size_t n, const char* ru, const char* en, char subj, char obj, const std::string& quoted) const;
  std::string found_notice(size_t n, char subj, char obj, const std::string& quoted) const;

  const molk_config* cfg_;
  std::vector<target> targets_;
  std::string indent_;
  std::string gathered_;
  std::vector<waiting> waiting_;
};
