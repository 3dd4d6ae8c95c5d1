#pragma once
// Internal to KxZip.cpp: the messages, traces and password question of the design, routed to the suite's
// QueryBox and trace log.

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kxzip
{
/// Asks QueryBox under the tag (default "Compression") with a format text ("...%s...|&Ja|&Nein") and its
/// text arguments; the arguments are never taken as format text. Answers QueryBox's result
/// (1, -2..-6 for the buttons, 2 for closed or not shown).
std::int64_t Ask(unsigned helpId, unsigned picture, unsigned flags, const QString& format, const QStringList& args,
                 const QString& tag = QStringLiteral("Compression"));

/// One line for the application's trace log (only while the running application traces).
void Trace(const QString& line);

/// The password question of an extraction (see KxZip::SetPasswordProvider): the suite's password box
/// (caption "Passwort", help id 1265), its top-left corner 100 pixels left of and 25 pixels above the
/// centre of the progress window (screen pixels; an empty rectangle: of the screen). The entered text
/// goes to `password` only; false when cancelled or when there is no main window to ask in.
bool AskPassword(const QString& archivePath, QString& password, const QRect& progressWindow);
void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider);
} // namespace kxzip
