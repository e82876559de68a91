#!/usr/bin/env python3
"""Generate the Greek and Hebrew lexicon and concordance word sets.

Usage: gen_strongs_sets.py STRONGS_PACKAGE_DIR OUTPUT_DIR

STRONGS_PACKAGE_DIR is the folder of the npm package "strongs"
(npm install strongs).  Writes greek-lexicon.txt, greek-concordance.txt,
hebrew-lexicon.txt and hebrew-concordance.txt.

The key word of an entry is its lemma with every accent, breathing, point
and cantillation mark taken away and with blanks, hyphens and the Hebrew
maqaf removed, so that a lemma of two parts becomes one word that keeps
the letters of both; brackets and the elision mark go too (the letters
inside brackets stay), and the numeral stigma is written as the two
letters it joins, στ.  The word is then written as command '44' forms it,
so that '44' finds it present and '45' finds it by its letters: capitals
lowered, σ written as ς (letter 18 of the Greek alphabet; σ is its extra
sign) and the Hebrew final forms ך ם ן ף ץ as their base letters.

Strong's Greek etymology runs to the first semicolon outside parentheses.
The XML edition cuts it at the first semicolon even inside a parenthesis,
so an etymology that ends with a parenthesis still open takes the rest of
it back from the explanation (mend_etymology).
"""
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

import molk_keys

GREEK_XML = "greek/StrongsGreekDictionaryXML_1.4/strongsgreek.xml"
HEBREW_XML = "hebrew/StrongHebrewG.xml"
OSIS = "{http://www.bibletechnologies.net/2003/OSIS/namespace}"


def key_word(lemma, alphabet):
    s = unicodedata.normalize("NFD", lemma)
    s = "".join(c for c in s if unicodedata.category(c) != "Mn")
    s = s.replace("\u03db", "στ")  # stigma, the ligature of sigma and tau
    s = re.sub("[\\s\\-\u05be\u2010\u2011()\u2019']", "", s)
    s = unicodedata.normalize("NFC", s)
    bad = [c for c in s if c not in molk_keys.WEIGHTS[alphabet]]
    if bad or not s:
        raise ValueError("lemma %r -> %r has signs outside the alphabet: %r" % (lemma, s, bad))
    return molk_keys.program_form(s, alphabet)


def without_stray_closers(text):
    """The text without the closing parentheses that close nothing."""
    out, depth = [], 0
    for c in text:
        if c == "(":
            depth += 1
        elif c == ")":
            if depth == 0:
                continue
            depth -= 1
        out.append(c)
    return "".join(out)


def mend_etymology(etymology, explanation):
    """(etymology, explanation) of a Greek entry, parsed with nested parentheses.

    The etymology ends at the first semicolon outside parentheses; the source
    cuts it at a semicolon inside one.  When no such semicolon follows, a
    parenthesis that closes at the very end makes the whole text etymology,
    one that never closes keeps the split of the source.  A closing
    parenthesis that closes nothing is dropped."""
    depth = 0
    for c in etymology:
        if c == "(":
            depth += 1
        elif c == ")" and depth > 0:
            depth -= 1
    if depth > 0:
        text = etymology + explanation
        depth, cut = 0, None
        for i, c in enumerate(text):
            if c == "(":
                depth += 1
            elif c == ")" and depth > 0:
                depth -= 1
            elif c == ";" and depth == 0 and i >= len(etymology):
                cut = i + 1
                break
        if cut is None and depth == 0:
            cut = len(text)
        if cut is not None:
            etymology, explanation = text[:cut], text[cut:]
    return without_stray_closers(etymology), without_stray_closers(explanation)


def clean(text):
    text = re.sub(r"\s+", " ", text or "").strip()
    # Keep annotations from ever looking like a key record or closing a block.
    return text.replace(">»-", ">»").replace("--'", "-'")


def field(label, text):
    return "——: |%s| %s /:" % (label, clean(text) or "—")


def greek_inner(elem):
    """Text of an element with the Greek words and references written out."""
    out = [elem.text or ""]
    for ch in elem:
        if ch.tag == "greek":
            out.append(ch.get("unicode", ""))
        elif ch.tag == "strongsref":
            lang = "H" if ch.get("language") == "HEBREW" else "G"
            out.append(lang + str(int(ch.get("strongs"))))
        elif ch.tag == "pronunciation":
            out.append(ch.get("strongs", ""))
        else:
            out.append(greek_inner(ch))
        out.append(ch.tail or "")
    return "".join(out)


def hebrew_inner(elem):
    out = [elem.text or ""]
    for ch in elem:
        tag = ch.tag.replace(OSIS, "")
        if tag == "w":
            word = ch.get("lemma") or (ch.text or "")
            src = ch.get("src")
            out.append(word + (" (H%s)" % src if src else ""))
        else:
            out.append(hebrew_inner(ch))
        out.append(ch.tail or "")
    return "".join(out)


def greek_entries(path):
    root = ET.parse(path).getroot()
    for e in root.find("entries").findall("entry"):
        g = e.find("greek")
        if g is None:
            continue  # numbers that Strong left unused
        num = "G%d" % int(e.get("strongs"))
        pron = e.find("pronunciation")
        kjv = e.find("kjv_def")
        kjv_text = greek_inner(kjv) if kjv is not None else ""
        kjv_text = re.sub(r"^\s*:?\s*-+", "", kjv_text)
        d = e.find("strongs_def")
        der = e.find("strongs_derivation")
        etymology, explanation = mend_etymology(greek_inner(der) if der is not None else "",
                                                greek_inner(d) if d is not None else "")
        yield {
            "num": num,
            "lemma": g.get("unicode"),
            "translit": g.get("translit"),
            "fields": [
                ("pronunciation", pron.get("strongs") if pron is not None else ""),
                ("explanation", explanation),
                ("etymology", etymology),
                ("KJV", kjv_text),
            ],
        }


def hebrew_entries(path):
    root = ET.parse(path).getroot()
    for e in root.iter(OSIS + "div"):
        if e.get("type") != "entry":
            continue
        w = e.find(OSIS + "w")
        notes = {n.get("type"): hebrew_inner(n) for n in e.findall(OSIS + "note")}
        yield {
            "num": w.get("ID"),
            "lemma": w.get("lemma"),
            "translit": w.get("xlit"),
            "fields": [
                ("pronunciation", w.get("POS", "")),
                ("explanation", notes.get("explanation", "")),
                ("etymology", notes.get("exegesis", "")),
                ("KJV", notes.get("translation", "")),
                ("speechpart", w.get("morph", "")),
            ],
        }


def build(entries, alphabet):
    groups = {}
    full = []
    for en in entries:
        word = key_word(en["lemma"], alphabet)
        rec = molk_keys.key_record(word, alphabet)
        d1, d2 = molk_keys.signs(word, alphabet)
        lemma, translit = clean(en["lemma"]), clean(en["translit"])
        groups.setdefault((d1, d2), []).append(
            "%s-«< (%s)-«%s»-[%s] >»-" % (rec, en["num"], lemma, translit))
        lines = [rec + "-«< ", "/: pvr-entry /:",
                 "——: |%s| %s [%s] /:" % (en["num"], lemma, translit),
                 "/: рвп-русский-смысл /:", field("объяснение", "—"),
                 "/: pvr-english-sense /:"]
        lines += [field(label, text) for label, text in en["fields"]]
        lines.append(" >»-")
        full.append("\n".join(lines))
    return molk_keys.words_only_text(groups), molk_keys.full_entries_text(full), len(full), groups


def main():
    pkg, out = sys.argv[1], sys.argv[2]
    for name, xml, reader, alphabet, expected in (
            ("greek", GREEK_XML, greek_entries, 3, 5523),
            ("hebrew", HEBREW_XML, hebrew_entries, 4, 8674)):
        lex, conc, n, groups = build(reader(os.path.join(pkg, xml)), alphabet)
        assert n == expected, (name, n)
        sizes = [len(g) for g in groups.values()]
        print("%s: %d entries, groups %d..%d, %d pairs" % (name, n, min(sizes), max(sizes), len(groups)))
        with open(os.path.join(out, name + "-lexicon.txt"), "w", encoding="utf-8") as f:
            f.write(lex)
        with open(os.path.join(out, name + "-concordance.txt"), "w", encoding="utf-8") as f:
            f.write(conc)


if __name__ == "__main__":
    main()
