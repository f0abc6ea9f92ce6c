#include "bench/sample_catalogue.h"

#include "bench/catalogue_generator.h"

namespace mpcorb::bench {

SampleCatalogue::SampleCatalogue(std::uint64_t records) {
  GenerateCatalogue(ShapeFor(records), kDefaultSeed,
                    [this](std::string_view bytes) { text_.append(bytes); });
  std::vector<std::string_view> loaded;
  bool inHeader = true;
  bool numbered = true;
  std::string_view rest = text_;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (inHeader && !line.starts_with("00001")) continue;
    inHeader = false;
    loaded.push_back(line);
    if (line.empty()) {
      numbered = false;
      continue;
    }
    objectLines_.push_back(line);
    (numbered ? numberedLines_ : unnumbered_).push_back(line);
  }
  records_ = RecordList::FromLines(loaded);
}

const SampleCatalogue& Sample() {
  static const SampleCatalogue sample(20'000);
  return sample;
}

}  // namespace mpcorb::bench
