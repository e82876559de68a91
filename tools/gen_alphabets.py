#!/usr/bin/env python3
"""Writes the embedded alphabet tables under src/numerology/alphabets/.

The alphabets are described in tools/alphabets/data_*.py: letters in their
standard order, capitals (derived from Unicode case where the script has
case), extra signs with the letter each counts as, key letters and key
names, the short note and the description in Russian and English.  This
script derives the rest of each record (sifer sets, the run-together sign
texts, the slot-0 markers), checks every size and count, and writes one
.cc per group of alphabets plus the header that declares them.

It also writes the number of alphabets into src/base/alphabet_count.h, which
the configuration record and every range check of an alphabet number read.
Adding an alphabet is adding its description to a data file and running this
script.

Run from the repository root:  python3 tools/gen_alphabets.py [SRC_DIR]
SRC_DIR defaults to src; the tables go to SRC_DIR/numerology/alphabets and the
count to SRC_DIR/base.  The tests write to another folder and compare it with
the committed files.
"""
import importlib.util
import os
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_DIR = os.path.join(ROOT, "tools", "alphabets")
SRC_DIR = os.path.join(ROOT, "src")

# The first alphabet number of each output file; the last file takes every
# number from its first on, so a new alphabet needs no change here.
GROUP_STARTS = [1, 5, 19, 29, 46, 50]

SIZES = {"name_ru": 256, "name_en": 256, "dict_ru": 256, "dict_en": 256,
         "subj_key": 16, "obj_key": 16, "note_ru": 562, "note_en": 562,
         "subj_name": 64, "obj_name": 64}


def fail(num, msg):
    sys.exit("alphabet %s: %s" % (num, msg))


def capital_of(sign):
    """The one-sign capital of a sign, or the sign itself when it has none."""
    up = sign.upper()
    if len(up) == 1 and up != sign:
        return up
    title = sign.title()
    if len(title) == 1 and title != sign:
        return title
    return sign


def split_signs(text):
    return text.split()


def load_data():
    alphabets = {}
    for name in sorted(os.listdir(DATA_DIR)):
        if not (name.startswith("data_") and name.endswith(".py")):
            continue
        spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(DATA_DIR, name))
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        for a in mod.ALPHABETS:
            if a["num"] in alphabets:
                fail(a["num"], "described twice")
            alphabets[a["num"]] = a
    return alphabets


def build(a):
    """Derives and checks one record; returns a dict of final field values."""
    num = a["num"]
    data_name = a["data_name"]
    if not data_name.isidentifier() or not data_name.endswith("_alphabet"):
        fail(num, "data name %r is no C name ending in _alphabet" % data_name)
    letters = split_signs(a["letters"])
    caps = a.get("capitals", "auto")
    if caps == "auto":
        capitals = [capital_of(s) for s in letters]
    elif caps == "same":
        capitals = list(letters)
    else:
        capitals = split_signs(caps)
    # (sign, weight), the weight a letter number or the letter it counts as.
    extras = [(e, w if isinstance(w, int) else letters.index(w) + 1)
              for e, w in a.get("extras", [])]
    ecaps = a.get("extra_capitals", "auto")
    if ecaps == "auto":
        extra_caps = [capital_of(s) for s, _ in extras]
    elif ecaps == "same":
        extra_caps = [s for s, _ in extras]
    else:
        extra_caps = split_signs(ecaps)

    n_letters = len(letters)
    if not 1 <= n_letters < 64 or len(extras) >= 256:
        fail(num, "%d letters and %d extra signs do not fit the record" % (n_letters, len(extras)))
    if len(capitals) != len(letters) or len(extra_caps) != len(extras):
        fail(num, "capitals do not pair with the small signs")
    for s in letters + capitals + [e for e, _ in extras] + extra_caps:
        b = len(s.encode())
        if b == 0 or b > 4:
            fail(num, "sign %r is %d bytes" % (s, b))
        if unicodedata.normalize("NFC", s) != s and num not in (3, 4):
            fail(num, "sign %r is not in composed form" % s)
    if len(set(letters)) != len(letters) or len(set(capitals)) != len(capitals):
        fail(num, "a letter or a capital is repeated")
    for i, s in enumerate(capitals):
        if s in letters and letters.index(s) != i:
            fail(num, "capital %r is another letter" % s)
    small_extras = [e for e, _ in extras]
    if len(set(small_extras)) != len(small_extras):
        fail(num, "an extra sign is repeated")
    for e, w in extras:
        if not 1 <= w <= n_letters:
            fail(num, "extra sign %r weighs %d" % (e, w))
        if e in letters or e in capitals:
            fail(num, "extra sign %r is also a letter" % e)

    # Sifer digit of every sign: letters by their number, extra signs by weight.
    def digit(weight):
        return (weight - 1) % 9 + 1

    overrides = a.get("sifer_overrides", {})
    digit_of = {}

    def put(sign, d):
        if digit_of.get(sign, d) != d:
            fail(num, "sign %r would stand in sifer sets %d and %d" % (sign, digit_of[sign], d))
        digit_of[sign] = d

    for i, (s, c) in enumerate(zip(letters, capitals), 1):
        d = overrides.get(s, digit(i))
        put(s, d)
        put(c, d)
    for (e, w), c in zip(extras, extra_caps):
        d = overrides.get(e, digit(w))
        put(e, d)
        put(c, d)
    sifer_small = ["0"] + [""] * 10
    sifer_cap = ["0"] + [""] * 10
    for s in letters + small_extras:
        if s not in sifer_small[digit_of[s]]:
            sifer_small[digit_of[s]] += s
    for s in capitals + extra_caps:
        if s not in sifer_cap[digit_of[s]]:
            sifer_cap[digit_of[s]] += s
    for k in range(1, 10):
        for text in (sifer_small[k], sifer_cap[k]):
            if len(text.encode()) > 255:
                fail(num, "sifer set %d is too long" % k)
    # A substring test finds a sign in a set, so no sign may be found in the
    # set of another digit by accident.
    for s, d in digit_of.items():
        hits = [k for k in range(1, 10) if s in sifer_small[k] or s in sifer_cap[k]]
        if hits != [d]:
            fail(num, "sign %r is found in sifer sets %s" % (s, hits))

    rec = dict(a)
    rec.update(data_name=data_name, letters=letters, capitals=capitals,
               extras=extras, extra_caps=extra_caps,
               sifer_small=sifer_small, sifer_cap=sifer_cap,
               all_small="".join(letters + small_extras),
               all_cap="".join(capitals + extra_caps),
               family=num if num <= 4 else 111)
    for key, size in SIZES.items():
        if len(rec[key].encode()) >= size:
            fail(num, "%s does not fit its %d bytes" % (key, size))
    for key in ("all_small", "all_cap"):
        if len(rec[key].encode()) >= 2048:
            fail(num, "%s does not fit" % key)
    # Alphabet 27 keys its records with the Latin "s" and "o".
    for key in ("subj_key", "obj_key"):
        if rec[key] != "~" and num != 27 and rec[key] not in letters + capitals:
            fail(num, "key letter %r is no letter" % rec[key])
    return rec


def lit(text):
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            fail("-", "control character in text")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def lit_list(items, per_line=12, indent="        "):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append(indent + ", ".join(items[i:i + per_line]) + ",")
    return "{\n" + "\n".join(lines) + "\n    }"


def long_lit(text, indent="        "):
    """A long text as adjacent literals of moderate length."""
    if len(text) <= 70:
        return lit(text)
    parts, cur = [], ""
    for word in text.split(" "):
        piece = word if not cur else " " + word
        if len(cur) + len(piece) > 70 and cur:
            parts.append(cur + " ")
            cur = word
        else:
            cur += piece
    parts.append(cur)
    return "\n" + "\n".join(indent + lit(p) for p in parts)


def signs_lit(signs, per_line=24, indent="        "):
    """Signs run together, as adjacent literals of a few signs each."""
    if len(signs) <= per_line:
        return lit("".join(signs))
    return "\n" + "\n".join(indent + lit("".join(signs[i:i + per_line]))
                            for i in range(0, len(signs), per_line))


def field(name, value):
    sep = "" if value.startswith("\n") else " "
    return "    .%s =%s%s," % (name, sep, value)


def emit_record(r):
    o = []
    o.append("const alphabet_record %s = {" % r["data_name"])
    o.append("    .name_ru = %s," % lit(r["name_ru"]))
    o.append("    .name_en = %s," % lit(r["name_en"]))
    o.append("    .dict_name_ru = %s," % lit(r["dict_ru"]))
    o.append("    .dict_name_en = %s," % lit(r["dict_en"]))
    o.append("    .letter_count = %d," % len(r["letters"]))
    o.append("    .extra_count = %d," % len(r["extras"]))
    o.append("    .family = %d," % r["family"])
    o.append("    .letters = %s," % lit_list([lit("0")] + [lit(s) for s in r["letters"]], 9))
    o.append("    .capitals = %s," % lit_list([lit("0")] + [lit(s) for s in r["capitals"]], 9))
    if r["extras"]:
        o.append("    .extra_small = %s," % lit_list([lit("")] + [lit(s) for s, _ in r["extras"]]))
        o.append("    .extra_capital = %s," % lit_list([lit("")] + [lit(s) for s in r["extra_caps"]]))
        o.append("    .extra_weight = %s," % lit_list(["0"] + [str(w) for _, w in r["extras"]], 20))
    else:
        o.append("    .extra_small = {},")
        o.append("    .extra_capital = {},")
        o.append("    .extra_weight = {},")
    o.append("    .sifer_small = %s," % lit_list([lit(s) for s in r["sifer_small"]], 1))
    o.append("    .sifer_capital = %s," % lit_list([lit(s) for s in r["sifer_cap"]], 1))
    o.append(field("all_small", signs_lit(r["letters"] + [e for e, _ in r["extras"]])))
    o.append(field("all_capital", signs_lit(r["capitals"] + r["extra_caps"])))
    o.append("    .subj_key = %s," % lit(r["subj_key"]))
    o.append("    .obj_key = %s," % lit(r["obj_key"]))
    o.append(field("note", long_lit(r["note_ru"])))
    o.append("    .subj_key_name = %s," % lit(r["subj_name"]))
    o.append("    .obj_key_name = %s," % lit(r["obj_name"]))
    o.append(field("note_en", long_lit(r["note_en"])))
    o.append(field("description_ru", long_lit(r["desc_ru"])))
    o.append(field("description_en", long_lit(r["desc_en"])))
    o.append("};")
    return "\n".join(o)


HEAD = "// Generated by tools/gen_alphabets.py from tools/alphabets/; do not edit by hand.\n"


def check_numbering(records):
    """Alphabets are numbered 1..N without a gap; data names and names are unique."""
    nums = sorted(records)
    if nums != list(range(1, len(nums) + 1)):
        fail("-", "alphabet numbers are not 1 to %d without a gap" % len(nums))
    for key in ("data_name", "name_ru", "name_en", "dict_ru", "dict_en"):
        seen = {}
        for num in nums:
            value = records[num][key]
            if not value:
                fail(num, "%s is empty" % key)
            if value in seen:
                fail(num, "%s %r is also alphabet %d's" % (key, value, seen[value]))
            seen[value] = num


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_tables(out_dir, records):
    """One .cc per group of alphabets and the header with the table by number;
    a table file left from another grouping is removed."""
    os.makedirs(out_dir, exist_ok=True)
    nums = sorted(records)
    starts = [n for n in GROUP_STARTS if n <= nums[-1]]
    written = []
    for i, first in enumerate(starts):
        last = starts[i + 1] - 1 if i + 1 < len(starts) else nums[-1]
        name = "alphabets_%02d_%02d.cc" % (first, last)
        body = [HEAD, '#include "numerology/alphabets/alphabets.h"\n']
        for n in range(first, last + 1):
            r = records[n]
            body.append("// %d: %s\n%s\n" % (n, r["name_en"], emit_record(r)))
        write(os.path.join(out_dir, name), "\n".join(body))
        written.append(name)
    for name in os.listdir(out_dir):
        if name.startswith("alphabets_") and name.endswith(".cc") and name not in written:
            os.remove(os.path.join(out_dir, name))
    hdr = [HEAD.rstrip("\n"), "#pragma once", '#include "numerology/alphabet.h"', ""]
    for n in nums:
        hdr.append("extern const alphabet_record %s;  // %d" % (records[n]["data_name"], n))
    hdr += ["", "// Every embedded alphabet by its number; slot 0 is empty.",
            "inline constexpr const alphabet_record* kAlphabetsByNumber[] = {", "    nullptr,"]
    hdr += ["    &%s," % records[n]["data_name"] for n in nums]
    hdr.append("};")
    write(os.path.join(out_dir, "alphabets.h"), "\n".join(hdr) + "\n")
    return len(written) + 1


def write_count(base_dir, count):
    os.makedirs(base_dir, exist_ok=True)
    write(os.path.join(base_dir, "alphabet_count.h"),
          HEAD + "// The number of embedded alphabets; they are numbered 1 to kAlphabetCount.\n"
          "#pragma once\n\n"
          "inline constexpr int kAlphabetCount = %d;\n"
          "// The same number in the help texts.\n"
          '#define MOLK_ALPHABET_COUNT "%d"\n' % (count, count))


def main():
    src_dir = sys.argv[1] if len(sys.argv) > 1 else SRC_DIR
    data = load_data()
    records = {num: build(a) for num, a in sorted(data.items())}
    check_numbering(records)
    files = write_tables(os.path.join(src_dir, "numerology", "alphabets"), records)
    write_count(os.path.join(src_dir, "base"), len(records))
    print("%d alphabets written to %d files" % (len(records), files + 1))


if __name__ == "__main__":
    main()
