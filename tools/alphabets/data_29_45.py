# Alphabets 29 to 45: Korean, the Turkic and Mongolian alphabets, Nigeria, Persian,
# Tajik and Gujarati.


def _a(num, data_name, name_ru, name_en, dict_ru, dict_en, letters, keys, note, desc, **more):
    rec = dict(num=num, data_name=data_name, name_ru=name_ru, name_en=name_en,
               dict_ru=dict_ru, dict_en=dict_en,
               letters=letters, subj_key=keys[0], obj_key=keys[1], subj_name=keys[2],
               obj_name=keys[3], note_ru=note[0], note_en=note[1], desc_ru=desc[0],
               desc_en=desc[1])
    rec.update(more)
    return rec


KOREAN_SOUTH = ("ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ "
                "ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ")
KOREAN_NORTH = ("ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ ㄲ ㄸ ㅃ ㅆ ㅉ ㅇ "
                "ㅏ ㅑ ㅓ ㅕ ㅗ ㅛ ㅜ ㅠ ㅡ ㅣ ㅐ ㅒ ㅔ ㅖ ㅚ ㅟ ㅢ ㅘ ㅝ ㅙ ㅞ")
KOREAN_KEYS = ("ㅁ", "ㄱ", "모습", "것")

KAZAKH = ("а ә б в г ғ д е ё ж з и й к қ л м н ң о ө п р с т у ұ ү ф х һ ц ч ш щ ъ ы і ь "
          "э ю я")
KAZAKH_LOAN = set("ё ц ч щ ъ ь э ю я".split())
MONGOLIAN = "а б в г д е ё ж з и й к л м н о ө п р с т у ү ф х ц ч ш щ ъ ы ь э ю я"
MONGOLIAN_LOAN = set("к п ф щ".split())
KYRGYZ = "а б в г д е ё ж з и й к л м н ң о ө п р с т у ү ф х ц ч ш щ ъ ы ь э ю я"
KYRGYZ_LOAN = set("в ё ф х ц щ ъ ь ю я".split())


def _without(letters, dropped):
    return " ".join(c for c in letters.split() if c not in dropped)


TURKIC_SMALL = "a ä b c ç d e f g ğ h ı i j k l m n ñ o ö p q r s ş t u ü v x y z"
TURKIC_CAPS = "A Ä B C Ç D E F G Ğ H I İ J K L M N Ñ O Ö P Q R S Ş T U Ü V X Y Z"

GUJARATI_VOWELS = "અ આ ઇ ઈ ઉ ઊ ઋ ઍ એ ઐ ઑ ઓ ઔ"
GUJARATI_CONSONANTS = "ક ખ ગ ઘ ઙ ચ છ જ ઝ ઞ ટ ઠ ડ ઢ ણ ત થ દ ધ ન પ ફ બ ભ મ ય ર લ વ શ ષ સ હ ળ"
GUJARATI_EXTRAS = [
    ("ા", "આ"), ("િ", "ઇ"), ("ી", "ઈ"), ("ુ", "ઉ"), ("ૂ", "ઊ"), ("ૃ", "ઋ"), ("ૅ", "ઍ"),
    ("ે", "એ"), ("ૈ", "ઐ"), ("ૉ", "ઑ"), ("ો", "ઓ"), ("ૌ", "ઔ"), ("ં", "ન"),
]

ALPHABETS = [
    _a(29, "korean_modern_southern_alphabet",
       "корейский современный южный алфавит", "korean modern southern alphabet",
       "торп-корейск-южн-словарь", "molk-korean-southern-dict",
       KOREAN_SOUTH, KOREAN_KEYS,
       ("хангыль в порядке Южной Кореи: 19 согласных и 21 гласная ",
        "Hangul in the South Korean order: 19 consonants and 21 vowels "),
       ("Корейский алфавит хангыль, буквы чамо в порядке Южной Кореи: 14 простых "
        "и 5 удвоенных согласных, 10 простых и 11 сложных гласных. Слово "
        "работается по буквам чамо, а не по слоговым блокам.",
        "The Korean alphabet Hangul, its jamo letters in the South Korean order: "
        "14 simple and 5 doubled consonants, 10 simple and 11 compound vowels. A "
        "word is worked by its jamo letters, not by syllable blocks."),
       capitals="same"),
    _a(30, "korean_modern_northern_alphabet",
       "корейский современный северный алфавит", "korean modern northern alphabet",
       "торп-корейск-сев-словарь", "molk-korean-northern-dict",
       KOREAN_NORTH, KOREAN_KEYS,
       ("чосонгыль в порядке КНДР: удвоенные согласные и ㅇ после простых ",
        "Chosŏn'gŭl in the North Korean order: doubled consonants and ㅇ after the simple ones "),
       ("Тот же корейский алфавит из 40 букв в порядке, принятом в КНДР: сначала "
        "простые согласные, затем удвоенные и немой ㅇ; простые гласные перед "
        "сложными.",
        "The same Korean alphabet of 40 letters in the order used in North "
        "Korea: the simple consonants, then the doubled ones and the silent ㅇ; "
        "simple vowels before compound ones."),
       capitals="same"),
    _a(31, "kazakhian_widened_alphabet",
       "казахский расширенный алфавит", "kazakhian widened alphabet",
       "торп-казахск-расш-словарь", "molk-kazakh-widened-dict",
       KAZAKH, ("қ", "з", "құбылыс", "зат"),
       ("кириллица 1940 года: 33 русские буквы и 9 казахских ",
        "the Cyrillic of 1940: 33 Russian letters and 9 Kazakh ones "),
       ("Казахская кириллица в полном составе, введённом в 1940 году: 42 буквы, "
        "русский алфавит и буквы ә, ғ, қ, ң, ө, ұ, ү, һ, і.",
        "Kazakh Cyrillic in the full set brought in in 1940: 42 letters, the "
        "Russian alphabet and ә, ғ, қ, ң, ө, ұ, ү, һ, і.")),
    _a(32, "kazakhian_shortened_alphabet",
       "казахский сокращённый алфавит", "kazakhian shortened alphabet",
       "торп-казахск-сокр-словарь", "molk-kazakh-shortened-dict",
       _without(KAZAKH, KAZAKH_LOAN), ("қ", "з", "құбылыс", "зат"),
       ("кириллица без ё, ц, ч, щ, ъ, ь, э, ю, я русских заимствований ",
        "Cyrillic without ё, ц, ч, щ, ъ, ь, э, ю, я of Russian loanwords "),
       ("Казахская кириллица без девяти букв, нужных лишь для русских "
        "заимствований (ё, ц, ч, щ, ъ, ь, э, ю, я), как предлагали проекты "
        "упрощения письма: 33 буквы.",
        "Kazakh Cyrillic without the nine letters needed only for Russian "
        "loanwords (ё, ц, ч, щ, ъ, ь, э, ю, я), as proposals to simplify the "
        "script had it: 33 letters.")),
    _a(33, "kazakhian_simplified_alphabet",
       "казахский упрощённый алфавит", "kazakhian simplified alphabet",
       "торп-казахск-упрощ-словарь", "molk-kazakh-simplified-dict",
       "a ä b d e f g ğ h ı i j k l m n ñ o ö p q r s ş t u ū ü v y z",
       ("q", "z", "qūbylys", "zat"),
       ("казахская латиница проекта 2021 года, 31 буква ",
        "the Kazakh Latin alphabet of the 2021 project, 31 letters "),
       ("Казахский латинский алфавит в редакции января 2021 года: 31 буква, "
        "диакритика вместо апострофов и диграфов. Пары I/ı и İ/i различаются, как "
        "в турецком.",
        "The Kazakh Latin alphabet as revised in January 2021: 31 letters, "
        "diacritics instead of apostrophes and digraphs. I/ı and İ/i are "
        "distinct pairs, as in Turkish."),
       capitals="A Ä B D E F G Ğ H I İ J K L M N Ñ O Ö P Q R S Ş T U Ū Ü V Y Z"),
    _a(34, "mongolian_modern_widened_alphabet",
       "монгольский современный расширенный алфавит", "mongolian modern widened alphabet",
       "торп-монгольск-расш-словарь", "molk-mongolian-widened-dict",
       MONGOLIAN, ("ү", "з", "үзэгдэл", "зүйл"),
       ("кириллица 1941-1946 годов: русский алфавит с ө и ү ",
        "the Cyrillic of 1941-1946: the Russian alphabet with ө and ү "),
       ("Монгольская кириллица, принятая в 1941-1946 годах: 35 букв, русский "
        "алфавит и буквы ө и ү.",
        "Mongolian Cyrillic, adopted in 1941-1946: 35 letters, the Russian "
        "alphabet and ө and ү.")),
    _a(35, "mongolian_modern_shortened_alphabet",
       "монгольский современный сокращённый алфавит", "mongolian modern shortened alphabet",
       "торп-монгольск-сокр-словарь", "molk-mongolian-shortened-dict",
       _without(MONGOLIAN, MONGOLIAN_LOAN), ("ү", "з", "үзэгдэл", "зүйл"),
       ("кириллица без к, п, ф, щ, нужных лишь заимствованиям ",
        "Cyrillic without к, п, ф, щ, needed only for loanwords "),
       ("Монгольская кириллица без четырёх букв заимствованных слов (к, п, ф, "
        "щ): 31 буква исконных слов.",
        "Mongolian Cyrillic without the four letters of borrowed words (к, п, "
        "ф, щ): the 31 letters of native words.")),
    _a(36, "kyrgizian_widened_alphabet",
       "киргизский расширенный алфавит", "kyrgizian widened alphabet",
       "торп-киргизск-расш-словарь", "molk-kyrgyz-widened-dict",
       KYRGYZ, ("к", "н", "көрүнүш", "нерсе"),
       ("кириллица 1940 года: русский алфавит с ң, ө и ү ",
        "the Cyrillic of 1940: the Russian alphabet with ң, ө and ү "),
       ("Киргизская кириллица в полном составе 1940 года: 36 букв, русский "
        "алфавит и буквы ң, ө и ү.",
        "Kyrgyz Cyrillic in the full set of 1940: 36 letters, the Russian "
        "alphabet and ң, ө and ү.")),
    _a(37, "kyrgizian_shortened_alphabet",
       "киргизский сокращённый алфавит", "kyrgizian shortened alphabet",
       "торп-киргизск-сокр-словарь", "molk-kyrgyz-shortened-dict",
       _without(KYRGYZ, KYRGYZ_LOAN), ("к", "н", "көрүнүш", "нерсе"),
       ("кириллица без в, ё, ф, х, ц, щ, ъ, ь, ю, я ",
        "Cyrillic without в, ё, ф, х, ц, щ, ъ, ь, ю, я "),
       ("Киргизская кириллица без десяти букв, нужных лишь русским "
        "заимствованиям или заменимых сочетанием й с гласной: 26 букв исконных "
        "слов.",
        "Kyrgyz Cyrillic without the ten letters needed only for Russian "
        "loanwords or replaceable by й and a vowel: the 26 letters of native "
        "words.")),
    _a(38, "turkish_alphabet",
       "турецкий алфавит", "turkish alphabet",
       "торп-турецк-словарь", "molk-turkish-dict",
       "a b c ç d e f g ğ h ı i j k l m n o ö p r s ş t u ü v y z",
       ("g", "ş", "görünüş", "şey"),
       ("латиница, введённая в 1928 году вместо арабского письма ",
        "the Latin alphabet brought in in 1928 instead of the Arabic script "),
       ("Турецкий латинский алфавит 1928 года: 29 букв, с ç, ğ, ı, ö, ş, ü, без "
        "q, w и x. Заглавная ı - I, заглавная i - İ.",
        "The Turkish Latin alphabet of 1928: 29 letters, with ç, ğ, ı, ö, ş, ü, "
        "without q, w and x. The capital of ı is I, that of i is İ."),
       capitals="A B C Ç D E F G Ğ H I İ J K L M N O Ö P R S Ş T U Ü V Y Z"),
    _a(39, "azerbaijanian_alphabet",
       "азербайджанский алфавит", "azerbaijanian alphabet",
       "торп-азербайдж-словарь", "molk-azerbaijani-dict",
       "a b c ç d e ə f g ğ h x ı i j k q l m n o ö p r s ş t u ü v y z",
       ("g", "ş", "görünüş", "şey"),
       ("латиница 1992 года; ä латиницы 1991 года весит как ə ",
        "the Latin alphabet of 1992; ä of the 1991 alphabet weighs as ə "),
       ("Азербайджанский латинский алфавит из 32 букв, в силе с 1992 года. "
        "Дополнительный начерт ä - буква латиницы 1991 года, вскоре заменённая "
        "на ə; он весит как ə.",
        "The Azerbaijani Latin alphabet of 32 letters, in force since 1992. The "
        "extra sign ä is the letter of the 1991 alphabet soon replaced by ə; it "
        "weighs as ə."),
       capitals="A B C Ç D E Ə F G Ğ H X I İ J K Q L M N O Ö P R S Ş T U Ü V Y Z",
       extras=[("ä", "ə")]),
    _a(40, "coturkian_first_alphabet",
       "общетюркский первый алфавит", "coturkian first alphabet",
       "торп-общетюрк-1-словарь", "molk-common-turkic-1-dict",
       TURKIC_SMALL, ("g", "ş", "görünüş", "şey"),
       ("общетюркская латиница в 33 буквы, без w ",
        "the common Turkic Latin alphabet of 33 letters, without w "),
       ("Общий тюркский латинский алфавит в варианте из 33 букв, без w. "
        "Дополнительные начерты - равнозначные формы национальных алфавитов: ə "
        "весит как ä, ŋ как ñ, ž как j, ý как y.",
        "The common Turkic Latin alphabet in its 33-letter form, without w. "
        "The extra signs are equivalent forms of the national alphabets: ə "
        "weighs as ä, ŋ as ñ, ž as j, ý as y."),
       capitals=TURKIC_CAPS,
       extras=[("ə", "ä"), ("ŋ", "ñ"), ("ž", "j"), ("ý", "y")]),
    _a(41, "coturkian_second_alphabet",
       "общетюркский второй алфавит", "coturkian second alphabet",
       "торп-общетюрк-2-словарь", "molk-common-turkic-2-dict",
       TURKIC_SMALL.replace(" v ", " v w "), ("g", "ş", "görünüş", "şey"),
       ("общетюркский алфавит 1993 года, 34 буквы ",
        "the common Turkic alphabet of 1993, 34 letters "),
       ("Общий тюркский латинский алфавит из 34 букв, одобренный в 1993 году "
        "как основа латиниц тюркских народов (с ä, ñ, q, w и x).",
        "The common Turkic Latin alphabet of 34 letters, approved in 1993 as a "
        "base for the Latin alphabets of Turkic peoples (with ä, ñ, q, w and x)."),
       capitals=TURKIC_CAPS.replace(" V ", " V W ")),
    _a(42, "nigerian_alphabet",
       "нигерийский алфавит", "nigerian alphabet",
       "торп-нигерийск-словарь", "molk-nigerian-dict",
       "a b ɓ c d ɗ e ǝ f g h i ị j k ƙ l m n o ọ p r s ṣ t u ụ v w y ƴ z",
       ("b", "a", "bayyanuwa", "abu"),
       ("общенигерийский латинский алфавит 1985 года, 33 буквы ",
        "the Pan-Nigerian Latin alphabet of 1985, 33 letters "),
       ("Общенигерийский алфавит, предложенный в 1985 году для всех языков "
        "Нигерии: латиница с буквами хауса (ɓ ɗ ƙ ƴ), йоруба и игбо (ị ọ ṣ ụ) и "
        "ǝ. Ключевые слова взяты из хауса.",
        "The Pan-Nigerian alphabet, proposed in 1985 for all the languages of "
        "Nigeria: Latin letters with those of Hausa (ɓ ɗ ƙ ƴ), Yoruba and Igbo "
        "(ị ọ ṣ ụ) and ǝ. The key words are Hausa."),
       capitals="A B Ɓ C D Ɗ E Ǝ F G H I Ị J K Ƙ L M N O Ọ P R S Ṣ T U Ụ V W Y Ƴ Z"),
    _a(43, "persian_modern_alphabet",
       "персидский современный алфавит", "persian modern alphabet",
       "торп-персидск-словарь", "molk-persian-dict",
       "ا ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی",
       ("~", "~", "(--/--)", "(--/--)"),
       ("арабское письмо с буквами پ چ ژ گ, 32 буквы ",
        "the Arabic script with پ چ ژ گ, 32 letters "),
       ("Персидский алфавит: 28 букв арабского письма и четыре персидские (پ, "
        "چ, ژ, گ). Дополнительные начерты - алеф с маддой и арабские формы каф и "
        "йа, весящие как ا, ک и ی.",
        "The Persian alphabet: the 28 letters of Arabic script and four Persian "
        "ones (پ, چ, ژ, گ). The extra signs are alef with madda and the Arabic "
        "forms of kaf and ya, weighing as ا, ک and ی."),
       capitals="same", extras=[("آ", "ا"), ("ك", "ک"), ("ي", "ی")], extra_capitals="same"),
    _a(44, "tajikian_modern_alphabet",
       "таджикский современный алфавит", "tajikian modern alphabet",
       "торп-таджикск-словарь", "molk-tajik-dict",
       "а б в г ғ д е ё ж з и ӣ й к қ л м н о п р с т у ӯ ф х ҳ ч ҷ ш ъ э ю я",
       ("п", "ч", "падида", "чиз"),
       ("кириллица 1940 года в редакции 1998 года, 35 букв ",
        "the Cyrillic of 1940 as revised in 1998, 35 letters "),
       ("Таджикская кириллица из 35 букв в редакции 1998 года: с ғ, ӣ, қ, ӯ, ҳ, "
        "ҷ, без ц, щ, ы и ь.",
        "Tajik Cyrillic of 35 letters as revised in 1998: with ғ, ӣ, қ, ӯ, ҳ, ҷ, "
        "without ц, щ, ы and ь.")),
    _a(45, "indian_modern_gujaratic_alphabet",
       "индийский современный гуджаратский псевдоалфавит",
       "indian modern gujaratic pseudo-alphabet",
       "торп-гуджарати-словарь", "molk-gujarati-dict",
       GUJARATI_VOWELS + " " + GUJARATI_CONSONANTS,
       ("~", "~", "(--/--)", "(--/--)"),
       ("абугида гуджарати: 13 гласных и 34 согласных знака ",
        "the Gujarati abugida: 13 vowel and 34 consonant signs "),
       ("Гуджарати - абугида, а не алфавит: согласный знак несёт гласную а. "
        "Здесь 13 независимых гласных (с ઍ и ઑ) и 34 согласных; зависимые "
        "огласовки весят как свои гласные, анусвара как ન. Сочетания с вирамой "
        "(ક્ષ, જ્ઞ) отдельными буквами не считаются.",
        "Gujarati is an abugida, not an alphabet: a consonant sign carries the "
        "vowel a. Here are 13 independent vowels (with ઍ and ઑ) and 34 "
        "consonants; the dependent vowel signs weigh as their vowels, anusvara "
        "as ન. Conjuncts with virama (ક્ષ, જ્ઞ) are not counted as letters."),
       capitals="same", extras=GUJARATI_EXTRAS, extra_capitals="same"),
]
