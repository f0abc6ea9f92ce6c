#pragma once

#include <filesystem>
#include <string>

namespace mpcorb {

// The text that names `path` in a message ("Cannot open file PATH"). On POSIX
// systems it is the path's bytes as the user gave them, whatever their encoding,
// so that the message names the very file that was tried; elsewhere its UTF-8 form.
std::string PathText(const std::filesystem::path& path);

}  // namespace mpcorb
