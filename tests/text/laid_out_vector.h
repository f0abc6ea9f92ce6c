#pragma once

#include <cstddef>

// ReadLaidOutNumberIn16 as a build for x86-64-v3 compiles it, in a vector,
// for the layouts of the record's columns (5,2 9,3 9,1 11,2 11,3 5,5 3,3
// 4,1): whether `text` is laid out so, and its value, where the processor
// runs that build (RunsX86_64V3). Plain types only pass between that build
// and the rest of the tests.
namespace mpcorb {

bool ReadLaidOutInVector(std::size_t width, std::size_t point, const char* text,
                         double* value) noexcept;

}  // namespace mpcorb
