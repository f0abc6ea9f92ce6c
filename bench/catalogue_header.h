#pragma once

#include <string_view>

namespace mpcorb::bench {

// The text before the first record of a generated catalogue, line breaks
// included: shaped like the header the MPC ships (a title, a few paragraphs, a
// legend of the columns and a rule), in words of our own, so that a loader meets
// the same number and kind of lines before "00001". No line of it begins with
// "00001".
std::string_view CatalogueHeader();

}  // namespace mpcorb::bench
