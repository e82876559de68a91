#!/usr/bin/env python3
"""Generate the English noun set.

Usage: gen_english_nouns.py WORDNET_DIR OUTPUT_DIR

Nouns are the WordNet noun lemmas of three or more letters a..z whose
tagged-sense count is above 0 and that some synset writes in small letters
(so no names or abbreviations), without the plurals of other such nouns
(years, men) and without the pronouns, adverbs, modal verbs and conjunctions
that WordNet also lists as nouns (someone, much, may, while).  How often the noun senses of a lemma occur
in the tagged texts (cntlist.rev) measures how common it is.  The set takes
the 12 most common nouns of every key pair, most common first.
"""
import collections
import os
import re
import sys

import molk_keys

PER_PAIR = 12
UNWANTED = {"fuck", "shit", "cunt", "nigger", "whore", "slut", "piss", "fag",
            "faggot", "bastard", "dick", "prick", "twat", "asshole", "arse"}
# Words that WordNet lists as nouns but a reader takes for function words.
FUNCTION_WORDS = {"someone", "nobody", "nothing", "naught", "much", "may", "while",
                  "now", "then", "here"}
# Nouns plural in form that stand as words of their own, not as plurals.
OWN_PLURALS = {"clothes", "means", "ethics", "mechanics", "tactics", "classics",
               "premises", "spectacles", "glasses", "manners", "savings", "outskirts",
               "crossroads", "congratulations", "blues", "velours", "ribes"}


def singulars(word):
    """The nouns of which the word may be the plural."""
    out = []
    if word.endswith("men"):
        out.append(word[:-3] + "man")
    if word.endswith("ies"):
        out.append(word[:-3] + "y")
    if word.endswith("ves"):
        out += [word[:-3] + "f", word[:-3] + "fe"]
    if word.endswith("es"):
        out.append(word[:-2])
    if word.endswith("s") and not word.endswith("ss"):
        out.append(word[:-1])
    return out


def main():
    wn, out = sys.argv[1:3]
    nouns = set()
    with open(os.path.join(wn, "index.noun"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(" "):
                continue
            fields = line.split()
            lemma, p_cnt = fields[0], int(fields[3])
            tagsense_cnt = int(fields[5 + p_cnt])
            if tagsense_cnt > 0 and re.fullmatch("[a-z]{3,20}", lemma) and lemma not in UNWANTED:
                nouns.add(lemma)
    # Names and abbreviations: lemmas that no synset writes in small letters.
    small = set()
    with open(os.path.join(wn, "data.noun"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(" "):
                continue
            fields = line.split()
            for i in range(int(fields[3], 16)):
                word = re.sub(r"\(.*\)$", "", fields[4 + 2 * i])
                if word.islower():
                    small.add(word)
    nouns &= small
    nouns -= FUNCTION_WORDS
    nouns = {w for w in nouns
             if w in OWN_PLURALS or not any(s in nouns for s in singulars(w))}
    use = collections.Counter()
    with open(os.path.join(wn, "cntlist.rev"), encoding="utf-8") as f:
        for line in f:
            key, _, count = line.split()
            lemma, sense = key.split("%", 1)
            if sense.startswith("1:"):
                use[lemma] += int(count)
    by_pair = collections.defaultdict(list)
    for w in nouns:
        by_pair[molk_keys.signs(w, 2)].append(w)
    groups = {}
    for pair in molk_keys.KEY_PAIRS:
        cand = sorted(by_pair[pair], key=lambda w: (-use[w], len(w), w))
        if len(cand) < PER_PAIR:
            raise SystemExit("key pair %s has only %d words" % (pair, len(cand)))
        groups[pair] = [molk_keys.key_record(w, 2) for w in cand[:PER_PAIR]]
    print("english nouns: %d candidates, %d written" % (len(nouns), 81 * PER_PAIR))
    with open(os.path.join(out, "english-nouns.txt"), "w", encoding="utf-8") as f:
        f.write(molk_keys.words_only_text(groups))


if __name__ == "__main__":
    main()
