#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "motion/altitude_night.h"
#include "motion/barycentric_orbit.h"
#include "motion/night_events.h"
#include "motion/object_motion.h"
#include "motion/observing_conditions.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "motion/vector3.h"

// What the sky computation hands over: a place with what it rests on, and a
// table of places.
namespace mpcorb {

// The object's place at one time, with what the figures rest on and, for the
// Orbit picture, the heliocentric state, the orbit and the planets at that time.
struct SkyResult {
  UtcInstant time;                               // what it was computed for
  std::string objectName;                        // "(433) Eros", the readable designation
  std::optional<SkyPlace> place;                 // none: `reason` says why
  std::string reason;
  std::optional<ObservingConditions> conditions;  // with the place
  std::optional<NightEvents> nightEvents;         // with a site
  std::optional<AltitudeNight> altitudes;         // with a site, for the plot
  std::string basis;  // "Integrated with the planets from the epoch 2019-07-02, 193 days before"
  std::optional<HeliocentricState> objectState;  // at `time`
  // The orbit to draw at `time`: osculating about the Sun, or about the barycentre
  // for an object whose heliocentric orbit wanders (integrated); the epoch's (two-body).
  std::optional<OrbitAboutCentre> orbit;
  std::array<Vector3, 8> planetPositionsAu{};
};

// What a table of places is asked for: `rows` times from `start`, `stepDays`
// apart, the copy's figures with `decimalSeparator`; with a local time column
// where `localTimeCaption` is not empty, each row's local time written by
// `localTimeText` on the worker (it must be safe to call there).
struct TableRequest {
  UtcInstant start;
  double stepDays = 1;
  int rows = 30;
  char decimalSeparator = '.';
  std::string localTimeCaption;  // "Local time (Europe/Berlin)"
  std::function<std::string(UtcInstant)> localTimeText;
};

// One row of a table: the place, or none with the reason.
struct TableRow {
  UtcInstant time;
  std::optional<SkyPlace> place;
  std::string reason;
  std::string localTime;  // where the table has a local time column
};

// A table of places of one object, as asked for.
struct PlaceTable {
  TableRequest request;
  std::string objectName;
  std::string basis;  // for the start time
  bool withSite = false;
  std::vector<TableRow> rows;  // empty, with `reason`, where the record gives no motion
  std::string reason;
  // The table as the clipboard and a CSV file get it, written on the worker
  // too: a table of thousands of rows is copied or saved at once.
  std::string tabSeparated, commaSeparated;
};

}  // namespace mpcorb
