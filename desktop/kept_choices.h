#pragma once

#include <QString>

// What the program keeps between runs: the site and the time zone the user
// last chose, in the platform's settings file of the user, an INI file always
// (QSettings::IniFormat, QSettings::UserScope): under the XDG config folder on
// Linux ($XDG_CONFIG_HOME or ~/.config), under %APPDATA% on Windows, never in
// the registry. Nothing is written but what the user sets.
namespace mpcorb {

class KeptChoices {
 public:
  // The user's own file, mpcorb-viewer/mpcorb-viewer.ini in the folder above.
  KeptChoices();
  // The file at `path`, as tests keep theirs.
  explicit KeptChoices(QString path);

  const QString& Path() const noexcept { return path_; }

  // What the file holds: empty texts where it is absent, cannot be read or is
  // no INI file; a value is taken as text only, and the caller checks it.
  struct Values {
    QString site, timeZone;
  };
  Values Read() const;

  // Keeps one value, the other as it was; false where the file cannot be
  // written (its folder cannot be made, it is read-only, it is a folder).
  bool WriteSite(const QString& text) const;
  bool WriteTimeZone(const QString& name) const;

 private:
  bool Write(const QString& key, const QString& value) const;

  QString path_;
};

}  // namespace mpcorb
