#pragma once
// The strings of the point store's reports, load check and point dialogs (5400 to 5453), registered in
// the string table of the core library; a program may override them with its own table.

#include <QString>

namespace kxpoints
{
/// String `id` of the string table.
QString Text(unsigned id);
/// Part `part` (from 0) of a string whose parts are separated by "|"; empty beyond its parts.
QString TextPart(unsigned id, int part);
/// The module tag of the point store's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("PtArray");
    return module;
}
} // namespace kxpoints
