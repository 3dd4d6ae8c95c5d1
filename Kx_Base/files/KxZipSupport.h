#pragma once
// Internal to KxZip.cpp: the messages, traces and password question of the design, routed to the suite's
// QueryBox and trace log.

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

/// The password question of an extraction (see KxZip::SetPasswordProvider).
bool AskPassword(const QString& archivePath, QString& password);
void SetPasswordProvider(std::function<bool(const QString&, QString&)> provider);
} // namespace kxzip
