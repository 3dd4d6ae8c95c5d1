#pragma once
// The strings of the coordinate system definition sheet (23600 to 23715): captions, the projection types, the row
// labels of the definition page and the messages and questions of its OK, registered in the string table of the
// geodetic library; a program may override them with its own.

#include <QString>

namespace kxdatumsheet
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the sheet's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("DatumDlg");
    return module;
}
} // namespace kxdatumsheet
