# Alphabets 19 to 28: the Caucasus, Coptic and the ancient Semitic and Italic scripts.


def _a(num, data_name, name_ru, name_en, dict_ru, dict_en, letters, keys, note, desc, **more):
    rec = dict(num=num, data_name=data_name, name_ru=name_ru, name_en=name_en,
               dict_ru=dict_ru, dict_en=dict_en,
               letters=letters, subj_key=keys[0], obj_key=keys[1], subj_name=keys[2],
               obj_name=keys[3], note_ru=note[0], note_en=note[1], desc_ru=desc[0],
               desc_en=desc[1])
    rec.update(more)
    return rec


def _shift(text, offset):
    return " ".join(chr(ord(c) + offset) for c in text.split())


MKHEDRULI = "ა ბ გ დ ე ვ ზ თ ი კ ლ მ ნ ო პ ჟ რ ს ტ უ ფ ქ ღ ყ შ ჩ ც ძ წ ჭ ხ ჯ ჰ"
# Traditional order with the five letters that modern Georgian dropped.
MKHEDRULI_OLD = "ა ბ გ დ ე ვ ზ ჱ თ ი კ ლ მ ნ ჲ ო პ ჟ რ ს ტ ჳ უ ფ ქ ღ ყ შ ჩ ც ძ წ ჭ ხ ჴ ჯ ჰ ჵ"
NUSKHURI = 0x2D00 - 0x10D0
ASOMTAVRULI = 0x10A0 - 0x10D0

COPTIC = "ⲁ ⲃ ⲅ ⲇ ⲉ ⲍ ⲏ ⲑ ⲓ ⲕ ⲗ ⲙ ⲛ ⲝ ⲟ ⲡ ⲣ ⲥ ⲧ ⲩ ⲫ ⲭ ⲯ ⲱ ϣ ϥ ϧ ϩ ϫ ϭ ϯ"
COPTIC_EXTRAS = [
    ("ⲳ", "ⲁ"), ("ⲹ", "ⲕ"), ("ⲻ", "ⲛ"), ("ⲿ", "ⲱ"), ("ⳃ", "ϣ"), ("ⳅ", "ϣ"),
    ("ⳇ", "ϣ"), ("ⳉ", "ϧ"), ("ⳳ", "ϧ"), ("ⳋ", "ϩ"), ("ⳍ", "ϩ"), ("ⳏ", "ϩ"),
    ("ⳑ", "ϩ"), ("ⳓ", "ϩ"), ("ⳗ", "ϫ"), ("ⳙ", "ϫ"), ("ⳛ", "ϭ"),
]

SYRIAC = "ܐ ܒ ܓ ܕ ܗ ܘ ܙ ܚ ܛ ܝ ܟ ܠ ܡ ܢ ܣ ܥ ܦ ܨ ܩ ܪ ܫ ܬ"
SYRIAC_EXTRAS = [
    ("ܔ", "ܓ"), ("ܮ", "ܓ"), ("ܭ", "ܒ"), ("ܯ", "ܕ"), ("ܜ", "ܛ"), ("ܤ", "ܣ"),
    ("ܧ", "ܦ"), ("ݍ", "ܙ"), ("ݎ", "ܟ"),
]

ALPHABETS = [
    _a(19, "armenian_modern_alphabet",
       "армянский современный алфавит", "armenian modern alphabet",
       "торп-армянск-совр-словарь", "molk-armenian-modern-dict",
       "ա բ գ դ ե զ է ը թ ժ ի լ խ ծ կ հ ձ ղ ճ մ յ ն շ ո չ պ ջ ռ ս վ տ ր ց ւ փ ք և օ ֆ",
       ("~", "~", "(--/--)", "(--/--)"),
       ("36 букв Месропа Маштоца (405 год) и поздние օ, ֆ и և ",
        "Mesrop Mashtots's 36 letters (405 AD) and the later օ, ֆ and և "),
       ("Армянский алфавит из 39 букв: 36 созданы Месропом Маштоцем около 405 "
        "года, օ и ֆ добавлены в средние века, лигатура և считается буквой после "
        "реформ орфографии XX века. У և нет заглавной формы (пишется ԵՎ), "
        "поэтому её заглавная совпадает со строчной.",
        "The Armenian alphabet of 39 letters: 36 made by Mesrop Mashtots about "
        "405 AD, օ and ֆ added in the Middle Ages, and the ligature և counted as a "
        "letter after the spelling reforms of the 20th century. և has no capital (ԵՎ is written), "
        "so its capital is the small letter itself."),
       capitals="Ա Բ Գ Դ Ե Զ Է Ը Թ Ժ Ի Լ Խ Ծ Կ Հ Ձ Ղ Ճ Մ Յ Ն Շ Ո Չ Պ Ջ Ռ Ս Վ Տ Ր Ց Ւ Փ Ք և Օ Ֆ"),
    _a(20, "georgian_modern_alphabet",
       "грузинский современный алфавит", "georgian modern alphabet",
       "торп-грузинск-совр-словарь", "molk-georgian-modern-dict",
       MKHEDRULI,
       ("მ", "ს", "მოვლენა", "საგანი"),
       ("мхедрули, 33 буквы с реформы Общества грамотности 1879 года ",
        "Mkhedruli, 33 letters since the Literacy Society's reform of 1879 "),
       ("Современное грузинское письмо мхедрули: 33 буквы; пять устаревших букв "
        "убраны в 1879 году. Заглавные - формы мтаврули. Дополнительные начерты - "
        "те же 33 буквы церковного письма хуцури (строчные нусхури, заглавные "
        "асомтаврули), каждая весит как своя буква мхедрули.",
        "Modern Georgian Mkhedruli: 33 letters; five obsolete letters were "
        "dropped in 1879. The capitals are the Mtavruli forms. The extra signs "
        "are the same 33 letters in the church script Khutsuri (Nuskhuri small, "
        "Asomtavruli capitals), each weighing as its Mkhedruli letter."),
       extras=[(chr(ord(c) + NUSKHURI), c) for c in MKHEDRULI.split()]),
    _a(21, "georgian_old_alphabet",
       "грузинский древний алфавит", "georgian old alphabet",
       "торп-грузинск-древн-словарь", "molk-georgian-old-dict",
       _shift(MKHEDRULI_OLD, ASOMTAVRULI),
       ("Ⴋ", "Ⴑ", "ႫႭႥႪႤႬႠ", "ႱႠႢႠႬႨ"),
       ("асомтаврули, древнейшее грузинское письмо (V век от РХ), 38 букв ",
        "Asomtavruli, the oldest Georgian script (5th century AD), 38 letters "),
       ("Древнегрузинское письмо асомтаврули в полном составе из 38 букв, в "
        "исконном порядке, с буквами хе, хие, вие, хар и хое, выпавшими из "
        "современного алфавита. Письмо одного регистра: заглавные совпадают с "
        "буквами.",
        "The old Georgian script Asomtavruli in its full set of 38 letters, in "
        "the traditional order, with he, hie, vie, qar and hoe, which the modern "
        "alphabet lost. It has one case: the capitals are the letters "
        "themselves."),
       capitals="same"),
    _a(22, "coptic_alphabet",
       "коптский алфавит", "coptic alphabet",
       "торп-коптск-словарь", "molk-coptic-dict",
       COPTIC,
       ("ⲟ", "ϩ", "ⲟⲩⲱⲛϩ", "ϩⲱⲃ"),
       ("бохайрский набор из 31 буквы: 24 греческие и 7 демотических ",
        "the Bohairic set of 31 letters: 24 Greek and 7 from Demotic "),
       ("Коптский алфавит в бохайрском составе: 24 буквы греческого письма и 7 "
        "букв из египетского демотического (ϣ ϥ ϧ ϩ ϫ ϭ ϯ). Дополнительные "
        "начерты - древнекоптские и диалектные формы, каждая весит как "
        "соответствующая буква.",
        "The Coptic alphabet in its Bohairic set: 24 letters of Greek script and "
        "7 taken from Egyptian Demotic (ϣ ϥ ϧ ϩ ϫ ϭ ϯ). The extra signs are Old "
        "Coptic and dialect forms, each weighing as the letter it stands for."),
       extras=COPTIC_EXTRAS),
    _a(23, "ancient_syriac_alphabet",
       "сирийский древний алфавит", "ancient syriac alphabet",
       "торп-сирийск-словарь", "molk-syriac-dict",
       SYRIAC,
       ("ܡ", "ܕ", "(--/--)", "(--/--)"),
       ("22 согласные, письмо эстрангело с I века от РХ ",
        "22 consonants, the Estrangela script from the 1st century AD "),
       ("Сирийский алфавит: 22 согласные буквы арамейского порядка, без "
        "заглавных. Дополнительные начерты - конечный семкат, обращённый пе, "
        "гаршунные, персидские и согдийские формы; каждая весит как своя буква.",
        "The Syriac alphabet: 22 consonant letters in the Aramaic order, without "
        "capitals. The extra signs are final semkath, reversed pe and the "
        "Garshuni, Persian and Sogdian forms; each weighs as its letter."),
       capitals="same", extras=SYRIAC_EXTRAS, extra_capitals="same"),
    _a(24, "ancient_arameic_alphabet",
       "арамейский древний алфавит", "ancient arameic alphabet",
       "торп-арамейск-словарь", "molk-aramaic-dict",
       "𐡀 𐡁 𐡂 𐡃 𐡄 𐡅 𐡆 𐡇 𐡈 𐡉 𐡊 𐡋 𐡌 𐡍 𐡎 𐡏 𐡐 𐡑 𐡒 𐡓 𐡔 𐡕",
       ("𐡌", "𐡃", "(--/--)", "(--/--)"),
       ("имперское арамейское письмо, VI-IV века до РХ ",
        "Imperial Aramaic, 6th to 4th centuries BC "),
       ("Имперский арамейский алфавит, письмо канцелярий Персидской державы: 22 "
        "согласные. От него происходят еврейское квадратное, сирийское, "
        "набатейское и многие другие письма.",
        "The Imperial Aramaic alphabet, the chancery script of the Persian "
        "empire: 22 consonants. Hebrew square script, Syriac, Nabataean and many "
        "other scripts descend from it."),
       capitals="same"),
    _a(25, "ancient_etruscan_alphabet",
       "этрусский древний алфавит", "ancient etruscan alphabet",
       "торп-этрусск-словарь", "molk-etruscan-dict",
       "𐌀 𐌁 𐌂 𐌃 𐌄 𐌅 𐌆 𐌇 𐌈 𐌉 𐌊 𐌋 𐌌 𐌍 𐌎 𐌏 𐌐 𐌑 𐌒 𐌓 𐌔 𐌕 𐌖 𐌗 𐌘 𐌙",
       ("𐌉", "𐌔", "(--/--)", "(--/--)"),
       ("образцовая азбука из 26 букв, табличка из Марсилианы, VII век до РХ ",
        "the model alphabet of 26 letters, Marsiliana tablet, 7th century BC "),
       ("Архаический этрусский образцовый алфавит из 26 букв (знаки Old Italic), "
        "как на табличке из Марсилианы. Поздний знак f в виде восьмёрки - "
        "дополнительный начерт, весящий как 𐌅, из которой с 𐌇 писали f. Ключевые "
        "буквы взяты по латинскому образцу, i и s.",
        "The archaic Etruscan model alphabet of 26 letters (Old Italic signs), "
        "as on the Marsiliana tablet. The later 8-shaped f is an extra sign "
        "weighing as 𐌅, which with 𐌇 wrote f before it. The key letters follow "
        "the Latin pattern, i and s."),
       capitals="same", extras=[("𐌚", "𐌅")], extra_capitals="same"),
    _a(26, "ancient_canaanite_alphabet",
       "ханаанейский древний алфавит", "ancient canaanite alphabet",
       "торп-ханаан-словарь", "molk-canaanite-dict",
       "𐤀 𐤁 𐤂 𐤃 𐤄 𐤅 𐤆 𐤇 𐤈 𐤉 𐤊 𐤋 𐤌 𐤍 𐤎 𐤏 𐤐 𐤑 𐤒 𐤓 𐤔 𐤕",
       ("𐤌", "𐤃", "(--/--)", "(--/--)"),
       ("финикийское письмо, XI век до РХ ",
        "the Phoenician script, 11th century BC "),
       ("Ханаанейско-финикийский алфавит из 22 согласных, первое широко "
        "распространившееся алфавитное письмо; от него происходят греческое, "
        "арамейское и через них почти все алфавиты.",
        "The Canaanite-Phoenician alphabet of 22 consonants, the first widely "
        "spread alphabetic script; Greek and Aramaic, and through them nearly "
        "every alphabet, descend from it."),
       capitals="same"),
    _a(27, "ancient_ugaritic_alphabet",
       "угаритский древний алфавит", "ancient ugaritic alphabet",
       "торп-угаритск-словарь", "molk-ugaritic-dict",
       "𐎀 𐎁 𐎂 𐎃 𐎄 𐎅 𐎆 𐎇 𐎈 𐎉 𐎊 𐎋 𐎌 𐎍 𐎎 𐎏 𐎐 𐎑 𐎒 𐎓 𐎔 𐎕 𐎖 𐎗 𐎘 𐎙 𐎚 𐎛 𐎜 𐎝",
       ("s", "o", "--/--", "--/--"),
       ("клинописный алфавит Угарита, XIV век до РХ ",
        "the cuneiform alphabet of Ugarit, 14th century BC "),
       ("Угаритский клинописный алфавит из 30 знаков: 27 согласных, два знака "
        "алефа с гласными и добавочный s. Известен по абецедариям XIV века до РХ, "
        "сохраняющим древний семитский порядок букв.",
        "The Ugaritic cuneiform alphabet of 30 signs: 27 consonants, two alephs "
        "with vowels and an added s. It is known from abecedaries of the 14th "
        "century BC that keep the old Semitic letter order."),
       capitals="same"),
    _a(28, "samaritan_alphabet",
       "самаритянский алфавит", "samaritan alphabet",
       "торп-самарит-словарь", "molk-samaritan-dict",
       "ࠀ ࠁ ࠂ ࠃ ࠄ ࠅ ࠆ ࠇ ࠈ ࠉ ࠊ ࠋ ࠌ ࠍ ࠎ ࠏ ࠐ ࠑ ࠒ ࠓ ࠔ ࠕ",
       ("ࠌ", "ࠃ", "(--/--)", "(--/--)"),
       ("прямой потомок палеоеврейского письма ",
        "a direct descendant of the Paleo-Hebrew script "),
       ("Самаритянский алфавит из 22 согласных, прямой потомок палеоеврейского "
        "письма; им до сих пор пишут самаритяне Пятикнижие.",
        "The Samaritan alphabet of 22 consonants, a direct descendant of the "
        "Paleo-Hebrew script; the Samaritans still write their Pentateuch in "
        "it."),
       capitals="same"),
]
