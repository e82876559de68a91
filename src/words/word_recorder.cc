#include "words/word_recorder.h"

#include <algorithm>
#include <utility>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/stops.h"
#include "numerology/word_encyph.h"
#include "words/dict_files.h"
#include "words/dict_index.h"

namespace {
// A waiting word's notice is about this long; the block is written once the
// notices of the waiting words would fill the printer's block.
constexpr size_t kNoticeGuess = 128;
// The notices of words found at once gather up to this many printer blocks while
// words wait: each file is opened, locked and appended to once for all of them,
// and a block (with its side record) holds no more words than one printer block.
constexpr size_t kBlocksPerAppend = 16;

// The notices of a word, Russian and English: "%s" indent, the alphabet's subject
// key, "%c" subject sign, its object key, "%c" object sign, "%s" the quoted word.
struct notice_text {
  own_text ru;
  own_text en;
};
constexpr notice_text kNotices[] = {
    // found
    {C_GREEN "\n%s> (%s." C_YELLOW "%c" C_GREEN "|%s." C_BOLD_CYAN "%c" C_GREEN ")--" C_BLUE "%s" C_GREEN
             " уже есть в словаре \n",
     C_GREEN "\n%s> (%s." C_YELLOW "%c" C_GREEN "|%s." C_BOLD_CYAN "%c" C_GREEN ")--" C_BLUE "%s" C_GREEN
             " is already in dictionary \n"},
    // found in a fragment
    {C_GREEN "\n%s> (%s." C_YELLOW "%c" C_GREEN "|%s." C_BOLD_CYAN "%c" C_GREEN ")--" C_BLUE "%s" C_GREEN
             " есть во фрагменте словаря \n",
     C_GREEN "\n%s> (%s." C_YELLOW "%c" C_GREEN "|%s." C_BOLD_CYAN "%c" C_GREEN ")--" C_BLUE "%s" C_GREEN
             " takes place in the fragment \n"},
    // not in a fragment
    {C_BLUE "\n%s> (%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ")--" C_BOLD_GREEN
            "%s" C_BLUE " во фрагменте не найдено   " C_YELLOW "•••   " C_BOLD_RED "X\n",
     C_BLUE "\n%s> (%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ")--" C_BOLD_GREEN
            "%s" C_BLUE " was not found in the fragment   " C_YELLOW "•••   " C_BOLD_RED "X\n"},
    // added
    {C_BLUE "\n%s> (%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ")--" C_BOLD_GREEN
            "%s" C_BLUE " добавлено в словарь   ••• " C_BOLD_GREEN "∆\n",
     C_BLUE "\n%s> (%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ")--" C_BOLD_GREEN
            "%s" C_BLUE " is added to dictionary   ••• " C_BOLD_GREEN "∆\n"},
};

// Stand-ins for the key signs and the word while a notice is cut into its pieces.
constexpr char kSubjMark = '\x01';
constexpr char kObjMark = '\x02';
constexpr char kWordMark = '\x03';
constexpr char kQuotedWordMark[] = {'\'', kWordMark, '\'', '\0'};

// What the recorder prints: the rows gathered from their composers and the
// notices put together from formatted pieces, key signs and shown words.
// True when the record occurs in the block, whose index takes in what was added to it since.
bool in_block_contains(dict_record_index& ix, std::string_view block, std::string_view record) {
  dict_record_index_take_in(ix, block);
  return dict_record_index_contains(ix, block, record);
}

composed recorded(std::string_view text) {
  return trusted_composed(text, "gathered rows and notices cut from formatted ones, words shown");
}
}  // namespace

word_recorder::word_recorder(const molk_config* cfg, std::vector<target> targets)
    : cfg_(cfg), targets_(std::move(targets)), indent_(record_message_indent(cfg)), forms_(targets_.size()) {
  // Each notice is formatted once, with stand-ins, and then put together from its
  // pieces for every word: the same text without a format per word.
  for (size_t n = 0; n < targets_.size(); ++n)
    for (size_t k = 0; k < kNoticeKinds; ++k) {
      const alphabet_record* a = targets_[n].alphabet;
      const formatted made =
          molk_strf(pick(cfg_, kNotices[k].ru, kNotices[k].en), indent_, a->subj_key, pr_arg::own_sign(kSubjMark),
                    a->obj_key, pr_arg::own_sign(kObjMark), own_text(kQuotedWordMark));
      const std::string& text = made.str();
      notice_form& f = forms_[n][k];
      const size_t s = text.find(kSubjMark), o = text.find(kObjMark), w = text.find(kWordMark);
      // A stand-in that also stood in the indent or a key would cut wrongly: such
      // notices are formatted word by word.
      auto once = [&](char c) { return std::count(text.begin(), text.end(), c) == 1; };
      f.cut = once(kSubjMark) && once(kObjMark) && once(kWordMark) && s < o && o < w;
      if (!f.cut) continue;
      f.head = text.substr(0, s);
      f.mid = text.substr(s + 1, o - s - 1);
      f.before_word = text.substr(o + 1, w - o - 1);
      f.tail = text.substr(w + 1);
    }
}

word_recorder::~word_recorder() {
  // Unwound by a stop taken between words: what waited is given up, and said to be.
  if (!waiting_.empty() && stop_noted()) say_given_up(std::string::npos);
}

void word_recorder::say_given_up(size_t n) {
  for (size_t t = 0; t < targets_.size(); ++t) {
    if (n != std::string::npos && t != n) continue;
    std::string words;
    for (const waiting& e : waiting_)
      if (e.target == t && (e.result == outcome::none || e.result == outcome::failed)) {
        if (!words.empty()) words += ' ';
        words += e.word;
      }
    if (words.empty()) continue;
    fine_notify(cfg_, C_RED "> остановка дольше не ждёт: в словарь '" C_YELLOW "%s" C_RED "' не записано: %s",
                C_RED "> a stop waits no longer: not written to dictionary '" C_YELLOW "%s" C_RED "': %s",
                targets_[t].path, words);
  }
  if (n == std::string::npos) waiting_.clear();
}

void word_recorder::put_notice(std::string& out, size_t n, notice_kind k, char subj, char obj,
                               std::string_view word) const {
  const notice_form& f = forms_[n][static_cast<size_t>(k)];
  if (!f.cut) {
    const alphabet_record* a = targets_[n].alphabet;
    const size_t kind = static_cast<size_t>(k);
    const std::string quoted = std::string("'").append(word).append("'");
    out += molk_strf(pick(cfg_, kNotices[kind].ru, kNotices[kind].en), indent_, a->subj_key,
                     pr_arg::own_sign(subj), a->obj_key, pr_arg::own_sign(obj), quoted);
    return;
  }
  // The word is shown as the formatter would show it in the notice.
  std::string held;
  out += f.head;
  out += subj;
  out += f.mid;
  out += obj;
  out += f.before_word;
  out += shown_arg(pr_arg(word), held);
  out += f.tail;
}

word_recorder::notice_kind word_recorder::found_kind(size_t n) const {
  return targets_[n].fragment ? notice_kind::found_in_fragment : notice_kind::found;
}

void word_recorder::gathered() {
  const size_t waiting = waiting_.size() * kNoticeGuess;
  const size_t limit = waiting == 0 ? kConsoleBlock : kBlocksPerAppend * kConsoleBlock;
  if (waiting >= kConsoleBlock || gathered_.size() + waiting >= limit) flush();
}

bool word_recorder::record(size_t n, const word_encyph& w) { return record(n, w.subj_sign, w.obj_sign, w.word); }

void word_recorder::record_known(size_t n, char subj, char obj, std::string_view word) {
  put_notice(gathered_, n, found_kind(n), subj, obj, word);
  gathered();
}

std::string word_recorder::known_notice(size_t n, char subj, char obj, std::string_view word) const {
  std::string notice;
  put_notice(notice, n, found_kind(n), subj, obj, word);
  return notice;
}

void word_recorder::record_known(std::string_view notice) {
  gathered_ += notice;
  gathered();
}

bool word_recorder::record(size_t n, char subj, char obj, std::string_view word) {
  const target& t = targets_[n];
  std::string record = key_record_of(t.alphabet, subj, obj, word);
  // Records are only ever appended, so one already loaded is in the file: no need
  // to open it for a word that is known.
  const bool known = t.dict->contains_record(record);
  if (known)
    put_notice(gathered_, n, found_kind(n), subj, obj, word);
  else if (t.fragment)
    put_notice(gathered_, n, notice_kind::not_in_fragment, subj, obj, word);
  else
    waiting_.push_back({n, std::string(word), std::move(record), subj, obj, gathered_.size()});
  gathered();
  return known;
}

void word_recorder::commit(size_t n) {
  loaded_dict& dict = *targets_[n].dict;
  // The look-ups and the append hold the file's lock: another instance working the
  // same words either appended before (and its records are taken in here) or after.
  platform_append_handle h;
  if (file_error err = platform_append_open(targets_[n].path, false, h)) {
    for (waiting& e : waiting_)
      if (e.target == n) {
        e.result = dict.contains_record(e.record) ? outcome::found : outcome::failed;
        e.err = err;
      }
    return;
  }
  // What another instance or program appended since is taken in when it fits; the
  // file's length is taken either way. The text ends with a line end, as the loader
  // leaves it: a last record without one is whole.
  std::string tail;
  if (h.size > dict.file_length() && platform_append_read_from(h, dict.file_length(), tail)) {
    platform_drop_cr_before_lf(tail);
    if (dict.len() + tail.size() + 1 >= kDictBufSize) tail.clear();
    if (!tail.empty() && tail.back() != '\n') tail.push_back('\n');
  } else {
    tail.clear();
  }
  dict.append(tail, h.size);
  // Each record in turn, as if the ones before it were appended already. A record
  // holds no line end, and the block starts on a line of its own: it occurs in
  // the text with the block exactly where it occurs in one of them.
  const bool whole = dict.searchable_to_end();
  std::string block;
  // The block's own records are looked up as the dictionary's are: a block of many
  // records is not searched through again for each one.
  dict_record_index in_block;
  for (waiting& e : waiting_) {
    if (e.target != n) continue;
    if (dict.contains_record(e.record) || (whole && !block.empty() && in_block_contains(in_block, block, e.record))) {
      e.result = outcome::found;
    } else if (!dict_room_for(std::max(dict.len(), static_cast<size_t>(h.size)) + block.size(), e.record.size() + 1)) {
      e.result = outcome::none;  // no room left: the word is not recorded, silently
    } else {
      block += e.record;
      block += '\n';
      e.result = outcome::added;
    }
  }
  if (block.empty()) {
    platform_append_close(h);
    return;
  }
  file_error err = platform_append_write(h, block, append_unit::lines);
  if (err && err != file_fault::no_mark && err != file_fault::replaced) {
    // Nothing of the block stayed in the file: each record is tried alone.
    commit_one_by_one(n, h);
    return;
  }
  if (file_error closed = platform_append_close(h); !err) err = closed;
  if (err) {
    for (waiting& e : waiting_)
      if (e.target == n && e.result == outcome::added) {
        e.result = outcome::failed;
        e.err = err;
      }
    return;
  }
  dict.append(block, h.size);
}

void word_recorder::commit_one_by_one(size_t n, platform_append_handle& h) {
  loaded_dict& dict = *targets_[n].dict;
  for (waiting& e : waiting_) {
    if (e.target != n) continue;
    if (dict.contains_record(e.record)) {
      e.result = outcome::found;
      continue;
    }
    if (!dict_room_for(std::max(dict.len(), static_cast<size_t>(dict.file_length())), e.record.size() + 1)) {
      e.result = outcome::none;
      continue;
    }
    const std::string line = e.record + '\n';
    if (file_error err = platform_append_write(h, line, append_unit::lines)) {
      e.result = outcome::failed;
      e.err = err;
      continue;
    }
    e.result = outcome::added;
    dict.append(line, h.size);
  }
  platform_append_close(h);
}

void word_recorder::flush() {
  if (gathered_.empty() && waiting_.empty()) return;
  // A block is written only where a stop may come before it: a stop noted, or a
  // console found gone, drops the block, neither written nor shown; its words are
  // named as not written where the console still takes them.
  if (!waiting_.empty()) {
    if (stop_noted()) say_given_up(std::string::npos);
    stop_point(console_look::now);
  }
  for (size_t n = 0; n < targets_.size(); ++n)
    for (const waiting& e : waiting_)
      if (e.target == n) {
        commit(n);
        break;
      }
  if (waiting_.empty()) {
    console_write(recorded(gathered_));
    gathered_.clear();
    return;
  }
  // The text goes out through one buffer kept from block to block.
  std::string& out = out_;
  out.clear();
  size_t from = 0;
  std::vector<bool> named(targets_.size(), false);
  for (const waiting& e : waiting_) {
    out.append(gathered_, from, e.at - from);
    from = e.at;
    switch (e.result) {
      case outcome::found:
        put_notice(out, e.target, found_kind(e.target), e.subj, e.obj, e.word);
        break;
      case outcome::added:
        put_notice(out, e.target, notice_kind::added, e.subj, e.obj, e.word);
        break;
      case outcome::failed:
        // The notice printer's own layout: what is gathered before it goes first.
        console_write(recorded(out));
        out.clear();
        // A file that refused or failed the block is named once for all its words,
        // whatever the error.
        if (named[e.target]) break;
        named[e.target] = true;
        // Its lock waited for no longer once a stop came: its words are given up.
        if (e.err == file_fault::busy && stop_noted())
          say_given_up(e.target);
        else if (!file_refusal_notify(cfg_, e.err, targets_[e.target].path))
          fine_notify(cfg_, C_RED "> запись в словарь '" C_YELLOW "%s" C_RED "' не удалась: %s",
                      C_RED "> writing to dictionary '" C_YELLOW "%s" C_RED "' failed: %s", targets_[e.target].path,
                      file_error_text(e.err));
        break;
      case outcome::none:
        break;
    }
  }
  out.append(gathered_, from, std::string::npos);
  console_write(recorded(out));
  out.clear();
  gathered_.clear();
  waiting_.clear();
}
