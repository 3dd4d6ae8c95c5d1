#pragma once
// Internal to KxZip.cpp: the messages, traces and password question of the design, routed to the
// feedback of the archive, the trace log and the suite's password box.

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class KxFeedback;

namespace kxzip
{
/// Asks the feedback under the tag (default "Compression") with a format text ("...%s...|&Ja|&Nein") and
/// its text arguments; the arguments are never taken as format text. Answers as QueryBox
/// (1, -2..-6 for the buttons, 2 for closed or not shown).
std::int64_t Ask(KxFeedback& feedback, unsigned helpId, unsigned picture, unsigned flags, const QString& format,
                 const QStringList& args, const QString& tag = QStringLiteral("Compression"));

/// One line for the trace log (only while tracing is on).
void Trace(const QString& line);

/// The password question of an extraction (see KxZip::SetPasswordProvider): the installed provider, else
/// the password box of the user interface (SetPasswordBox), else none (false). The entered text goes to
/// `password` only; false when cancelled.
bool AskPassword(const QString& archivePath, QString& password, const QRect& progressWindow);
void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider);
/// The password box that the user interface installs (AskPasswordInBox, at KxBaseRegisterResources).
void SetPasswordBox(bool (*box)(QString& password, const QRect& progressWindow));

/// The suite's password box (caption "Passwort", help id 1265), its top-left corner 100 pixels left of
/// and 25 pixels above the centre of the progress window (screen pixels; an empty rectangle: of the
/// screen); false when cancelled or when there is no main window to ask in (files/ui/KxZipPasswordBox.cpp, user
/// interface; SetPasswordBox hands it to AskPassword).
bool AskPasswordInBox(QString& password, const QRect& progressWindow);
} // namespace kxzip
