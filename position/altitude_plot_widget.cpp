/*
 * Plots an object's altitude through one night and puts the same facts into words for assistive
 * technology. SetNight stores the night and derives the accessible description from it; Paint then
 * draws from the stored night, for the screen through paintEvent and for an image through Picture.
 * Times along the plot are offsets in days from the night's start. The order of drawing matters:
 * the sky's bands lie under the scale and the hours, and the curve and the time shown come on top.
 */
#include "position/altitude_plot_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

#include "motion/sun_and_moon.h"
#include "position/local_time.h"

namespace mpcorb {
namespace {

// The altitudes drawn: from a little below the horizon to the zenith.
constexpr double kLowestDeg = -20, kHighestDeg = 90;
// Minus 34 arcminutes, the customary allowance for refraction at the horizon.
constexpr double kRiseAltitudeDeg = -34.0 / 60.0;

QAccessibleInterface* MakeAccessiblePlot(const QString& className, QObject* object) {
  // Returning null lets Qt go on to other factories. The name check is also what makes the cast to
  // QWidget below valid.
  if (className != QLatin1StringView(AltitudePlotWidget::staticMetaObject.className())) {
    return nullptr;
  }
  // Qt's accessibility cache takes ownership of the interface.
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

// The sky's shade for the Sun at `sunDeg`: darker as the twilight deepens,
// from the palette's base towards its text colour, so a dark theme works too.
QColor SkyShade(const QPalette& palette, double sunDeg) {
  // Indexed by the value of TwilightOf, which must stay within 0 to 4 and run from the lightest
  // sky to the darkest. Even the last share is below half of 255, so lines in the text's colour
  // still stand out.
  static constexpr int kShareOfText[] = {0, 30, 60, 90, 120};
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  const int share = kShareOfText[static_cast<int>(TwilightOf(sunDeg))];
  // For a base of 255, a text of 0 and a share of 60 this gives 195.
  const auto mix = [share](int a, int b) { return (a * (255 - share) + b * share) / 255; };
  return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                mix(base.blue(), text.blue()));
}

double SpanDays(const AltitudeNight& night) {
  // Like parts are subtracted first: adding up a whole Julian date would round it to some 40
  // microseconds before the difference is taken.
  return (night.to.jd1 - night.from.jd1) + (night.to.jd2 - night.from.jd2);
}

std::optional<QDateTime> LocalDateTime(UtcInstant time, const QTimeZone& zone) {
  QDateTime utc = QDateTime::fromString(QString::fromStdString(UtcTimeText(time, 'T')),
                                        Qt::ISODate);
  if (!utc.isValid()) return std::nullopt;
  // setTimeZone keeps the clock reading and only relabels it as UTC, whereas toTimeZone keeps the
  // instant and changes the reading. The relabelling must come first, or the conversion would
  // start from the wrong instant.
  utc.setTimeZone(QTimeZone::utc());
  return utc.toTimeZone(zone);
}

QString HourMinute(UtcInstant time, const QTimeZone& zone) {
  const std::optional<QDateTime> local = LocalDateTime(time, zone);
  // A time that Qt cannot read gives an empty string, which leaves a gap in the sentence rather
  // than stopping it.
  return local ? local->toString(QStringLiteral("HH:mm")) : QString();
}

QString DateHourMinute(UtcInstant time, const QTimeZone& zone) {
  const std::optional<QDateTime> local = LocalDateTime(time, zone);
  return local ? local->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString DegreesText(double degrees, QChar separator) {
  // With a comma as separator, 41.26 becomes +41,3 and the degree sign.
  QString text = QString::number(degrees, 'f', 1).replace(QLatin1Char('.'), separator);
  if (!text.startsWith(u'-')) text.prepend(u'+');
  return text + QChar(0x00B0);
}

}  // namespace

AltitudePlotWidget::AltitudePlotWidget(QWidget* parent) : QWidget(parent) {
  // A function's static is initialised once, so the factory is installed with the first plot and
  // not again for later ones.
  static const bool kInstalled = [] {
    QAccessible::installFactory(&MakeAccessiblePlot);
    return true;
  }();
  static_cast<void>(kInstalled);
  setObjectName(QStringLiteral("pbAltitude"));
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to clear the widget before painting, so Paint has to cover all of it, also when
  // there is no night to show.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Altitude through the night"));
}

void AltitudePlotWidget::SetNight(std::optional<AltitudeNight> night,
                                  const std::string& objectName, const QTimeZone& zone,
                                  QChar decimalSeparator) {
  night_ = std::move(night);
  // A night without samples counts as no night, so Paint and the description can rely on at least
  // one sample.
  if (night_ && night_->samples.empty()) night_.reset();
  zone_ = zone;
  // Without a night this clears the description, so that a screen reader does not read out the
  // previous object's.
  setAccessibleDescription(
      night_ ? AltitudePlotDescription(*night_, objectName, zone, decimalSeparator) : QString());
  update();
}

QImage AltitudePlotWidget::Picture() const {
  // No night gives a null image, which callers can tell by isNull().
  if (!night_) return {};
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  Paint(painter, size());
  return image;
}

void AltitudePlotWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Paint(painter, size());
}

void AltitudePlotWidget::Paint(QPainter& painter, QSize size) const {
  const QPalette& colours = palette();
  // Fills the whole widget before the early return, as the opaque paint attribute requires.
  painter.fillRect(QRect(QPoint(0, 0), size), colours.color(QPalette::Base));
  if (!night_) return;
  const QFontMetrics metrics(font());
  const double left = metrics.horizontalAdvance(QStringLiteral("+90\u00B0")) + 8;
  // Leaves a line of text under the plot for the hours.
  const double bottom = size.height() - metrics.height() - 6;
  const QRectF area(left, 6, std::max(10.0, size.width() - left - 8), std::max(10.0, bottom - 6));
  // The floor keeps the division in `x` defined when the night starts and ends at the same moment.
  const double span = std::max(SpanDays(*night_), 1e-6);
  const auto x = [&](double offsetDays) { return area.left() + area.width() * offsetDays / span; };
  const auto y = [&](double degrees) {
    // Altitudes below -20 run along the bottom edge instead of leaving the plot. On this scale the
    // horizon lies 20/110 of the height, about 18 per cent, above the bottom.
    const double clamped = std::clamp(degrees, kLowestDeg, kHighestDeg);
    return area.bottom() - area.height() * (clamped - kLowestDeg) / (kHighestDeg - kLowestDeg);
  };
  // The sky, one band a sample, shaded by the Sun; whole pixels, without
  // antialiasing, so that no seam shows between two bands.
  const std::vector<AltitudeSample>& samples = night_->samples;
  // Each band spans two neighbouring samples and takes the mean of their Sun altitudes, so a
  // single sample draws no band.
  for (std::size_t index = 0; index + 1 < samples.size(); ++index) {
    const double sun = 0.5 * (samples[index].sunDeg + samples[index + 1].sunDeg);
    const int from = static_cast<int>(std::lround(x(samples[index].offsetDays)));
    const int to = static_cast<int>(std::lround(x(samples[index + 1].offsetDays)));
    // A QRect made from two corners includes both, so each band also covers the column where the
    // next one starts, and no gap can open between them.
    painter.fillRect(QRect(QPoint(from, static_cast<int>(area.top())),
                           QPoint(to, static_cast<int>(area.bottom()))),
                     SkyShade(colours, sun));
  }
  // Switched on only after the bands, whose edges have to stay sharp.
  painter.setRenderHint(QPainter::Antialiasing);
  // The altitude scale and the horizon.
  const QColor text = colours.color(QPalette::Text);
  painter.setPen(QPen(text, 0));
  for (const double degrees : {0.0, 30.0, 60.0, 90.0}) {
    painter.setPen(QPen(QColor(text.red(), text.green(), text.blue(), degrees == 0 ? 200 : 60),
                        degrees == 0 ? 1.5 : 1.0));
    painter.drawLine(QPointF(area.left(), y(degrees)), QPointF(area.right(), y(degrees)));
    painter.setPen(text);
    painter.drawText(QRectF(0, y(degrees) - metrics.height() / 2.0, left - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(static_cast<int>(degrees)) + QChar(0x00B0));
  }
  // The hours of the zone along the bottom.
  const std::optional<QDateTime> start = LocalDateTime(night_->from, zone_);
  // If the start cannot be turned into local time, the plot is drawn without hours.
  if (start) {
    // The next full hour after the start: 18:40 gives 19:00, an offset of 1200/86400 of a day. A
    // start at exactly 19:00 gives 20:00.
    const QDateTime firstHour =
        QDateTime(start->date(), QTime(start->time().hour(), 0), zone_).addSecs(3600);
    const double firstOffset = start->secsTo(firstHour) / 86400.0;
    // Spans over 14.4 hours get a line every three hours, those over 7.2 hours every two, shorter
    // ones every hour.
    const int step = span > 0.6 ? 3 : (span > 0.3 ? 2 : 1);
    for (double offset = firstOffset; offset <= span; offset += 1.0 / 24.0) {
      // Adding 1/24 repeatedly gathers small errors. Rounding to whole seconds stops 21:00 from
      // turning into 20:59:59, which would fail the test on the hour below.
      const QDateTime hour = start->addSecs(static_cast<qint64>(std::lround(offset * 86400)));
      // Tests the clock's hour, not the count of steps, so a step of 3 marks 18, 21, 0 and 3
      // whatever the start.
      if (hour.time().hour() % step != 0) continue;
      painter.setPen(QPen(QColor(text.red(), text.green(), text.blue(), 60), 1.0));
      painter.drawLine(QPointF(x(offset), area.top()), QPointF(x(offset), area.bottom()));
      painter.setPen(text);
      painter.drawText(QRectF(x(offset) - 30, bottom + 2, 60, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, hour.toString(QStringLiteral("HH:mm")));
    }
  }
  // The object's altitude.
  QPainterPath curve;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    const QPointF point(x(samples[index].offsetDays), y(samples[index].objectDeg));
    // The path needs a starting point; without moveTo the curve would begin at the origin.
    if (index == 0) {
      curve.moveTo(point);
    } else {
      curve.lineTo(point);
    }
  }
  // `x` does not clamp, so a time shown outside the night would otherwise put its line beyond the
  // frame.
  painter.setClipRect(area);
  painter.setPen(QPen(colours.color(QPalette::Link), 2.0));
  painter.drawPath(curve);
  // The time shown.
  const double shown =
      (night_->time.jd1 - night_->from.jd1) + (night_->time.jd2 - night_->from.jd2);
  painter.setPen(QPen(colours.color(QPalette::Highlight), 1.5, Qt::DashLine));
  painter.drawLine(QPointF(x(shown), area.top()), QPointF(x(shown), area.bottom()));
  // Ended before the frame is drawn, since the clip would cut off the outer half of its line.
  painter.setClipping(false);
  painter.setPen(QPen(text, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
}

QString AltitudePlotDescription(const AltitudeNight& night, const std::string& objectName,
                                const QTimeZone& zone, QChar decimalSeparator) {
  const std::vector<AltitudeSample>& samples = night.samples;
  if (samples.empty()) return {};
  const auto at = [&](double offsetDays) { return AddDays(night.from, offsetDays); };
  const QString zoneText = QStringLiteral(" ") + TimeZoneName(zone);
  QString text = QStringLiteral("Altitude of ") + QString::fromStdString(objectName);
  // Sunset and sunrise are named only if the night's limits are those; otherwise the text gives
  // plain times.
  text += night.sunsetAndSunrise ? QStringLiteral(" from sunset ") : QStringLiteral(" from ");
  text += DateHourMinute(night.from, zone);
  text += night.sunsetAndSunrise ? QStringLiteral(" to sunrise ") : QStringLiteral(" to ");
  text += DateHourMinute(night.to, zone) + zoneText;
  // Takes the highest sample without interpolating; among equal ones the first counts. The samples
  // cannot be empty here, so the iterator may be dereferenced.
  const auto highest = std::max_element(
      samples.begin(), samples.end(),
      [](const AltitudeSample& a, const AltitudeSample& b) { return a.objectDeg < b.objectDeg; });
  text += QStringLiteral(": highest ") + DegreesText(highest->objectDeg, decimalSeparator) +
          QStringLiteral(" at ") + HourMinute(at(highest->offsetDays), zone);
  // Where it is above the horizon, by the samples: to ten minutes.
  std::optional<double> firstUp, lastUp;
  for (const AltitudeSample& sample : samples) {
    // An object exactly at the limit counts as below the horizon.
    if (sample.objectDeg <= kRiseAltitudeDeg) continue;
    if (!firstUp) firstUp = sample.offsetDays;
    lastUp = sample.offsetDays;
  }
  // Both offsets are copies of samples' values, so comparing them with the first and last sample
  // by == is exact.
  if (!firstUp) {
    text += QStringLiteral("; below the horizon throughout");
  } else if (*firstUp == samples.front().offsetDays && *lastUp == samples.back().offsetDays) {
    text += QStringLiteral("; above the horizon throughout");
  } else {
    text += QStringLiteral("; above the horizon from ") + HourMinute(at(*firstUp), zone) +
            QStringLiteral(" to ") + HourMinute(at(*lastUp), zone);
  }
  // The sample nearest the time shown.
  const double shown = (night.time.jd1 - night.from.jd1) + (night.time.jd2 - night.from.jd2);
  // The altitude is that of the closest sample, the earlier one on a tie, while the time in the
  // text is the one shown. A time outside the night takes the sample at the nearer end.
  const auto nearest = std::min_element(
      samples.begin(), samples.end(), [shown](const AltitudeSample& a, const AltitudeSample& b) {
        return std::fabs(a.offsetDays - shown) < std::fabs(b.offsetDays - shown);
      });
  text += QStringLiteral("; at the time shown, ") + HourMinute(night.time, zone) +
          QStringLiteral(", ") + DegreesText(nearest->objectDeg, decimalSeparator) +
          QStringLiteral(".");
  return text;
}

}  // namespace mpcorb
