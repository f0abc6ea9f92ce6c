#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// `catalogue-probe select [--time] [--sort [-]FIELD] [--first N]
// [--columns F,F,...] [--at TIME] [--site LON,LAT,HEIGHT] [--two-body] FILE
// [CONDITION...]`: loads FILE as the Load command
// does and lists the records that meet every CONDITION (one an argument, in
// the Objects window's syntax), as that window lists them: `objects<TAB>N`,
// then `INDEX<TAB>PACKED` and each column's value for each record in the
// order chosen (the first N of them with --first). --time writes load_s,
// select_s (the conditions and the sort, the columns read afresh),
// select_again_s (the same once they are read) and columns_bytes (what the
// columns hold) on standard error. The sky's fields (V, ra, dec, ...: see
// selection/sky_fields.h) are those at TIME (now unless told), from the site
// where one is given, printed as `position` prints them; a TIME outside
// 1900-2100 is refused once where a sky field is asked for. A time, site,
// condition, field or option that cannot be
// read: one line on standard error that names it, exit code 2, nothing on
// standard output. `arguments` are those after the verb; returns the exit code.
int RunSelect(std::span<const std::string_view> arguments);

}  // namespace mpcorb::probe
