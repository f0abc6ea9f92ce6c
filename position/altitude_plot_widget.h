#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <optional>
#include <string>

#include "motion/altitude_night.h"

class QPainter;
class QPaintEvent;

namespace mpcorb {

// The altitude plot of the Position part: the object's altitude at the site
// through the night, sunset to sunrise, the sky shaded by the Sun's altitude
// (day, civil, nautical and astronomical twilight, night), the horizon and
// the time shown marked, the hours in the chosen zone. Screen readers read
// its name and a description of what it shows.
class AltitudePlotWidget : public QWidget {
  Q_OBJECT

 public:
  explicit AltitudePlotWidget(QWidget* parent);

  // What to draw, or none for an empty plot; the object's name for the
  // description, the zone for the hours.
  void SetNight(std::optional<AltitudeNight> night, const std::string& objectName,
                const QTimeZone& zone, QChar decimalSeparator);
  const std::optional<AltitudeNight>& Night() const noexcept { return night_; }

  // The plot as the widget shows it, at the screen's pixel ratio; a null image
  // where there is nothing to draw.
  QImage Picture() const;

  QSize sizeHint() const override { return {520, 220}; }
  QSize minimumSizeHint() const override { return {300, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Paint(QPainter& painter, QSize size) const;

  std::optional<AltitudeNight> night_;
  QTimeZone zone_;
};

// "Altitude of Ceres from sunset 2026-12-26 16:22 to sunrise 2026-12-27 07:58
// CET: highest +45.1° at 00:27; above the horizon from 18:05 to 06:50; at the
// time shown, 22:30, +30.2°." The times in `zone`, to the minute.
QString AltitudePlotDescription(const AltitudeNight& night, const std::string& objectName,
                                const QTimeZone& zone, QChar decimalSeparator);

}  // namespace mpcorb
