#pragma once

class QCoreApplication;
class QLocale;

namespace mpcorb {

// Puts Qt's own texts (the file dialog's buttons and labels, the message boxes'
// OK) into the language of `locale`, from the translations installed with Qt,
// so that a dialog speaks one language. The window's own texts are not
// translated. False, and English stays, where no translation is installed.
bool LoadQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace mpcorb
