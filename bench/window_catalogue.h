#pragma once

// A window's timing programs load their catalogue as the window keeps it,
// before any timed step.
#include <cstdio>
#include <exception>

#include "catalogue/catalogue_loader.h"
#include "catalogue/memory_budget.h"
#include "main_window/main_window.h"

namespace mpcorb::bench {

// Loads `path` into `form`'s list within the memory the machine has; false,
// with `program`'s name and the failure on standard error, where it does not load.
inline bool LoadIntoWindow(TForm1& form, const char* path, const char* program) {
  try {
    MemoryBudget budget(AvailableMemory());
    form.SetRecords(LoadCatalogue(path, budget));
    return true;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s does not load: %s\n", program, path, failure.what());
    return false;
  }
}

}  // namespace mpcorb::bench
