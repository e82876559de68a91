/*
 * Defines the four calendar records, the two month tables they share, their leap-year rules and
 * the two lookups over them. Each calendar_record pairs its Russian and English texts with a
 * pointer to its leap rule and a pointer to its month table. days_in_month joins the two, adding
 * the rule's leap day to the record's leap month. calendar_by_flag maps a configuration flag to a
 * record. Each month table keeps an empty row 0, so a month number indexes its own row directly.
 */
#include "numerology/calendar.h"

// Twelve rows after the empty row 0, shared by the Julian, Gregorian and Milutinian records.
// February's 28 days grow to 29 only through days_in_month in a leap year.
const month_record common_months[kCommonMonths + 1] = {
    {"", "", 0},
    {"Январь", "January", 31},
    {"Февраль", "February", 28},
    {"Март", "March", 31},
    {"Апрель", "April", 30},
    {"Май", "May", 31},
    {"Июнь", "June", 30},
    {"Июль", "July", 31},
    {"Август", "August", 31},
    {"Сентябрь", "September", 30},
    {"Октябрь", "October", 31},
    {"Ноябрь", "November", 30},
    {"Декабрь", "December", 31},
};

// Thirteen months: twelve of 30 days and an epagomenal month of 5, which becomes 6 in a Coptic
// leap year because this is the Coptic record's leap month.
const month_record coptic_months[kCopticMonths + 1] = {
    {"", "", 0},
    {"Суут", "Thout", 30},
    {"Паопэ", "Paopi", 30},
    {"Хафор", "Hathor", 30},
    {"Койак", "Koiak", 30},
    {"Тови", "Tobi", 30},
    {"Мещир", "Meshir", 30},
    {"Пармхоф", "Paremhat", 30},
    {"Фармути", "Parmouti", 30},
    {"Пащонс", "Pashons", 30},
    {"Паони", "Paoni", 30},
    {"Эфиф", "Epip", 30},
    {"Месури", "Mesori", 30},
    {"Эпагоменэй", "Epagomenei", 5},
};

// Negative years work too, since a multiple of 4 leaves remainder 0 under C++ truncation, so -4
// leaps.
int is_year_leap__julian_calendar(int64_t year) { return year % 4 == 0; }

int is_year_leap__gregorian_calendar(int64_t year) {
  // Century years leap only when divisible by 400: 1900 is common and 2000 leaps.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int is_year_leap__militinian_calendar(int64_t year) {
  // Century years leap only when their remainder by 900 is 200 or 600. Example: 2000 % 900 is 200,
  // so it leaps; 2100 % 900 is 300, so it is common.
  return year % 4 == 0 && (year % 100 != 0 || year % 900 == 200 || year % 900 == 600);
}

// The sixth epagomenal day falls in the year before a Julian leap year. The
// remainder is taken as a mathematician does, so year -1 leaps as year 3.
int is_year_leap__coptic_calendar(int64_t year) { return (year % 4 + 4) % 4 == 3; }

// The numbers after the rule are months_per_year, days_per_year, drift_seconds and leap_month, in
// the header's field order. Here 660 drift seconds are the eleven minutes of the nuance text, and
// leap month 2 is February.
const calendar_record julian_calendar = {
    "Юлианский Календарь",
    "Julian Calendar",
    "кто: Гай Юлий Цезарь (100 - 44 до РХ), по расчётам астронома Созигена Александрийского",
    "who: Gaius Julius Caesar (100 - 44 BC), on the reckoning of the astronomer Sosigenes of Alexandria",
    "когда: 01.01.45 до РХ по ГК",
    "when: 01.01.45 BC by GC",
    "високосен всякий год, делящийся на 4; в високосном году у февраля 29 дней",
    "every year divisible by 4 is a leap year; in a leap year February has 29 days",
    "год длиннее солнечного примерно на 11 минут: календарь отстаёт от неба на сутки "
    "примерно за 128 лет",
    "the year is about 11 minutes longer than the solar year: the calendar falls behind the sky "
    "by a day in about 128 years",
    is_year_leap__julian_calendar,
    12,
    365,
    660,
    2,
    common_months,
};

// Same month table and leap month as the Julian record; only the rule, the texts and the drift
// differ.
const calendar_record gregorian_calendar = {
    "Григорианский Календарь",
    "Gregorian Calendar",
    "кто: папа Григорий XIII (1502 - 1585), по расчётам Алоизия Лилия и Христофора Клавия",
    "who: Pope Gregory XIII (1502 - 1585), on the reckoning of Aloysius Lilius and Christopher Clavius",
    "когда: октябрь.1582 от РХ по ГК",
    "when: october.1582 AC by GC",
    "високосен год, делящийся на 4, кроме вековых лет, не делящихся на 400; в високосном году у "
    "февраля 29 дней",
    "a year divisible by 4 is a leap year, except century years not divisible by 400; in a leap "
    "year February has 29 days",
    "год длиннее солнечного примерно на 27 секунд: календарь отстаёт от неба на сутки "
    "примерно за 3200 лет",
    "the year is about 27 seconds longer than the solar year: the calendar falls behind the sky "
    "by a day in about 3,200 years",
    is_year_leap__gregorian_calendar,
    12,
    365,
    27,
    2,
    common_months,
};

const calendar_record milutinian_calendar = {
    "Милутинский Календарь",
    "Milutinian Calendar",
    "кто: Милутин Миланкович (1879 - 1958), принят Всеправославным конгрессом в Константинополе",
    "who: Milutin Milankovic (1879 - 1958), adopted by the Pan-Orthodox Congress in Constantinople",
    "когда: 1923 от РХ по ГК",
    "when: 1923 AC by GC",
    "високосен год, делящийся на 4, кроме вековых лет, чей остаток от деления на 900 не равен "
    "200 или 600; в високосном году у февраля 29 дней",
    "a year divisible by 4 is a leap year, except century years whose remainder by 900 is not 200 "
    "or 600; in a leap year February has 29 days",
    "год длиннее солнечного примерно на 2 секунды: календарь отстаёт от неба на сутки "
    "примерно за 40000 лет",
    "the year is about 2 seconds longer than the solar year: the calendar falls behind the sky by "
    "a day in about 40,000 years",
    is_year_leap__militinian_calendar,
    12,
    365,
    2,
    2,
    common_months,
};

// Leap month 13 sends the leap day to the epagomenal month, and the 13 months read the 14-row
// coptic_months table.
const calendar_record coptic_calendar = {
    "Коптский Календарь",
    "Coptic Calendar",
    "кто: Александрийская церковь, по эре мучеников от воцарения Диоклетиана (244 - 311)",
    "who: the Church of Alexandria, by the era of the martyrs from the accession of Diocletian "
    "(244 - 311)",
    "когда: 29.08.284 от РХ по ГК",
    "when: 29.08.284 AD by GC",
    "12 месяцев по 30 дней и 13-ый месяц в 5 дней; високосен год, дающий 3 в остатке от деления "
    "на 4 (год перед юлианским високосным), и тогда у 13-го месяца 6 дней",
    "12 months of 30 days and a 13th month of 5 days; a year whose remainder by 4 is 3 (the year "
    "before a Julian leap year) is a leap year, and then the 13th month has 6 days",
    "год длиннее солнечного примерно на 11 минут, как юлианский: календарь отстаёт от неба на "
    "сутки примерно за 128 лет",
    "the year is about 11 minutes longer than the solar year, as the Julian one: the calendar falls "
    "behind the sky by a day in about 128 years",
    is_year_leap__coptic_calendar,
    13,
    365,
    660,
    13,
    coptic_months,
};

const calendar_record* calendar_by_flag(int flag) {
  // Flag 2 and every unknown flag fall to the default, so a record is always returned and never
  // null.
  switch (flag) {
    case 1: return &julian_calendar;
    case 3: return &milutinian_calendar;
    case 4: return &coptic_calendar;
    default: return &gregorian_calendar;
  }
}

int days_in_month(const calendar_record& cal, int64_t month, int64_t year) {
  // Month 0 would reach the empty row 0 and a month past months_per_year would read past the
  // table, so both return 0 days.
  if (month < 1 || month > cal.months_per_year) return 0;
  int days = cal.months[month].days;
  // The rule's 0 or 1 is added as is. Example: February of Gregorian 1900 gives 28 + 0, and of
  // Julian 1900 gives 28 + 1.
  if (month == cal.leap_month) days += cal.is_year_leap(year);
  return days;
}
