#include "tools/probe_select.h"

#include <algorithm>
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
#include "motion/site_text.h"
#include "selection/cell_text.h"
#include "selection/conditions.h"
#include "selection/element_fields.h"
#include "selection/object_list.h"
#include "selection/sky_fields.h"
#include "tools/probe_escape.h"
#include "tools/probe_load.h"
#include "tools/probe_locale.h"
#include "tools/probe_platform.h"

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage =
    "usage: catalogue-probe select [--time] [--sort [-]FIELD] [--first N] [--columns F,F,...] "
    "[--at TIME] [--site LON,LAT,HEIGHT] [--two-body] FILE [CONDITION...]\n";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct SelectOptions {
  bool timed = false;
  std::string_view sort;  // empty: catalogue order
  std::optional<std::size_t> first;
  std::vector<std::string_view> columns;
  // The sky's fields: at this time (now unless told), from this site. Every
  // figure of a list is two-body; --two-body is taken for the conditions that
  // identify objects.
  UtcInstant time = UtcNow();
  std::optional<Site> site;
  bool twoBody = false;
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
    if (option == "--two-body") {
      options.twoBody = true;
      continue;
    }
    if (at + 1 == arguments.size()) return fail(std::string(option) + " needs a value");
    const std::string_view value = arguments[++at];
    if (option == "--sort") {
      options.sort = value;
    } else if (option == "--first") {
      options.first = ReadCount(value);
      if (!options.first) return fail("'" + std::string(value) + "' is not a count");
    } else if (option == "--columns") {
      for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        options.columns.push_back(value.substr(start, comma - start));
        start = comma + 1;
      }
    } else if (option == "--at") {
      const std::optional<UtcInstant> time = ReadUtcTime(value);
      if (!time) return fail("'" + std::string(value) + "' is not a time");
      options.time = *time;
    } else if (option == "--site") {
      SiteReading reading = ReadSite(value);
      if (!reading.site) return fail(std::move(reading.reason));
      options.site = reading.site;
    } else {
      return fail("unknown option " + std::string(option));
    }
  }
  if (at == arguments.size()) return fail(std::string(kUsage.substr(0, kUsage.size() - 1)));
  options.file = arguments[at++];
  for (; at < arguments.size(); ++at) options.conditions.emplace_back(arguments[at]);
  return {std::move(options), {}};
}

// What the list asks for, read against `fields`.
struct ListRequest {
  std::vector<Condition> conditions;
  SortOrder order;
  std::vector<const ObjectField*> columns;
  bool usesSky = false;
};
Reading<ListRequest> ReadRequest(const SelectOptions& options, const FieldRegistry& fields) {
  ListRequest request;
  // dark:ALT stands for a range of maxalt, and shows best and maxalt.
  std::vector<std::string> texts;
  bool dark = false;
  for (const std::string& text : options.conditions) {
    Reading<std::string> range = DarkAsRange(text);
    if (!range.error.empty()) return {std::nullopt, std::move(range.error)};
    dark |= range.value.has_value();
    if (Reading<NearCondition> near = ReadNear(text); near.value) range.value = near.value->range;
    texts.push_back(range.value.value_or(text));
  }
  if (dark && !options.site) return {std::nullopt, "dark:ALT needs --site"};
  Reading<std::vector<Condition>> conditions = ReadConditions(texts, fields);
  if (!conditions.value) return {std::nullopt, std::move(conditions.error)};
  request.conditions = std::move(*conditions.value);
  if (!options.sort.empty()) {
    Reading<SortOrder> order = ReadSortOrder(options.sort, fields);
    if (!order.value) return {std::nullopt, std::move(order.error)};
    request.order = *order.value;
  }
  for (const std::string_view name : options.columns) {
    const ObjectField* const field = fields.Find(name);
    if (field == nullptr) return {std::nullopt, "unknown field '" + std::string(name) + "'"};
    request.columns.push_back(field);
  }
  for (const char* name : {"best", "maxalt"}) {
    const ObjectField* const field = fields.Find(name);
    if (dark && std::find(request.columns.begin(), request.columns.end(), field) ==
                    request.columns.end())
      request.columns.push_back(field);
  }
  const auto sky = [](const ObjectField* field) { return field != nullptr && IsSkyField(*field); };
  request.usesSky = sky(request.order.field) ||
                    std::any_of(request.columns.begin(), request.columns.end(), sky) ||
                    std::any_of(request.conditions.begin(), request.conditions.end(),
                                [&](const Condition& c) { return sky(c.field); });
  return {std::move(request), {}};
}

}  // namespace

int RunSelect(std::span<const std::string_view> arguments) {
  Reading<SelectOptions> read = ReadOptions(arguments);
  if (!read.value) return Refuse(read.error);
  const SelectOptions& options = *read.value;
  // The sky's arrays read the lines loaded below; its fields are known before.
  RecordList records;
  CatalogueSky sky(records);
  // near:RA,DEC,RADIUS names the place its field measures from: one a list.
  std::optional<NearPlace> near;
  for (const std::string& text : options.conditions) {
    const Reading<NearCondition> read = ReadNear(text);
    if (!read.error.empty()) return Refuse(read.error);
    if (!read.value) continue;
    if (near) return Refuse("one near:RA,DEC,RADIUS a list");
    near = read.value->place;
  }
  const FieldsWithSky fields =
      FieldsAt(sky, options.time, options.site, near,
               options.twoBody ? MotionModel::kTwoBody : MotionModel::kWithPlanets);
  const Reading<ListRequest> request = ReadRequest(options, fields.fields);
  if (!request.value) return Refuse(request.error);
  // A time outside the sweep's years is refused once, for the whole list.
  if (request.value->usesSky && !fields.reason.empty()) return Refuse(fields.reason);

  const Clock::time_point loadStart = Clock::now();
  std::optional<RecordList> loaded = LoadOrSay(ArgumentPath(options.file));
  if (!loaded) return std::cout ? 0 : 1;
  records = std::move(*loaded);
  const double loadSeconds = SecondsSince(loadStart);

  const ProbeLocale locale = UserLocale();
  CatalogueColumns columns(records);
  const std::vector<const ObjectField*>& shown = request.value->columns;
  const std::vector<Condition>& wanted = request.value->conditions;
  const SortOrder& order = request.value->order;
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  double selectSeconds = 0;
  double againSeconds = 0;
  try {
    const Clock::time_point selectStart = Clock::now();
    // The sky's arrays are read here, where running out of memory can be
    // told, rather than in a column's fill, which must not throw.
    if (request.value->usesSky) sky.Elements();
    SelectObjects(columns, wanted, order, locale.namesEqual, workspace, rows);
    selectSeconds = SecondsSince(selectStart);
    if (options.timed) {
      const Clock::time_point againStart = Clock::now();
      SelectObjects(columns, wanted, order, locale.namesEqual, workspace, rows);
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
