#pragma once

#include <cstddef>

// How much room the output of a gzip stream is given. libdeflate decompresses a
// member whole into the room it is given, or fails and starts it again in a larger
// one; so the room is guessed from what the stream tells, and where the guess was
// short it grows by a factor of what it holds, never by a fixed step, so that the
// work and the bytes moved to larger rooms stay a few times the output however
// many members there are.
namespace mpcorb {

// No deflate stream decompresses to more than 1032 times its size: a match of 258
// bytes takes at least two bits.
inline constexpr std::size_t kMostDeflateRate = 1032;

// The least factor by which a room that ran out grows.
inline constexpr double kLeastGrowth = 1.5;

// The room for the first member of a stream of `inSize` bytes whose last four
// bytes give `trailerSize`: the last member's size modulo 2^32, exact for the usual
// file of one member under 4 GiB. Where it tells nothing (an empty last member, or
// zero bytes after it) the room of a text that shrank to a quarter.
std::size_t FirstRoom(std::size_t trailerSize, std::size_t inSize) noexcept;

// Where a stream's output stands when a member ran out of room.
struct Shortfall {
  std::size_t out;          // bytes decompressed before this member
  std::size_t in;           // input bytes they came from
  std::size_t inSize;       // input bytes in all
  std::size_t capacity;     // the room the member ran out of
  std::size_t trailerSize;  // as for FirstRoom
  bool again;               // this member ran out of room before
  bool laterRanOut;         // a member after the first ran out of room before this one
};

// The room to decompress the member again in: never more than the rest of the
// input can produce; otherwise at least kLeastGrowth times the room, and twice
// it where the member ran out before.
// No more than `capacity` where the stream cannot be valid: even the format's
// limit gives it no more room.
std::size_t RoomAfter(const Shortfall& shortfall) noexcept;

}  // namespace mpcorb
