// Built for x86-64-v3, where ReadLaidOutNumberIn16 reads in a vector.
#include "laid_out_vector.h"

#include "text/fixed_number.h"

#if !MPCORB_LAID_OUT_IN_VECTORS
#error "this file is built for a processor with SSE4.1"
#endif

namespace mpcorb {
namespace {

template <std::size_t kWidth, std::size_t kPoint>
bool Read(const char* text, double* value) noexcept {
  const std::optional<double> read = ReadLaidOutNumberIn16<kWidth, kPoint>(text);
  if (read) *value = *read;
  return read.has_value();
}

}  // namespace

bool ReadLaidOutInVector(std::size_t width, std::size_t point, const char* text,
                         double* value) noexcept {
  switch (width * 100 + point) {
    case 502:
      return Read<5, 2>(text, value);
    case 903:
      return Read<9, 3>(text, value);
    case 901:
      return Read<9, 1>(text, value);
    case 1102:
      return Read<11, 2>(text, value);
    case 1103:
      return Read<11, 3>(text, value);
    case 505:
      return Read<5, 5>(text, value);
    case 303:
      return Read<3, 3>(text, value);
    case 401:
      return Read<4, 1>(text, value);
    default:
      return false;
  }
}

}  // namespace mpcorb
