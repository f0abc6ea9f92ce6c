#include "tools/probe_load.h"

#include <exception>
#include <iostream>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "catalogue/memory_budget.h"
#include "tools/probe_escape.h"

namespace mpcorb::probe {

std::optional<RecordList> LoadOrSay(const std::filesystem::path& path) {
  if (!IsRegularFile(path)) {
    std::cout << "nothing\n" << std::flush;
    return std::nullopt;
  }
  try {
    MemoryBudget budget(AvailableMemory());
    return LoadCatalogue(path, budget);
  } catch (const std::exception& failure) {
    std::cout << "error\t" << Escape(FailureReportText(failure)) << '\n' << std::flush;
    return std::nullopt;
  }
}

}  // namespace mpcorb::probe
