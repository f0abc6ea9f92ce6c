#include "tools/probe_select.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogue/failure_report.h"
#include "decoding/number_text.h"
#include "selection/cell_text.h"
#include "selection/conditions.h"
#include "selection/element_fields.h"
#include "selection/object_list.h"
#include "tools/probe_escape.h"
#include "tools/probe_load.h"
#include "tools/probe_locale.h"
#include "tools/probe_platform.h"

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage =
    "usage: catalogue-probe select [--time] [--sort [-]FIELD] [--first N] [--columns F,F,...] "
    "FILE [CONDITION...]\n";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct SelectOptions {
  bool timed = false;
  SortOrder order;
  std::optional<std::size_t> first;
  std::vector<const ObjectField*> columns;
  std::string_view file;
  std::vector<std::string> conditions;
};

int Refuse(const std::string& message) {
  std::cerr << message << '\n';
  return 2;
}

std::optional<std::size_t> ReadCount(std::string_view text) {
  std::size_t value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// The options, or the message that names what could not be read.
Reading<SelectOptions> ReadOptions(std::span<const std::string_view> arguments) {
  SelectOptions options;
  const FieldRegistry& fields = ElementFields();
  std::size_t at = 0;
  const auto fail = [](std::string message) {
    return Reading<SelectOptions>{std::nullopt, std::move(message)};
  };
  for (; at < arguments.size() && arguments[at].starts_with("--"); ++at) {
    const std::string_view option = arguments[at];
    if (option == "--time") {
      options.timed = true;
      continue;
    }
    if (at + 1 == arguments.size()) return fail(std::string(option) + " needs a value");
    const std::string_view value = arguments[++at];
    if (option == "--sort") {
      Reading<SortOrder> order = ReadSortOrder(value, fields);
      if (!order.value) return fail(std::move(order.error));
      options.order = *order.value;
    } else if (option == "--first") {
      options.first = ReadCount(value);
      if (!options.first) return fail("'" + std::string(value) + "' is not a count");
    } else if (option == "--columns") {
      for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view name = value.substr(start, comma - start);
        const ObjectField* const field = fields.Find(name);
        if (field == nullptr) return fail("unknown field '" + std::string(name) + "'");
        options.columns.push_back(field);
        start = comma + 1;
      }
    } else {
      return fail("unknown option " + std::string(option));
    }
  }
  if (at == arguments.size()) return fail(std::string(kUsage.substr(0, kUsage.size() - 1)));
  options.file = arguments[at++];
  for (; at < arguments.size(); ++at) options.conditions.emplace_back(arguments[at]);
  return {std::move(options), {}};
}

}  // namespace

int RunSelect(std::span<const std::string_view> arguments) {
  Reading<SelectOptions> read = ReadOptions(arguments);
  if (!read.value) return Refuse(read.error);
  const SelectOptions& options = *read.value;
  const Reading<std::vector<Condition>> conditions =
      ReadConditions(options.conditions, ElementFields());
  if (!conditions.value) return Refuse(conditions.error);

  const Clock::time_point loadStart = Clock::now();
  std::optional<RecordList> loaded = LoadOrSay(ArgumentPath(options.file));
  if (!loaded) return std::cout ? 0 : 1;
  const RecordList records = std::move(*loaded);
  const double loadSeconds = SecondsSince(loadStart);

  const ProbeLocale locale = UserLocale();
  CatalogueColumns columns(records);
  const std::vector<const ObjectField*>& shown = options.columns;
  const std::vector<Condition>& wanted = *conditions.value;
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  double selectSeconds = 0;
  double againSeconds = 0;
  try {
    const Clock::time_point selectStart = Clock::now();
    SelectObjects(columns, wanted, options.order, locale.namesEqual, workspace, rows);
    selectSeconds = SecondsSince(selectStart);
    if (options.timed) {
      const Clock::time_point againStart = Clock::now();
      SelectObjects(columns, wanted, options.order, locale.namesEqual, workspace, rows);
      againSeconds = SecondsSince(againStart);
    }
  } catch (const std::exception& failure) {
    // Memory ran out for the columns or the sort.
    std::cout << "error\t" << Escape(FailureReportText(failure)) << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  if (options.timed) {
    std::fprintf(stderr, "load_s\t%.6f\nselect_s\t%.6f\nselect_again_s\t%.6f\ncolumns_bytes\t%zu\n",
                 loadSeconds, selectSeconds, againSeconds, columns.BytesHeld());
  }

  std::string out = "objects\t" + std::to_string(rows.size()) + '\n';
  const std::size_t count = std::min(rows.size(), options.first.value_or(rows.size()));
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t row = rows[i];
    const std::string_view line = records[row];
    out += std::to_string(row);
    out += '\t';
    out += Escape(TrimmedNumberColumns(line));
    // The values shown are read from the lines shown alone.
    for (const ObjectField* field : shown) {
      out += '\t';
      out += Escape(CellText(*field, line, FieldValue(*field, records, row)));
    }
    out += '\n';
    if (out.size() > (std::size_t{1} << 16)) {
      std::cout << out;
      out.clear();
    }
  }
  std::cout << out << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace mpcorb::probe
