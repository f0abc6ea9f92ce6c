#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>
#include <string>

#include "motion/utc_time.h"

// Times in the user's time zone beside UTC: what the Position part writes and
// reads where a time is local. Any time zone Qt knows by its IANA name.
namespace mpcorb {

// The zone named `name` ("Europe/Berlin", "UTC"), the system's where `name` is
// empty; none for a name Qt does not know.
std::optional<QTimeZone> ReadTimeZone(QStringView name);

// The zone's name as it is typed and kept: its IANA id.
QString TimeZoneName(const QTimeZone& zone);

// What follows a local time: "CET", or "UTC+01:00" where the zone has no
// short abbreviation.
QString ZoneLabel(const QDateTime& local);

// The local time of `time` in `zone` to the second, "2026-12-26 22:30:00 CET",
// the zone's abbreviation where it has a short one, else its offset
// ("UTC+01:00", as on Windows, whose zone names are long); empty for an
// instant Qt cannot hold (a leap second, a year beyond its range).
QString LocalTimeText(UtcInstant time, const QTimeZone& zone);

// The time field's text: "2026-12-26 21:30:00", with " UT" before 1960, when
// the time is UT and UTC was not yet kept.
QString TimeFieldText(UtcInstant time);

// An event's time in UTC with its local time after it: "2026-12-26 15:49:12 UTC
// (16:49:12 CET)", the local date too where it is another day.
QString EventTimeWithLocalText(UtcInstant time, const QTimeZone& zone);

// A time as it is typed into the time field: a bare time, or one that ends in
// "UTC", "UT" or "Z", is UTC (UT before 1960); one that ends in "local" is in
// `local`, and one that ends in a zone's name is in that zone:
// "2026-12-26 22:30 local", "2026-12-26 22:30 Europe/Berlin". The time itself
// as ReadUtcTime reads it. No value for any other text, or for a local time
// that the zone skips (a change to summer time).
std::optional<UtcInstant> ReadTimeIn(QStringView text, const QTimeZone& local);

}  // namespace mpcorb
