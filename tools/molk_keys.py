"""Key digits of a word as the program works them, and the layout of word sets.

The sifer digit of letter i of an alphabet is ((i - 1) mod 9) + 1; an extra
sign (accented or final form) counts as the letter it stands for.  The
objective sign is the apex of the pyramid of the sifer digits, each pair
reduced as (a + b) div 10 + (a + b) mod 10; the subjective sign is the
objective sign of the decimal digits of their sum.
"""

RUSSIAN = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
ENGLISH = "abcdefghijklmnopqrstuvwxyz"
GREEK = "αβγδεζηθικλμνξοπρςτυφχψω"
GREEK_CAPITALS = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"
HEBREW = "אבגדהוזחטיכלמנסעפצקרשת"

# Dictionary key letters of alphabets 1..4.
KEY_LETTERS = {1: ("я", "в"), 2: ("i", "s"), 3: ("ε", "π"), 4: ("מ", "ד")}


def _weights():
    w = {}
    for i, ch in enumerate(RUSSIAN, 1):
        w.setdefault(1, {})[ch] = i
        w[1][ch.upper()] = i
    for i, ch in enumerate(ENGLISH, 1):
        w.setdefault(2, {})[ch] = i
        w[2][ch.upper()] = i
    w[3] = {}
    for i, (ch, cap) in enumerate(zip(GREEK, GREEK_CAPITALS), 1):
        w[3][ch] = i
        w[3][cap] = i
    w[3]["σ"] = 18
    w[4] = {ch: i for i, ch in enumerate(HEBREW, 1)}
    for final, base in zip("ךםןףץ", "כמנפצ"):
        w[4][final] = w[4][base]
    return w


WEIGHTS = _weights()


def _folds():
    """Sign -> the letter that command '44' writes for it with its default
    options: capitals lowered, extra signs replaced by the letters they count as."""
    f = {1: {}, 2: {}, 3: {}, 4: {}}
    for ch in RUSSIAN:
        f[1][ch.upper()] = ch
    for ch in ENGLISH:
        f[2][ch.upper()] = ch
    for ch, cap in zip(GREEK, GREEK_CAPITALS):
        f[3][cap] = ch
    f[3]["σ"] = "ς"  # letter 18 is the final sigma; σ is its extra sign
    for final, base in zip("ךםןףץ", "כמנפצ"):
        f[4][final] = base
    return f


FOLDS = _folds()


def program_form(word, alphabet):
    """The word as command '44' forms it: one form per letter, small letters."""
    return "".join(FOLDS[alphabet].get(ch, ch) for ch in word)


def sifer_digits(word, alphabet):
    """Sifer digit string; it ends at the first sign the alphabet lacks."""
    out = []
    for ch in word:
        i = WEIGHTS[alphabet].get(ch)
        if i is None:
            break
        out.append((i - 1) % 9 + 1)
    return out


def apex(digits):
    row = list(digits)
    while len(row) > 1:
        row = [(a + b) // 10 + (a + b) % 10 for a, b in zip(row, row[1:])]
    return row[0]


def signs(word, alphabet):
    """(subjective, objective) signs of a word, digits 1..9."""
    d = sifer_digits(word, alphabet)
    if not d or len(d) != len(word) or len(word) > 63:
        raise ValueError("word not fully in alphabet %d: %r" % (alphabet, word))
    obj = apex(d)
    subj = apex(int(c) for c in str(sum(d)))
    return subj, obj


def key_prefix(alphabet, d1, d2):
    k1, k2 = KEY_LETTERS[alphabet]
    return "(%s.%d|%s.%d)--'" % (k1, d1, k2, d2)


def key_record(word, alphabet):
    d1, d2 = signs(word, alphabet)
    return key_prefix(alphabet, d1, d2) + word + "'"


GROUP_OPEN = ".-" * 24 + "."
GROUP_CLOSE = "`-" * 24 + "`"
KEY_PAIRS = [(a, b) for a in range(1, 10) for b in range(1, 10)]


def words_only_text(groups):
    """81 groups in key order: border, record lines, border, two empty lines.

    groups maps (d1, d2) to the list of whole record lines of that pair."""
    parts = []
    for pair in KEY_PAIRS:
        parts.append(GROUP_OPEN + "\n")
        for line in groups.get(pair, []):
            assert "\n" not in line and len(line.encode()) <= 511, line
            parts.append(line + "\n")
        parts.append(GROUP_CLOSE + "\n\n\n")
    return "".join(parts)


def full_entries_text(entries):
    """One group: border, the entries, border, two empty lines."""
    return GROUP_OPEN + "\n" + "".join(e + "\n" for e in entries) + GROUP_CLOSE + "\n\n\n"


def self_check():
    # "абв" gives sifer digits 123, objective 8, subjective 6.
    assert signs("абв", 1) == (6, 8)
    assert signs("АБВ", 1) == (6, 8)
    assert signs("ς", 3) == signs("σ", 3) == (9, 9)
    assert signs("ך", 4) == signs("כ", 4)
    assert program_form("ΑρειοςΠαγος", 3) == "αρειοςπαγος"
    assert program_form("σοφια", 3) == "ςοφια"
    assert program_form("אברהם", 4) == "אברהמ"


self_check()
