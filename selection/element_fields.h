#pragma once

#include "selection/field.h"

// The fields of a record's own columns:
//   H, G, M (mean anomaly), peri, node, incl, e, n (daily motion), a   as the line holds them
//   q = a(1 - e), Q = a(1 + e) (only where e < 1), period = a^1.5 (years)
//   U (0-9; E, D, F and blanks have none), obs, opp, rms
//   epoch (its Julian date), lastobs (YYYYMMDD as a number)
//   type (orbit type), flag (the flags), numbered (yes/no), text (names)
// A list holds records alone: the lines whose number columns are not blank,
// which are those where `numbered` has a value.
namespace mpcorb {

const FieldRegistry& ElementFields();

// The name of the field that says whether a line is a record, and numbered.
inline constexpr std::string_view kNumberedField = "numbered";

}  // namespace mpcorb
