#pragma once
// The toolkit speaks the interface's language: the buttons and labels of Qt's own dialogs (file, colour, page
// set-up, print, message boxes) come from Qt's translations (Debian's qt6-translations-l10n), and dates and
// times are written in that language's forms.

#include <QString>

namespace fw {

// Installs Qt's translations for `language` ("fr", "pt_BR") in place of any installed before, and makes the
// language's locale the default one unless the system's locale already speaks it (the user's regional forms
// then stay); in that case the toolkit's dialogs, which write sizes and dates in the system's forms, take the
// language's too. Call once the application object exists. Returns whether Qt has translations for the language;
// without them Qt's dialogs stay in English, but the locale still follows.
bool useInterfaceLanguage(const QString& language);

}  // namespace fw
