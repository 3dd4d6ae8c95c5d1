#pragma once
// The strings of the staff table, the reading reduction and the staves dialogs (22300 to 22348), registered in the
// string table of the geodetic library; a program may override them with its own.

#include <QString>

namespace kxstaves
{
/// String `id` of the string table.
QString Text(unsigned id);
/// Part `index` (from 0) of the "|"-separated string `id`.
QString TextPart(unsigned id, int index);
/// The module tag of the staff messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("Staff");
    return module;
}
} // namespace kxstaves
