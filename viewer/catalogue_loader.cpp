// Placeholder until the loader lands: builds, loads nothing.
#include "viewer/catalogue_loader.h"

namespace mpcorb {
bool IsExistingFile(const std::string&) { return false; }
RecordList SplitLines(std::unique_ptr<char[]>, std::size_t) { return {}; }
void DropHeader(RecordList&) noexcept {}
RecordList LoadCatalogue(const std::string& path) { throw LoadError("Cannot open file " + path); }
}  // namespace mpcorb
