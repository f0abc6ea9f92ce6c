#include "catalogue/gzip_room.h"

#include <algorithm>

namespace mpcorb {
namespace {

// Below this much output the rate so far says little of the rest: a few
// kilobytes of another kind of text (a note before the catalogue) may have
// shrunk far less. Text under gzip shrinks to a third or a quarter, so the rate
// is then taken as at least 4.
constexpr double kRateSample = 1 << 20;
constexpr double kLeastTextRate = 4.0;

std::size_t Bytes(double bytes) noexcept {
  return static_cast<std::size_t>(std::min(bytes, 0x1p62));
}

}  // namespace

std::size_t FirstRoom(std::size_t trailerSize, std::size_t inSize) noexcept {
  const double in = static_cast<double>(inSize);
  const double guess = trailerSize > 0 ? static_cast<double>(trailerSize) : kLeastTextRate * in;
  return Bytes(std::min(guess, kMostDeflateRate * in));
}

std::size_t RoomAfter(const Shortfall& shortfall) noexcept {
  const double out = static_cast<double>(shortfall.out);
  const double capacity = static_cast<double>(shortfall.capacity);
  const double rest = static_cast<double>(shortfall.inSize - shortfall.in);
  const double most = out + kMostDeflateRate * rest;
  double wanted;
  if (shortfall.in == 0) {
    // The trailer tells the size of the last member only: for the first of several
    // it tells nothing, so the room doubles.
    wanted = 2.0 * capacity;
  } else if (!shortfall.again && !shortfall.laterRanOut &&
             out + static_cast<double>(shortfall.trailerSize) > capacity) {
    // The rest is most often the last member alone (two files joined with cat),
    // and its trailer tells its size: exactly the room it needs. Where a later
    // member ran out before, the rest was more than the last member (a file that
    // bgzip wrote, of many members alike), and the trailer tells little.
    wanted = out + static_cast<double>(shortfall.trailerSize);
  } else {
    // The rest at the rate so far, an eighth more: members alike need no more room.
    const double measured = out / static_cast<double>(shortfall.in);
    const double rate = out < kRateSample ? std::max(measured, kLeastTextRate) : measured;
    wanted = out + rate * rest * 1.125;
  }
  // The rate so far does not change while the same member is tried again: a member
  // that runs out again gets twice the room, so that the work done stays within a
  // few times the output, however large that member is.
  if (shortfall.again) wanted = std::max(wanted, 2.0 * capacity);
  // Each growth moves what the room holds: growing by a factor keeps the bytes
  // moved, summed over every growth, within twice the output, where a fixed step
  // would move them once for each step.
  wanted = std::max(wanted, kLeastGrowth * capacity);
  return Bytes(std::min(wanted, most));
}

}  // namespace mpcorb
