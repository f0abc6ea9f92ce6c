#include "position/local_time.h"

#include <QDateTime>

#include <cstdlib>
#include <string_view>

#include "position/position_text.h"

namespace mpcorb {
namespace {

std::optional<QDateTime> AsUtcDateTime(UtcInstant time) {
  const std::string text = UtcTimeText(time, 'T');
  QDateTime utc = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
  if (!utc.isValid()) return std::nullopt;
  utc.setTimeZone(QTimeZone::utc());
  return utc;
}

std::optional<UtcInstant> ReadBareTime(QStringView text) {
  const QByteArray utf8 = text.toUtf8();
  return ReadUtcTime(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

std::optional<QTimeZone> ReadTimeZone(QStringView name) {
  const QStringView trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QTimeZone::systemTimeZone();
  const QByteArray id = trimmed.toLatin1();
  if (id == "UTC") return QTimeZone::utc();
  if (!QTimeZone::isTimeZoneIdAvailable(id)) return std::nullopt;
  QTimeZone zone(id);
  if (!zone.isValid()) return std::nullopt;
  return zone;
}

QString TimeZoneName(const QTimeZone& zone) { return QString::fromLatin1(zone.id()); }

QString ZoneLabel(const QDateTime& local) {
  const QString abbreviation = local.timeZone().abbreviation(local);
  // Windows names its zones at length ("W. Europe Standard Time"), and some
  // zones have no abbreviation but their offset ("+03"): the offset from UTC
  // says it in a few characters.
  const bool shortName = abbreviation.size() <= 5 && !abbreviation.contains(u' ') &&
                         !abbreviation.startsWith(u'+') && !abbreviation.startsWith(u'-');
  if (shortName) return abbreviation;
  const int offsetMinutes = local.offsetFromUtc() / 60;
  if (offsetMinutes == 0) return QStringLiteral("UTC");
  const int whole = std::abs(offsetMinutes);
  return QStringLiteral("UTC%1%2:%3")
      .arg(QChar(offsetMinutes < 0 ? u'-' : u'+'))
      .arg(whole / 60, 2, 10, QLatin1Char('0'))
      .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString LocalTimeText(UtcInstant time, const QTimeZone& zone) {
  const std::optional<QDateTime> utc = AsUtcDateTime(time);
  if (!utc) return {};
  const QDateTime local = utc->toTimeZone(zone);
  return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + ZoneLabel(local);
}

QString TimeFieldText(UtcInstant time) {
  QString text = QString::fromStdString(UtcTimeText(time));
  if (TimeScaleName(time) == "UT") text += QStringLiteral(" UT");
  return text;
}

QString EventTimeWithLocalText(UtcInstant time, const QTimeZone& zone) {
  const QString utc = QString::fromStdString(EventTimeText(time));
  const QString local = LocalTimeText(time, zone);
  if (local.isEmpty()) return utc;
  // The same day: the local time of day alone.
  const bool sameDay = local.left(10) == utc.left(10);
  return utc + QStringLiteral(" (") + (sameDay ? local.mid(11) : local) + QStringLiteral(")");
}

std::optional<UtcInstant> ReadTimeIn(QStringView text, const QTimeZone& local) {
  text = text.trimmed();
  const qsizetype lastBlank = text.lastIndexOf(u' ');
  // "2026-12-26 22:30" has a blank too: a last word that starts with a digit
  // is the time of day.
  const QStringView last = lastBlank < 0 ? QStringView() : text.mid(lastBlank + 1);
  if (last.isEmpty() || last.front().isDigit()) {
    if (text.endsWith(u'Z')) return ReadBareTime(text.chopped(1));
    return ReadBareTime(text);
  }
  const QStringView bare = text.left(lastBlank);
  if (last == u"UTC" || last == u"UT") return ReadBareTime(bare);
  std::optional<QTimeZone> zone;
  if (last.compare(u"local", Qt::CaseInsensitive) == 0) {
    zone = local;
  } else {
    zone = ReadTimeZone(last);
  }
  const std::optional<UtcInstant> asIfUtc = ReadBareTime(bare);
  if (!zone || !asIfUtc) return std::nullopt;
  const std::optional<QDateTime> wall = AsUtcDateTime(*asIfUtc);
  if (!wall) return std::nullopt;
  // The same wall-clock reading in the zone; a reading the zone skips comes
  // back moved by Qt, and is refused.
  const QDateTime inZone(wall->date(), wall->time(), *zone);
  if (!inZone.isValid() || inZone.time() != wall->time()) return std::nullopt;
  const int offsetSeconds = inZone.offsetFromUtc();
  return AddDays(*asIfUtc, -offsetSeconds / 86400.0);
}

}  // namespace mpcorb
