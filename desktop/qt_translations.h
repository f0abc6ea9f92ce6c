#pragma once

class QCoreApplication;
class QLocale;
class QString;

namespace mpcorb {

// Puts Qt's own texts (the file dialog's buttons and labels, the message boxes'
// OK, the fields' context menus) into the language of `locale`, from Qt's
// translations in QtTranslationsFolder(), so that a dialog speaks one language.
// The window's own texts are not translated. False, and English stays, where no
// translation is installed.
bool LoadQtTranslations(QCoreApplication& application, const QLocale& locale);

// Where Qt's translations are: those installed with Qt on Linux; on Windows,
// where Qt is linked into the program, the folder "translations" beside it.
QString QtTranslationsFolder();

}  // namespace mpcorb
