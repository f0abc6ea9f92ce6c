#include "catalogue/failure_report.h"

#include <new>

namespace mpcorb {

std::string FailureReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string FailureReportText(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return FailureReportText("Out of memory");
  return FailureReportText(failure.what());
}

}  // namespace mpcorb
