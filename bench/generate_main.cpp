// mpcorb-generate: writes a realistic catalogue in the MPCORB layout, for the
// benchmarks and for trying the viewer on a full-size file.
//
//   mpcorb-generate [--gzip] [--member-lines N] [--seed N] RECORDS OUT
//
// RECORDS object lines (1460000 is the size of the real catalogue, about
// 300 MB); OUT is a file or - for standard output. With --gzip the output is
// one gzip member at level 6; with --member-lines as well, one member for each N
// lines, as bgzip writes a file of many members.
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/catalogue_generator.h"
#include "bench/gzip_writer.h"

namespace {

constexpr std::string_view kUsage =
    "usage: mpcorb-generate [--gzip] [--member-lines N] [--seed N] RECORDS OUT\n";

std::optional<std::uint64_t> ReadCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

struct Options {
  bool gzip = false;
  std::uint64_t memberLines = 0;  // none: one member
  std::uint64_t seed = mpcorb::bench::kDefaultSeed;
  std::uint64_t records = 0;
  std::string out;
};

std::optional<Options> ReadOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--gzip") {
      options.gzip = true;
    } else if (arguments[i] == "--member-lines" && i + 1 < arguments.size()) {
      const auto lines = ReadCount(arguments[++i]);
      if (!lines || *lines == 0) return std::nullopt;
      options.memberLines = *lines;
    } else if (arguments[i] == "--seed" && i + 1 < arguments.size()) {
      const auto seed = ReadCount(arguments[++i]);
      if (!seed) return std::nullopt;
      options.seed = *seed;
    } else {
      positional.push_back(arguments[i]);
    }
  }
  if (positional.size() != 2) return std::nullopt;
  const auto records = ReadCount(positional[0]);
  if (!records) return std::nullopt;
  options.records = *records;
  options.out = std::string(positional[1]);
  return options;
}

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

void Generate(const Options& options, std::FILE* file) {
  const mpcorb::bench::CatalogueShape shape = mpcorb::bench::ShapeFor(options.records);
  if (options.gzip) {
    mpcorb::bench::GzipWriter gzip(file);
    std::uint64_t linesInMember = 0;
    mpcorb::bench::GenerateCatalogue(shape, options.seed, [&](std::string_view bytes) {
      // A member ends after its last line's line break.
      for (std::size_t at = 0; options.memberLines > 0 && at < bytes.size();) {
        const std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string_view::npos) break;
        at = lineEnd + 1;
        if (++linesInMember < options.memberLines) continue;
        gzip.Write(bytes.substr(0, at));
        gzip.Finish();
        gzip.StartMember();
        bytes.remove_prefix(at);
        at = 0;
        linesInMember = 0;
      }
      gzip.Write(bytes);
    });
    gzip.Finish();
  } else {
    mpcorb::bench::GenerateCatalogue(shape, options.seed, [&](std::string_view bytes) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        throw std::runtime_error("cannot write the output file");
      }
    });
  }
  if (std::fflush(file) != 0) throw std::runtime_error("cannot write the output file");
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options =
      ReadOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const bool toStandardOutput = options->out == "-";
  bool created = false;
  try {
    if (toStandardOutput) {
      Generate(*options, stdout);
      return 0;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(options->out.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot create " + options->out);
    created = true;
    Generate(*options, file.get());
  } catch (const std::exception& failure) {
    // A half-written catalogue would be mistaken for a whole one.
    if (created) std::remove(options->out.c_str());
    std::cerr << "mpcorb-generate: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
