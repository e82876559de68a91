# Alphabets 46 to 54: the Ethiopic syllabaries, old Korean, Gothic, old Latin and
# restored Old Russian.
import unicodedata as _u


def _a(num, data_name, name_ru, name_en, dict_ru, dict_en, letters, keys, note, desc, **more):
    rec = dict(num=num, data_name=data_name, name_ru=name_ru, name_en=name_en,
               dict_ru=dict_ru, dict_en=dict_en,
               letters=letters, subj_key=keys[0], obj_key=keys[1], subj_name=keys[2],
               obj_name=keys[3], note_ru=note[0], note_en=note[1], desc_ru=desc[0],
               desc_en=desc[1])
    rec.update(more)
    return rec


# Labiovelar rows: base consonant -> first sign of its row of five (qʷa qʷi qʷa qʷe qʷə).
_LABIOVELAR = {"ቀ": "ቈ", "ቐ": "ቘ", "ኀ": "ኈ", "ከ": "ኰ", "ኸ": "ዀ", "ገ": "ጐ"}


def _ethiopic(consonants, labiovelars=(), wa_forms=(), ya_forms=()):
    """Extra signs of a syllabary whose letters are the first-order consonants:
    orders 2 to 7 of each, the labiovelar rows, the chosen 8th-order (wa)
    forms and the chosen ya forms, each weighing as its consonant."""
    out = []
    for c in consonants.split():
        out += [(chr(ord(c) + k), c) for k in range(1, 7)]
    for c in labiovelars:
        first = ord(_LABIOVELAR[c])
        out += [(chr(first + k), c) for k in (0, 2, 3, 4, 5)]
    for c in wa_forms:
        out.append((chr(ord(c) + 7), c))
    for sign, c in ya_forms:
        out.append((sign, c))
    for sign, _ in out:
        if not _u.name(sign, "").startswith("ETHIOPIC SYLLABLE"):
            raise ValueError("not a syllable: %r" % sign)
    return out


AMHARIC = "ሀ ለ ሐ መ ሠ ረ ሰ ሸ ቀ በ ቨ ተ ቸ ኀ ነ ኘ አ ከ ኸ ወ ዐ ዘ ዠ የ ደ ጀ ገ ጠ ጨ ጰ ጸ ፀ ፈ ፐ"
# Rows whose 8th sign is a wa form (not the rarer oa forms of ሀ ቀ ኀ ከ ወ የ ገ ፀ).
AMHARIC_WA = "ለ ሐ መ ሠ ረ ሰ ሸ በ ቨ ተ ቸ ነ ኘ አ ዘ ዠ ደ ጀ ጠ ጨ ጰ ጸ ፈ ፐ"
TIGRINYA = "ሀ ለ ሐ መ ረ ሰ ሸ ቀ ቐ በ ቨ ተ ቸ ነ ኘ አ ከ ኸ ወ ዐ ዘ ዠ የ ደ ጀ ገ ጠ ጨ ጰ ጸ ፀ ፈ ፐ"
TIGRE = "ሀ ለ ሐ መ ረ ሰ ሸ ቀ በ ተ ቸ ነ ኘ አ ከ ወ ዐ ዘ ዠ የ ደ ጀ ገ ጠ ጨ ጰ ጸ ፈ ፐ"
GEEZ = "ሀ ለ ሐ መ ሠ ረ ሰ ቀ በ ተ ኀ ነ አ ከ ወ ዐ ዘ የ ደ ገ ጠ ጰ ጸ ፀ ፈ ፐ"
GEEZ_WA = "ለ ሐ መ ሠ ረ ሰ በ ተ ነ አ ዘ ደ ጠ ጰ ጸ ፈ ፐ"
ETHIOPIC_KEYS = ("መ", "ነ", "መልክ", "ነገር")

ALPHABETS = [
    _a(46, "ethiopic_modern_amarinyan_alphabet",
       "эфиопский современный амхарский алфавит", "ethiopic modern amarinyan alphabet",
       "торп-амхарск-словарь", "molk-amharic-dict",
       AMHARIC, ETHIOPIC_KEYS,
       ("фидель амхарского языка: 34 согласных ряда ",
        "the fidel of Amharic: 34 consonant rows "),
       ("Амхарское письмо фидель - абугида: каждый знак - согласный с гласным. "
        "Буквы - 34 согласных в первом порядке (с гласной ä); знаки шести других "
        "порядков, лабиализованные формы на -wa и лабиовелярные ряды qʷ, ḫʷ, kʷ, "
        "xʷ, gʷ - дополнительные начерты, весящие как свой согласный.",
        "The Amharic fidel is an abugida: every sign is a consonant with a "
        "vowel. The letters are the 34 consonants in the first order (vowel ä); "
        "the signs of the six other orders, the labialised -wa forms and the "
        "labiovelar rows qʷ, ḫʷ, kʷ, xʷ, gʷ are extra signs weighing as their "
        "consonant."),
       capitals="same",
       extras=_ethiopic(AMHARIC, "ቀ ኀ ከ ኸ ገ".split(), AMHARIC_WA.split()),
       extra_capitals="same"),
    _a(47, "ethiopic_modern_tigrinyan_alphabet",
       "эфиопский современный тигринья алфавит", "ethiopic modern tigrinyan alphabet",
       "торп-тигринья-словарь", "molk-tigrinya-dict",
       TIGRINYA, ETHIOPIC_KEYS,
       ("фидель языка тигринья: 33 согласных ряда ",
        "the fidel of Tigrinya: 33 consonant rows "),
       ("Письмо тигринья (Эритрея, Тыграй): 33 согласных ряда, с ቐ и ኸ и без ሠ "
        "и ኀ амхарского. Знаки шести других порядков и лабиовелярные ряды qʷ, "
        "q̱ʷ, kʷ, xʷ, gʷ весят как свой согласный.",
        "The Tigrinya script (Eritrea, Tigray): 33 consonant rows, with ቐ and ኸ "
        "and without the ሠ and ኀ of Amharic. The signs of the six other orders "
        "and the labiovelar rows qʷ, q̱ʷ, kʷ, xʷ, gʷ weigh as their consonant."),
       capitals="same",
       extras=_ethiopic(TIGRINYA, "ቀ ቐ ከ ኸ ገ".split()),
       extra_capitals="same"),
    _a(48, "ethiopic_modern_tigrek_alphabet",
       "эфиопский современный тигре алфавит", "ethiopic modern tigrek alphabet",
       "торп-тигре-словарь", "molk-tigre-dict",
       TIGRE, ETHIOPIC_KEYS,
       ("фидель языка тигре: 29 согласных рядов ",
        "the fidel of Tigre: 29 consonant rows "),
       ("Письмо языка тигре (Эритрея): 29 согласных рядов, без ሠ, ኀ и ፀ "
        "геэза. Знаки шести других порядков, лабиовелярные ряды qʷ, kʷ, gʷ и "
        "формы lʷa, mʷa, rʷa, sʷa, bʷa весят как свой согласный.",
        "The script of Tigre (Eritrea): 29 consonant rows, without the ሠ, ኀ and "
        "ፀ of Ge'ez. The signs of the six other orders, the labiovelar rows qʷ, "
        "kʷ, gʷ and the forms lʷa, mʷa, rʷa, sʷa, bʷa weigh as their consonant."),
       capitals="same",
       extras=_ethiopic(TIGRE, "ቀ ከ ገ".split(), "ለ መ ረ ሰ በ".split()),
       extra_capitals="same"),
    _a(49, "ethiopic_old_alphabet",
       "эфиопский древний алфавит", "ethiopic old alphabet",
       "торп-геэз-словарь", "molk-geez-dict",
       GEEZ, ETHIOPIC_KEYS,
       ("письмо геэз: 26 согласных, огласовка с IV века от РХ ",
        "the Ge'ez script: 26 consonants, vowelled since the 4th century AD "),
       ("Древнеэфиопское письмо геэз: 26 согласных в традиционном порядке ሀ ለ ሐ "
        "መ. Знаки шести других порядков, лабиовелярные ряды qʷ, ḫʷ, kʷ, gʷ, "
        "формы на -wa и знаки rʸa, mʸa, fʸa весят как свой согласный.",
        "The old Ethiopic script Ge'ez: 26 consonants in the traditional order "
        "ሀ ለ ሐ መ. The signs of the six other orders, the labiovelar rows qʷ, ḫʷ, "
        "kʷ, gʷ, the -wa forms and the signs rʸa, mʸa, fʸa weigh as their "
        "consonant."),
       capitals="same",
       extras=_ethiopic(GEEZ, "ቀ ኀ ከ ገ".split(), GEEZ_WA.split(),
                        [("ፘ", "ረ"), ("ፙ", "መ"), ("ፚ", "ፈ")]),
       extra_capitals="same"),
    _a(50, "korean_old_alphabet",
       "корейский древний алфавит", "korean old alphabet",
       "торп-корейск-древн-словарь", "molk-korean-old-dict",
       "ㄱ ㄲ ㅋ ㆁ ㄷ ㄸ ㅌ ㄴ ㅂ ㅃ ㅍ ㅁ ㅸ ㅈ ㅉ ㅊ ㅅ ㅆ ㆆ ㅎ ㆅ ㅇ ㄹ ㅿ "
       "ㆍ ㅡ ㅣ ㅗ ㅏ ㅜ ㅓ ㅛ ㅑ ㅠ ㅕ",
       ("ㅁ", "ㄱ", "모습", "것"),
       ("хунмин чоным 1446 года: 28 букв, удвоенные и лёгкое ㅸ ",
        "Hunminjeongeum of 1446: 28 letters, the doubled ones and light ㅸ "),
       ("Корейское письмо в виде «Хунмин чоным» (1446): 17 начальных согласных "
        "в порядке по месту образования, шесть удвоенных, губной лёгкий ㅸ и 11 "
        "гласных с исчезнувшим позже ㆍ.",
        "Korean writing as in the Hunminjeongeum (1446): 17 initial consonants "
        "ordered by place of articulation, six doubled ones, the light labial ㅸ "
        "and 11 vowels with ㆍ, later lost."),
       capitals="same"),
    _a(51, "gothic_old_alphabet",
       "готский древний алфавит", "gothic old alphabet",
       "торп-готск-словарь", "molk-gothic-dict",
       "𐌰 𐌱 𐌲 𐌳 𐌴 𐌵 𐌶 𐌷 𐌸 𐌹 𐌺 𐌻 𐌼 𐌽 𐌾 𐌿 𐍀 𐍂 𐍃 𐍄 𐍅 𐍆 𐍇 𐍈 𐍉",
       ("~", "~", "(--/--)", "(--/--)"),
       ("письмо Вульфилы, IV век от РХ: 25 букв без числовых 𐍁 и 𐍊 ",
        "Wulfila's script, 4th century AD: 25 letters without the numerals 𐍁 and 𐍊 "),
       ("Готский алфавит епископа Вульфилы (IV век), созданный для перевода "
        "Библии: 25 букв, без знаков 𐍁 (90) и 𐍊 (900), служивших только числами.",
        "The Gothic alphabet of bishop Wulfila (4th century), made for his "
        "translation of the Bible: 25 letters, without 𐍁 (90) and 𐍊 (900), "
        "which served only as numerals."),
       capitals="same"),
    _a(52, "latin_old_early_alphabet",
       "латинский древний ранний алфавит", "latin old early alphabet",
       "торп-латинск-ранн-словарь", "molk-latin-early-dict",
       "a b c d e f z h i k l m n o p q r s t v x",
       ("s", "r", "species", "res"),
       ("ранняя латиница из 21 буквы, с z, до введения g (III век до РХ) ",
        "early Latin of 21 letters, with z, before g came in (3rd century BC) "),
       ("Ранний латинский алфавит из 21 буквы, взятый у этрусков и греков: z "
        "стоит на седьмом месте, g ещё нет, v служит и для u.",
        "The early Latin alphabet of 21 letters, taken from the Etruscans and "
        "Greeks: z stands seventh, there is no g yet, v serves also for u.")),
    _a(53, "latin_old_late_alphabet",
       "латинский древний поздний алфавит", "latin old late alphabet",
       "торп-латинск-поздн-словарь", "molk-latin-late-dict",
       "a b c d e f g h i k l m n o p q r s t v x y z",
       ("s", "r", "species", "res"),
       ("классическая латиница из 23 букв, с y и z для греческих слов, I век до РХ ",
        "classical Latin of 23 letters, with y and z for Greek words, 1st century BC "),
       ("Классический латинский алфавит из 23 букв: g на месте z, в конце y и z, "
        "добавленные для греческих слов; j, u и w ещё нет.",
        "The classical Latin alphabet of 23 letters: g in the place of z, with y "
        "and z added at the end for Greek words; there is no j, u or w yet.")),
    _a(54, "russian_old_restored_alphabet",
       "русский древний восстановленный алфавит", "russian old restored alphabet",
       "торп-русск-древн-словарь", "molk-russian-old-dict",
       "а б в г д е ж з и к л м н о п р с т у х ц ч ш щ ъ ы ь ѣ ю ꙗ",
       ("ꙗ", "в", "ꙗвь", "вещь"),
       ("древнерусские буквы родных звуков, восстановленный набор из 30 ",
        "the Old Russian letters of native sounds, a restored set of 30 "),
       ("Восстановленный древнерусский алфавит: 30 букв, передающих звуки "
        "древнерусского языка, с ъ и ь как гласными, ятем и ꙗ; без греческих "
        "букв (ф, ѳ, ѯ, ѱ, ѵ, ѡ) и числового ѕ.",
        "A restored Old Russian alphabet: 30 letters for the sounds of Old "
        "Russian, with ъ and ь as vowels, yat and ꙗ; without the Greek letters "
        "(ф, ѳ, ѯ, ѱ, ѵ, ѡ) and the numeral ѕ.")),
]
