#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "catalogue/load_error.h"
#include "catalogue/memory_budget.h"
#include "decoding/record_list.h"

// Reading a catalogue file into a RecordList. No window is involved here: the
// Load command and the tools call the same routines.
namespace mpcorb {

class ReadOnlyFile;

// True when `path` names a regular file or a link to one. Folders, FIFOs,
// devices and sockets are not catalogue files: reading them may never end.
bool IsRegularFile(const std::filesystem::path& path);

// Cuts `text` (its first `size` bytes) into lines: a line ends at CR LF, at a
// lone CR and at LF (LF CR is two breaks); a break at the very end adds no empty
// line; the first NUL ends the text; a byte order mark at its very start is no
// part of the first line. The line starts are taken from `budget`
// (see LineSplitter) and stay counted there.
RecordList SplitLines(std::unique_ptr<char[]> text, std::size_t size, MemoryBudget& budget);

// Drops every line before the first one that begins with the five characters
// "00001"; where none does, every line before the first record line
// (IsRecordLine); all lines where there is neither.
void DropHeader(RecordList& records) noexcept;

// Reads the whole file at `path` (a gzip file decompressed, see ReadCatalogue),
// splits it and drops the header. Throws LoadError("Cannot open file PATH") where
// the file cannot be opened or is no regular file, LoadError("Cannot read file
// PATH") where it cannot be read to its end, and std::bad_alloc where memory runs
// out or the load would not fit in `budget`: the file's bytes, the decompressed
// text and the line starts are taken from it, each before it is allocated; what
// the lines returned hold stays counted there. PATH is PathText(path). Nothing
// half-loaded is ever returned.
RecordList LoadCatalogue(const std::filesystem::path& path, MemoryBudget& budget);

// The same for a file already opened: reads it to the size it had when it was
// opened. A file that begins with the gzip bytes 1F 8B is decompressed first (and
// the line rules then apply to what it holds); a damaged or cut stream throws
// LoadError("Cannot read file PATH: damaged compressed data").
RecordList ReadCatalogue(ReadOnlyFile file, MemoryBudget& budget);

// How many bytes a plain catalogue is read at a time; each piece is split while
// it is still in the processor's cache.
inline constexpr std::size_t kReadPieceSize = std::size_t{64} << 10;

}  // namespace mpcorb
