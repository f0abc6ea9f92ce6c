#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The columns of a catalogue line beyond the twelve values the window shows
// first, read and explained as the MPC's "Export Format for Minor-Planet
// Orbits" describes them:
//   https://minorplanetcenter.net/iau/info/MPOrbitFormat.html
//   https://docs.minorplanetcenter.net/mpc-ops-docs/orbits/minor-planet-orbit-format/
namespace mpcorb {

// The texts of one record's further columns. Any of them may be empty; the
// default-constructed RecordDetails is the empty one.
struct RecordDetails {
  std::string designation;   // the readable designation, as the MPC writes it
  std::string packed;        // the number or designation, packed
  std::string u;             // the uncertainty parameter
  std::string reference;
  std::string observations;  // how many
  std::string oppositions;   // how many
  std::string arc;           // years observed ("1893-2019") or days ("15 days")
  std::string rms;           // residual, in arc seconds
  std::string perturbers;    // coarse and precise indicator ("M-v 38h")
  std::string computer;
  std::string orbitType;
  std::string flags;
  std::string lastObs;       // YYYY-MM-DD, or YYYY-MM or YYYY where the MPC knows no more
  std::string perihelion;    // AU
  std::string aphelion;      // AU
  std::string period;        // "4.60 y (1681.1 d)"
  std::string epoch;         // YYYY-MM-DD
  // The epoch's day number (days from 1 January 1600), where it names a date.
  std::optional<std::int32_t> epochDayNumber;

  bool operator==(const RecordDetails&) const = default;
};

// The seventeen texts in the order the window and the probe show them.
inline constexpr std::array<std::string RecordDetails::*, 17> kDetailTexts = {
    &RecordDetails::designation, &RecordDetails::packed,     &RecordDetails::u,
    &RecordDetails::reference,   &RecordDetails::observations, &RecordDetails::oppositions,
    &RecordDetails::arc,         &RecordDetails::rms,        &RecordDetails::perturbers,
    &RecordDetails::computer,    &RecordDetails::orbitType,  &RecordDetails::flags,
    &RecordDetails::lastObs,     &RecordDetails::perihelion, &RecordDetails::aphelion,
    &RecordDetails::period,      &RecordDetails::epoch,
};

// The further texts of one catalogue line. Columns that the line does not
// reach, or that do not hold what the format puts there, give empty texts;
// never throws for any line. Numbers are read in the C locale and written with
// `decimalSeparator`.
RecordDetails DecodeDetails(std::string_view line, char decimalSeparator = '.');

// What a U text (DecodeDetails' `u`) means, in a sentence: the uncertainty of
// 0 to 9, or one of the letters E, D and F; the empty text where `u` is empty.
std::string UncertaintyMeaning(std::string_view u);

}  // namespace mpcorb
