# Alphabets 5 to 18: Latin alphabets of Europe and the Cyrillic alphabets.


def _a(num, data_name, name_ru, name_en, dict_ru, dict_en, letters, keys, note, desc, **more):
    rec = dict(num=num, data_name=data_name, name_ru=name_ru, name_en=name_en,
               dict_ru=dict_ru, dict_en=dict_en,
               letters=letters, subj_key=keys[0], obj_key=keys[1], subj_name=keys[2],
               obj_name=keys[3], note_ru=note[0], note_en=note[1], desc_ru=desc[0],
               desc_en=desc[1])
    rec.update(more)
    return rec


ALPHABETS = [
    _a(5, "sweden_modern_alphabet",
       "шведский современный алфавит", "sweden modern alphabet",
       "торп-шведск-совр-словарь", "molk-swedish-modern-dict",
       "a b c d e f g h i j k l m n o p q r s t u v x y z å ä ö",
       ("f", "t", "företeelse", "ting"),
       ("28 букв, как до 2006 года, когда w ещё считалась видом v ",
        "28 letters, as before 2006, when w still counted as a form of v "),
       ("Шведский латинский алфавит в виде, действовавшем до 13-го издания словаря "
        "Шведской академии (2006): 28 букв, w не выделена из v; после основных 25 "
        "латинских букв стоят å, ä и ö.",
        "The Swedish Latin alphabet as it stood before the 13th edition of the "
        "Swedish Academy's word list (2006): 28 letters, w not yet parted from v; "
        "å, ä and ö follow the 25 basic Latin letters.")),
    _a(6, "norwegian_alphabet",
       "норвежский алфавит", "norwegian alphabet",
       "торп-норвежск-словарь", "molk-norwegian-dict",
       "a b c d e f g h i j k l m n o p q r s t u v w x y z æ ø å",
       ("f", "t", "fremtoning", "ting"),
       ("29 букв; å введена реформой 1917 года вместо aa ",
        "29 letters; å came with the reform of 1917 in place of aa "),
       ("Норвежский (и датский) алфавит: 26 латинских букв и æ, ø, å. Буквы c, q, "
        "w, x и z нужны в основном в заимствованиях и именах.",
        "The Norwegian (and Danish) alphabet: the 26 Latin letters and æ, ø, å. "
        "The letters c, q, w, x and z serve mostly in loanwords and names.")),
    _a(7, "dutch_alphabet",
       "нидерландский алфавит", "dutch alphabet",
       "торп-нидерл-словарь", "molk-dutch-dict",
       "a b c d e f g h i j k l m n o p q r s t u v w x ĳ y z",
       ("v", "d", "verschijning", "ding"),
       ("27 букв: ij считается буквой, как в школьных азбуках ",
        "27 letters: ij counts as a letter, as in school primers "),
       ("Нидерландский алфавит: 26 латинских букв и ij (ĳ), которую школьные "
        "азбуки ставят между x и y; в начале слова обе её части пишутся "
        "заглавными (IJ).",
        "The Dutch alphabet: the 26 Latin letters and ij (ĳ), which school "
        "primers put between x and y; at the start of a word both of its parts "
        "are capitals (IJ).")),
    _a(8, "polish_alphabet",
       "польский алфавит", "polish alphabet",
       "торп-польск-словарь", "molk-polish-dict",
       "a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż",
       ("z", "r", "zjawisko", "rzecz"),
       ("32 буквы; q, v и x в азбуку не входят ",
        "32 letters; q, v and x are not in the alphabet "),
       ("Польский латинский алфавит из 32 букв с надстрочными и подстрочными "
        "знаками (ą ć ę ł ń ó ś ź ż); буквы q, v и x встречаются лишь в "
        "заимствованиях и в азбуку не входят.",
        "The Polish Latin alphabet of 32 letters with diacritics (ą ć ę ł ń ó ś "
        "ź ż); q, v and x appear only in loanwords and are not counted.")),
    _a(9, "spanish_alphabet",
       "испанский алфавит", "spanish alphabet",
       "торп-испанск-словарь", "molk-spanish-dict",
       "a b c d e f g h i j k l m n ñ o p q r s t u v w x y z",
       ("a", "c", "apariencia", "cosa"),
       ("27 букв по решению академий 2010 года, без ch и ll ",
        "27 letters by the academies' ruling of 2010, without ch and ll "),
       ("Испанский алфавит: 26 латинских букв и ñ. Диграфы ch и ll Ассоциация "
        "академий испанского языка исключила из числа букв в 2010 году; гласные с "
        "ударением (á é í ó ú) отдельными буквами не считаются.",
        "The Spanish alphabet: the 26 Latin letters and ñ. The Association of "
        "Academies of the Spanish Language removed the digraphs ch and ll from "
        "the letters in 2010; accented vowels (á é í ó ú) are not letters.")),
    _a(10, "portuguese_alphabet",
       "португальский алфавит", "portugal alphabet",
       "торп-португ-словарь", "molk-portuguese-dict",
       "a b c d e f g h i j l m n o p q r s t u v x z",
       ("a", "c", "aparência", "coisa"),
       ("23 буквы, как до соглашения 1990 года, вернувшего k, w и y ",
        "23 letters, as before the agreement of 1990 restored k, w and y "),
       ("Португальский алфавит в виде до орфографического соглашения 1990 года "
        "(в силе с 2009 года): 23 буквы, без k, w и y. Знаки ç и гласные с "
        "диакритикой отдельными буквами не считаются.",
        "The Portuguese alphabet as it was before the orthographic agreement of "
        "1990 (in force from 2009): 23 letters, without k, w and y. Ç and the "
        "accented vowels are not counted as letters.")),
    _a(11, "italian_alphabet",
       "итальянский алфавит", "italian alphabet",
       "торп-итальянск-словарь", "molk-italian-dict",
       "a b c d e f g h i l m n o p q r s t u v z",
       ("a", "c", "apparenza", "cosa"),
       ("21 буква; j, k, w, x и y - только в заимствованиях ",
        "21 letters; j, k, w, x and y only in loanwords "),
       ("Итальянский алфавит из 21 буквы. Буквы j, k, w, x и y считаются "
        "иностранными и пишутся только в заимствованиях и именах.",
        "The Italian alphabet of 21 letters. J, k, w, x and y count as foreign "
        "letters, written only in loanwords and names.")),
    _a(12, "slavo_academic_klukvitsa_alphabet",
       "славяно-академическая клюквица", "slavo-academic klukvitsa",
       "торп-клюквица-словарь", "molk-klukvitsa-dict",
       "а б в г д е є ж ѕ ꙁ з и і к л м н о п р с т ѹ ф х ѡ ѿ ц ч ш щ ъ ы ь ѣ ю ꙗ ѥ ѧ ѫ ѩ ѭ ѯ ѱ ѳ ѵ",
       ("ꙗ", "в", "ꙗвленїе", "вещь"),
       ("церковнославянская азбука с юсами, как в учёных изданиях ",
        "Church Slavonic letters with the yuses, as in scholarly editions "),
       ("Церковнославянская кириллица (клюквица) в полном учёном составе: 46 букв, "
        "с земля и зело, широким є, омегой и от, юсами малым и большим с "
        "йотированными, кси, пси, фитой и ижицей. Ук одним знаком ꙋ и широкое ѻ - "
        "дополнительные начерты, весящие как ѹ и о.",
        "Church Slavonic Cyrillic (klukvitsa) in its full scholarly set: 46 "
        "letters, with zemlya and dzelo, broad є, omega and ot, the little and "
        "big yus with their iotated forms, ksi, psi, fita and izhitsa. Monograph "
        "uk ꙋ and broad ѻ are extra signs weighing as ѹ and о."),
       extras=[("ꙋ", "ѹ"), ("ѻ", "о")]),
    _a(13, "belorussian_alphabet",
       "белорусский алфавит", "belorussian alphabet",
       "торп-белорусск-словарь", "molk-belarusian-dict",
       "а б в г д е ё ж з і й к л м н о п р с т у ў ф х ц ч ш ы ь э ю я",
       ("з", "р", "з'ява", "рэч"),
       ("32 буквы; ў и і на месте щ и и, апостроф вместо ъ ",
        "32 letters; ў and і where Russian has щ and и, an apostrophe for ъ "),
       ("Белорусский кириллический алфавит из 32 букв: есть і и ў (у неслоговое), "
        "нет и, щ и ъ (вместо твёрдого знака пишется апостроф). Диграфы дж и дз "
        "отдельными буквами не считаются.",
        "The Belarusian Cyrillic alphabet of 32 letters: it has і and ў (short "
        "u) and lacks и, щ and ъ (an apostrophe stands for the hard sign). The "
        "digraphs дж and дз are not counted as letters.")),
    _a(14, "serbian_alphabet",
       "сербский алфавит", "serbian alphabet",
       "торп-сербск-словарь", "molk-serbian-dict",
       "а б в г д ђ е ж з и ј к л љ м н њ о п р с т ћ у ф х ц ч џ ш",
       ("п", "с", "појава", "ствар"),
       ("азбука Вука Караджича, 1818 год: 30 букв ",
        "Vuk Karadžić's alphabet of 1818: 30 letters "),
       ("Сербская кириллица Вука Караджича: 30 букв, по одной на каждый звук "
        "(«пиши как говоришь»), с буквами ђ, ј, љ, њ, ћ и џ. Тот же состав имеет "
        "латиница Гая, где четыре из них - диграфы.",
        "Vuk Karadžić's Serbian Cyrillic: 30 letters, one for each sound (\"write "
        "as you speak\"), with ђ, ј, љ, њ, ћ and џ. Gaj's Latin alphabet matches "
        "it letter for letter, four of them as digraphs.")),
    _a(15, "rusinolemkov_alphabet",
       "русинско-лемковский алфавит", "rusino-lemkov alphabet",
       "торп-лемковск-словарь", "molk-lemko-dict",
       "а б в г ґ д е є ж з и і ї й к л м н о п р с т у ф х ц ч ш щ ю я ь ы",
       ("я", "р", "явиско", "річ"),
       ("лемковская азбука Польши, 34 буквы ",
        "the Lemko alphabet of Poland, 34 letters "),
       ("Алфавит лемковского (русинского) языка в Польше: 34 буквы, с ґ, є, і, ї "
        "и ы; твёрдого знака нет.",
        "The alphabet of the Lemko (Rusyn) language in Poland: 34 letters, with "
        "ґ, є, і, ї and ы; there is no hard sign.")),
    _a(16, "rusinopannon_alphabet",
       "русинско-паннонский алфавит", "rusino-pannon alphabet",
       "торп-паннонск-словарь", "molk-pannonian-dict",
       "а б в г ґ д е є ж з и ї й к л м н о п р с т у ф х ц ч ш щ ю я ь",
       ("я", "в", "явенє", "вец"),
       ("азбука паннонских русинов Сербии и Хорватии, 32 буквы ",
        "the alphabet of the Pannonian Rusyns of Serbia and Croatia, 32 letters "),
       ("Алфавит паннонско-русинского языка (Воеводина, Срем): 32 буквы, с ґ, є и "
        "ї, без і, ы и ъ; мягкий знак стоит в конце азбуки.",
        "The alphabet of Pannonian Rusyn (Vojvodina, Srem): 32 letters, with ґ, є "
        "and ї, without і, ы and ъ; the soft sign ends the alphabet.")),
    _a(17, "rusinopryashev_alphabet",
       "русинско-пряшевский алфавит", "rusino-pryashev alphabet",
       "торп-пряшевск-словарь", "molk-presov-dict",
       "а б в г ґ д е є ё ж з и і ї й к л м н о п р с т у ф х ц ч ш щ ю я ь ъ ы",
       ("я", "р", "явище", "річ"),
       ("пряшевская (словацкая) русинская норма 1995 года, 36 букв ",
        "the Prešov (Slovak) Rusyn standard of 1995, 36 letters "),
       ("Алфавит русинского языка Словакии, кодифицированного в Прешове в 1995 "
        "году: 36 букв, с ґ, є, ё, і, ї, ы и обоими знаками.",
        "The alphabet of Rusyn in Slovakia, codified in Prešov in 1995: 36 "
        "letters, with ґ, є, ё, і, ї, ы and both signs.")),
    _a(18, "ukrainian_alphabet",
       "украинский алфавит", "ukrainian alphabet",
       "торп-украинск-словарь", "molk-ukrainian-dict",
       "а б в г ґ д е є ж з и і ї й к л м н о п р с т у ф х ц ч ш щ ь ю я",
       ("я", "р", "явище", "річ"),
       ("33 буквы; ґ возвращена правописанием 1990 года ",
        "33 letters; ґ was restored by the orthography of 1990 "),
       ("Украинский кириллический алфавит из 33 букв: с ґ, є, і, ї, без ё, ъ, ы и "
        "э; апостроф буквой не считается.",
        "The Ukrainian Cyrillic alphabet of 33 letters: with ґ, є, і, ї, without "
        "ё, ъ, ы and э; the apostrophe is not a letter.")),
]
