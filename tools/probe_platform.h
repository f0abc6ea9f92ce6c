#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mpcorb::probe {

// The probe's arguments after the program's name, each as the bytes it was given
// (on Windows: from the wide command line, in UTF-8). Also sets the standard
// streams to pass bytes unchanged: a line the probe writes ends in LF alone, and
// a CR read is kept. One source for each platform defines these.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The file an argument names, the very one the user gave.
std::filesystem::path ArgumentPath(std::string_view argument);

}  // namespace mpcorb::probe
