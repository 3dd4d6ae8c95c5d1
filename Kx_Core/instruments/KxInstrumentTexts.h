#pragma once
// The strings of the instrument formats' coordinate files, their option sheets and the GSI word checks (5800 to
// 5907 and 6368; the RW5 coordinate file's 7570 to 7587), registered in the string table of the core library; a program may
// override them with its own.

#include <QString>

namespace kxinstruments
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the Leica formats' messages.
inline const QString& LeicaModule()
{
    static const QString module = QStringLiteral("Leica");
    return module;
}
} // namespace kxinstruments
