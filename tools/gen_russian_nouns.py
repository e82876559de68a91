#!/usr/bin/env python3
"""Generate the clean and the foreign Russian noun sets.

Usage: gen_russian_nouns.py HUNSPELL_DIC MYTHES_DAT OUTPUT_DIR

Nouns are the lower-case entries of the hunspell dictionary whose affix
flags are noun flags only (E F G H I J K N O; no adjective or verb flag).
How often a noun occurs in the thesaurus, as a headword or among the
words of its senses, measures how common it is.  A noun with a well-known
marker of borrowing (letters, letter pairs, endings and roots that native
words do not have) is foreign; a noun without any is clean.  Each set takes
the 12 most common nouns of every key pair, most common first.
"""
import collections
import re
import sys

import molk_keys

NOUN_FLAGS = set("EFGHIJKNO")
PER_PAIR = 12

# Markers of borrowing anywhere in the word.
FOREIGN_PATTERNS = [
    r"^[аэ]", r"ф", r"э", r"ци", r"[бвгджкмпфш]ю", r"кс", r"мп", r"нг", r"кт$",
    r"(?<![ае]н)ия$", r"(?<!м)ер$",
    r"(изм|азм|ист|истка|ант|ент|онт|ура|аж|оид|инг|мент|ёр|ус|ум|тор)$",
    r"(?<!н)ика$", r"(граф|метр|скоп$|фон|тека|тет|тура|тика|олог$|логи)",
]
# Markers that a native prefix may bring about: looked for after it.
STEM_PATTERNS = [r"дж", r"(лл|мм|пп|рр|кк|бб|гг|дд)", r"(иа|ио|еа|оа|уа|ео|ау)"]
NATIVE_PREFIX = re.compile(r"^(пере|недо|без|бес|раз|рас|роз|рос|под|над|пред|при|пре|про|"
                           r"не|на|по|за|до|со|во|вы|об|от|у)")
# Native words that a marker above would take for borrowed.
NATIVE_WORDS = set("""
лицемер размер пример замер ветер вечер затор простор повтор вкус укус искус
ус ум разум шум трус прибор убор гнус изувер живодёр костёр бобёр улика заика
братия конура страж дура кус
азбука алчность вытекание жизнеописание прибаутка простофиля толстосум рублёвка
щелкопёр плакса верхотура барышня зэк мание храм урок наука брус ухажёр оболтус
""".split())
# Well-known borrowed stems with no marker of their own; they begin the word.
FOREIGN_STEMS = """
спорт банк парк класс школ клуб билет журнал газет театр музык машин бюро
офис пакет балет бетон вагон сезон кабинет институт инженер студент депутат
солдат офицер генерал адмирал капитан майор сержант флот танк ракет бомб
пистолет бензин нефт газ гараж лифт кафе ресторан бар меню суп салат сосиск
шоколад конфет торт чай кофе лимон апельсин банан томат помидор картоф
картошк капуст свекл тюльпан роз лили кран шкаф диван табурет матрас штор
карандаш тетрад пенал портфел альбом бумаг карт тарелк стакан кастрюл минут
секунд литр грамм процент программ проблем систем тема план плакат паспорт
порт почта документ проект объект субъект шахмат шахт штаб штраф штык штамп
штат шланг шрифт шпион шпаг шпиц шлем шлагбаум шарф шарнир шин шифер шкал
лампа сахар изюм арбуз утюг сундук башмак кирпич ковёр ковер
кабан кафтан халат колпак чулан базар барыш деньг товар таможн ярлык
лошад жемчуг изумруд алмаз кинжал сабл кабал атаман есаул хан бирюз
религ христ церк икон ангел демон монах монастыр епископ патриарх
евангел библи псалом лампад идол
поэт роман новелл сюжет фабул драм комед трагед сцен актёр актер режиссёр
режиссер артист публик критик цирк клоун гимнаст атлет чемпион рекорд
матч гол тренер финиш старт раунд ринг
компьютер телевизор радио кино фильм видео фото диск файл сайт блог чат
принтер сканер модем монитор клавиатур
доллар евро
курс лекц семинар экзамен диплом доцент профессор академ декан
ректор директор менеджер бизнес маркетинг
шедевр командир команд марк манер сорт комик инвентар тип термин трек
процесс кокард стил мечет персон деспот капитал шабаш диспут маневр манёвр
инвалид плеяд кумир перспектив герб вензел резон пара мина рынок протокол
продукт метод период момент пункт фронт шанс риск факт стиль ритм
тон туз флаг фляг кастет кадет кадр кабель корпус мотор доктор сектор коридор
сенатор сюртук жакет пиджак галстук гамак гамаш кекс кекс торт пудинг
бокал графин кувшин кружк фарфор фаянс хрусталь кристалл мрамор гранит
цемент кирпич асфальт бетон норм режим дезертир титул символ бонн кагал капкан
тавро рутин секта индивид тамга доза грот хаос парол бригад кризис жанр патрон
ветеран орден галоп девиз канал псевдоним гонор монарх банд содом букет район
доктрин стимул каст гарнитур пагод манеж юмор цех сигнал варвар престиж оратор
масс делегат орган дебат ода реестр синагог математ карамбол мебел таблиц кирка
галун лагер батрак маклак палат штук орда бурлак шрам ниша кавардак рычаг ералаш
балка мусор каталог казна номер купон мотив шельм мачт
""".split()
# Words left out of both sets.
UNWANTED = re.compile(r"(хуй|хуе|хуё|пизд|бля|ебл|ебан|ёб|жоп|говн|дерьм|засран|"
                      r"ссан|мудак|мудил|пидор|педик|сучк|сучар|шлюх|блуд|гандон|"
                      r"срань|срач|пердун|перд)")


def foreign_marker(word):
    """The marker of borrowing found in the word, or None."""
    if word in NATIVE_WORDS:
        return None
    for p in FOREIGN_PATTERNS:
        if re.search(p, word):
            return p
    stem = NATIVE_PREFIX.sub("", word) if len(word) > 5 else word
    for p in STEM_PATTERNS:
        if re.search(p, stem):
            return p
    for root in FOREIGN_STEMS:
        # A short stem is taken only as the whole word ("бар", not "баран").
        if word == root or (len(root) > 3 and word.startswith(root)):
            return root
    return None


def read_nouns(dic_path):
    nouns = set()
    with open(dic_path, encoding="utf-8") as f:
        next(f)
        for line in f:
            line = line.strip()
            if "/" not in line:
                continue
            word, flags = line.split("/", 1)
            if set(flags) <= NOUN_FLAGS and re.fullmatch("[а-яё]{3,20}", word):
                nouns.add(word)
    # The dictionary spells some words both with ё and with е: keep the ё.
    return {w for w in nouns if "е" not in w or w == w.replace("е", "ё")
            or not any(v in nouns for v in _yo_spellings(w))}


def _yo_spellings(word):
    for i, ch in enumerate(word):
        if ch == "е":
            yield word[:i] + "ё" + word[i + 1:]


def read_use(dat_path):
    """How often each word occurs in the thesaurus (ё read as е)."""
    use = collections.Counter()
    with open(dat_path, encoding="utf-8") as f:
        next(f)
        for line in f:
            parts = line.rstrip("\n").split("|")
            if parts[0].startswith("("):
                words = parts[1:]
            else:
                words = parts[:1]
            for w in words:
                use[w.strip().lower().replace("ё", "е")] += 1
    return use


def pick(words, use):
    """The 12 most common words of every key pair, most common first."""
    by_pair = collections.defaultdict(list)
    for w in words:
        by_pair[molk_keys.signs(w, 1)].append(w)
    groups = {}
    for pair in molk_keys.KEY_PAIRS:
        cand = sorted(by_pair[pair], key=lambda w: (-use[w.replace("ё", "е")], len(w), w))
        if len(cand) < PER_PAIR:
            raise SystemExit("key pair %s has only %d words" % (pair, len(cand)))
        groups[pair] = cand[:PER_PAIR]
    return groups


def main():
    dic, dat, out = sys.argv[1:4]
    nouns = {w for w in read_nouns(dic) if not UNWANTED.search(w)}
    use = read_use(dat)
    foreign = {w for w in nouns if foreign_marker(w)}
    clean = nouns - foreign
    print("nouns %d: clean %d, foreign %d" % (len(nouns), len(clean), len(foreign)))
    for name, words in (("clean-russian-nouns", clean), ("foreign-russian-nouns", foreign)):
        groups = pick(words, use)
        recs = {p: [molk_keys.key_record(w, 1) for w in ws] for p, ws in groups.items()}
        used = sum(1 for ws in groups.values() for w in ws if use[w.replace("ё", "е")] > 0)
        print("%s: %d words, %d of them in the thesaurus" % (name, 81 * PER_PAIR, used))
        with open("%s/%s.txt" % (out, name), "w", encoding="utf-8") as f:
            f.write(molk_keys.words_only_text(recs))


if __name__ == "__main__":
    main()
