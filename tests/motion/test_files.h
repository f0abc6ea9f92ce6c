#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The files the motion layer's tests read: records of the real catalogue
// excerpts and tables of published or independently computed places.
namespace mpcorb::testing {

// The first line of `file` that starts with `packed`; empty where there is none
// (or no file).
inline std::string RecordOf(const std::filesystem::path& file, const std::string& packed) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(packed, 0) == 0) return line;
  }
  return {};
}

// The TAB-separated rows of a table, its comment lines ('#') left out.
inline std::vector<std::vector<std::string>> TableRows(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::vector<std::string>> rows;
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream stream(row);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace mpcorb::testing
