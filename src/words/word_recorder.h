// Worked words recorded in their dictionaries a block at a time, as command '44'
// records them.
//
// A word whose key record the loaded text holds is known at once. The others wait;
// a block of them goes to each dictionary file under one lock: what another
// instance appended since is read in first, then each waiting record is checked
// again, in order, and the new ones are appended in one write, whole or not at
// all (after a failed write, one record at a time as before). The notices of the
// words are gathered in their order, the notice of a waiting word decided when
// its block is written, and go to the console together: in blocks of the printer's
// size while no word waits, in several of them while words wait (each file is then
// locked and appended to once for all of them, a block no larger than the notices
// of its words in one printer block): the same text as one write per notice, in a
// few writes.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/shared_files.h"
#include "base/text_args.h"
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

  // The notices speak the language of cfg. What waits when it ends is dropped, neither
  // written nor shown (a stop leaves so): flush writes and shows it. A stop that gives
  // up words still waiting names them, a line for each dictionary, as not written.
  word_recorder(const molk_config* cfg, std::vector<target> targets);
  ~word_recorder();
  word_recorder(const word_recorder&) = delete;
  word_recorder& operator=(const word_recorder&) = delete;

  // Records the worked word in target n (its key record made from the word's signs):
  // looks it up, gathers its notice, writes the block once it is full. True when
  // the dictionary held the record already.
  bool record(size_t n, const word_encyph& w);
  // The same with the word's key signs given: the word as it is recorded.
  bool record(size_t n, char subj, char obj, std::string_view word);
  // Records a word that record() found in target n before: records are only ever
  // appended, so it is there still, and its notice is all that is left to gather.
  void record_known(size_t n, char subj, char obj, std::string_view word);
  // The notice that record_known gathers for such a word: the same text every time.
  std::string known_notice(size_t n, char subj, char obj, std::string_view word) const;
  // Gathers a notice that known_notice made, for a word said again.
  void record_known(std::string_view notice);
  // Writes the waiting records and prints the notices gathered, the notices once their
  // records are written; to be called before anything else is printed, and at the end.
  void flush();

 private:
  // How a waiting record turned out.
  enum class outcome { added, found, failed, none };
  // The notices a word gets, in the order of their texts.
  enum class notice_kind { found, found_in_fragment, not_in_fragment, added };
  static constexpr size_t kNoticeKinds = 4;
  // A notice of one kind for one dictionary, cut where the key signs and the word go.
  struct notice_form {
    bool cut = false;
    std::string head, mid, before_word, tail;
  };
  struct waiting {
    size_t target;
    std::string word;
    std::string record;
    char subj, obj;
    size_t at;  // where its notice goes among the notices gathered
    outcome result = outcome::none;
    file_error err{};
  };

  // Writes the waiting records of target n under one lock and decides their outcomes.
  void commit(size_t n);
  // The same one record at a time, on the handle already locked, after the block failed.
  void commit_one_by_one(size_t n, platform_append_handle& h);
  // Appends the notice of kind k of a word of target n with the given key signs.
  void put_notice(std::string& out, size_t n, notice_kind k, char subj, char obj, std::string_view word) const;
  notice_kind found_kind(size_t n) const;
  // Writes the block once the notices gathered would pass the printer's block.
  void gathered();
  // After a stop: names the words of target n (all when n is npos) that wait, or whose
  // dictionary's lock the stop waited for no longer, as not written; they wait no more.
  void say_given_up(size_t n);

  const molk_config* cfg_;
  std::vector<target> targets_;
  own_text indent_;
  std::string gathered_;
  std::string out_;
  std::vector<waiting> waiting_;
  std::vector<std::array<notice_form, kNoticeKinds>> forms_;
};
