# Alphabets 1 to 4: the alphabets of the default dictionaries.
import unicodedata as _u

GREEK_LETTERS = "α β γ δ ε ζ η θ ι κ λ μ ν ξ ο π ρ ς τ υ φ χ ψ ω"
_GREEK_BASE = {"α": 1, "ε": 5, "η": 7, "ι": 9, "ο": 15, "ρ": 17, "υ": 20, "ω": 24}


def _greek_extras():
    # σ, then every precomposed small vowel or ρ with accents, breathings,
    # diaeresis, length marks or iota subscript (monotonic block first, then
    # the polytonic block, oxia twins of the tonos forms included), then the
    # rho symbol ϱ.
    out = [("σ", 18)]
    for cp in list(range(0x0370, 0x0400)) + list(range(0x1F00, 0x2000)):
        c = chr(cp)
        if not _u.name(c, "").startswith("GREEK SMALL LETTER"):
            continue
        d = _u.normalize("NFD", c)
        if len(d) > 1 and d[0] in _GREEK_BASE:
            out.append((c, _GREEK_BASE[d[0]]))
    out.append(("ϱ", 17))
    return out


HEBREW_LETTERS = "א ב ג ד ה ו ז ח ט י כ ל מ נ ס ע פ צ ק ר ש ת"
_HEBREW_NUM = {c: i for i, c in enumerate(HEBREW_LETTERS.split(), 1)}
_HEBREW_FINALS = {"ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ"}


def _hebrew_extras():
    out = [(f, _HEBREW_NUM[b]) for f, b in _HEBREW_FINALS.items()]
    # Pointed and wide presentation forms (U+FB1D..FB4E), each weighing as
    # its base letter (a final form's base is its plain letter).
    for cp in range(0xFB1D, 0xFB4F):
        c = chr(cp)
        name = _u.name(c, "")
        if not name.startswith(("HEBREW LETTER", "HEBREW LIGATURE YIDDISH")) or "PLUS" in name:
            continue
        base = _u.normalize("NFKD", c)[0]
        base = _HEBREW_FINALS.get(base, base)
        if base == "ײ":
            base = "י"
        out.append((c, _HEBREW_NUM[base]))
    return out


ALPHABETS = [
    dict(
        num=1,
        data_name="russian_modern_alphabet",
        name_ru="русский современный алфавит",
        name_en="russian modern alphabet",
        dict_ru="торп-русск-совр-словарь",
        dict_en="molk-russian-modern-dict",
        letters="а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я",
        subj_key="я", obj_key="в", subj_name="явь", obj_name="вещь",
        note_ru="утверждён в 1942-ом году от РХ ",
        note_en="approved in the year 1942 AD ",
        desc_ru="Современный русский алфавит: 33 буквы кириллицы, из них 10 гласных, "
                "21 согласная и два знака, твёрдый и мягкий. Сложился после реформы "
                "1917-1918 годов, убравшей буквы ѣ, і, ѳ и ѵ; букву ё школьное письмо "
                "сделало обязательной в 1942 году.",
        desc_en="The modern Russian alphabet: 33 Cyrillic letters, 10 vowels, 21 "
                "consonants and the hard and soft signs. It took its shape in the "
                "reform of 1917-1918, which dropped ѣ, і, ѳ and ѵ; school writing made "
                "the letter ё obligatory in 1942.",
    ),
    dict(
        num=2,
        data_name="english_modern_alphabet",
        name_ru="латинский современный алфавит",
        name_en="latin modern alphabet",
        dict_ru="торп-латинск-совр-словарь",
        dict_en="molk-latin-mod-dict",
        letters="a b c d e f g h i j k l m n o p q r s t u v w x y z",
        subj_key="i", obj_key="s", subj_name="instance", obj_name="stance",
        note_ru="26 букв; j, u и w отделились от i и v к XVI-XVII векам ",
        note_en="26 letters; j, u and w parted from i and v by the 16th-17th centuries ",
        desc_ru="Основной латинский алфавит из 26 букв, общий для английского и многих "
                "других языков. Из 23 букв классической латыни он вырос добавлением j, "
                "u и w, обособившихся как отдельные буквы в эпоху книгопечатания.",
        desc_en="The basic Latin alphabet of 26 letters, shared by English and many "
                "other languages. It grew from the 23 letters of classical Latin by "
                "adding j, u and w, which became letters of their own in the age of "
                "printing.",
    ),
    dict(
        num=3,
        data_name="greek_alphabet",
        name_ru="греческий алфавит",
        name_en="greek alphabet",
        dict_ru="торп-греческ-словарь",
        dict_en="molk-greek-dict",
        letters=GREEK_LETTERS,
        capitals="Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ Μ Ν Ξ Ο Π Ρ Σ Τ Υ Φ Χ Ψ Ω",
        extras=_greek_extras(),
        subj_key="ε", obj_key="π", subj_name="εἶδος", obj_name="πράγμα",
        note_ru="ионийский алфавит из 24 букв принят в Афинах в 403 году до РХ ",
        note_en="the Ionic alphabet of 24 letters, adopted in Athens in 403 BC ",
        desc_ru="Греческий алфавит из 24 букв; конечная сигма ς стоит на месте буквы, "
                "обычная σ весит как она. Дополнительные начерты - формы гласных и ρ "
                "с ударениями, придыханиями, диерезисом и подписной йотой, из "
                "монотонного и политонического письма; каждая весит как своя буква.",
        desc_en="The Greek alphabet of 24 letters; the final sigma ς holds the letter's "
                "place and the ordinary σ weighs as it. The extra signs are the vowels "
                "and ρ with accents, breathings, diaeresis and iota subscript, of "
                "monotonic and polytonic writing; each weighs as its letter.",
    ),
    dict(
        num=4,
        data_name="hebrew_alphabet",
        name_ru="еврейский алфавит",
        name_en="hebrew alphabet",
        dict_ru="торп-еврейск-словарь",
        dict_en="molk-hebrew-dict",
        letters=HEBREW_LETTERS,
        capitals="same",
        extras=_hebrew_extras(),
        extra_capitals="same",
        subj_key="מ", obj_key="ד", subj_name="מַרְאֶה", obj_name="דָּבָר",
        note_ru="квадратное письмо, выросшее из арамейского к III веку до РХ ",
        note_en="the square script, grown from the Aramaic by the 3rd century BC ",
        desc_ru="Еврейский алфавит из 22 согласных букв без заглавных форм. Пять букв "
                "имеют конечные формы (ך ם ן ף ץ); они и формы с огласовками, дагешем "
                "и широкие формы букв весят как основная буква.",
        desc_en="The Hebrew alphabet of 22 consonant letters without capital forms. "
                "Five letters have final forms (ך ם ן ף ץ); these, the pointed forms "
                "with vowel points or dagesh and the wide forms weigh as their base "
                "letter.",
    ),
]
