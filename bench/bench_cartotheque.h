// The large cartotheque of the '77' benchmarks: 80 lists of 300 records (24,000,
// the most a list holds), made of the records of the sample cartotheque the
// program writes, each with a note that brings its line to about 330 bytes.
#pragma once
#include <string>
#include <vector>

inline constexpr int kBenchLists = 80;
inline constexpr int kBenchRecords = 300;
inline constexpr size_t kBenchRecordBytes = 330;
// The cartotheque the program writes, beside the executable.
inline const std::string kBenchCartotheque = "molk-cartotheques/molk-examplary-cartotheque";

// The record lines of a cartotheque text, without their hyphen and line break.
inline std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, 2, "- ") == 0) out.push_back(text.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return out;
}

// The large cartotheque made of these records.
inline std::string big_cartotheque(const std::vector<std::string>& records) {
  const std::string notes[2] = {
      "; заметка о дате и имени, записанная для памяти / a note on the date and the name, kept in memory",
      "; ещё одна строка пояснений к записи картотеки / one more line of explanations to the record"};
  std::string text = "большая картотека / a big cartotheque\n\n";
  for (int l = 1; l <= kBenchLists; ++l) {
    text += "* перечень дат --- [список " + std::to_string(l) + " / list " + std::to_string(l) + "]:\n~ ~ ~ ~ ~ ~ ~ \n";
    for (int r = 0; r < kBenchRecords; ++r) {
      std::string line = "- " + records[static_cast<size_t>(l * kBenchRecords + r) % records.size()];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      line += " " + notes[r % 2];
      while (line.size() < kBenchRecordBytes) line += " ...";
      text += line + " \n";
    }
    text += "---- ---- ----\n:::: :::: ::::\n\n";
  }
  return text;
}
