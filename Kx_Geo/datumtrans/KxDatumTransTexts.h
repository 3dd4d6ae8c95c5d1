#pragma once
// The strings of the special datum transformations: the 30 built-in definitions (24900 to 24929) and the
// messages of the pool, the NTv2 grids, the affine mesh and the two state transformations, registered in the
// string table of the geodetic library.

#include <QString>

namespace kxdatumtrans
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the error-list entries.
inline const QString& Module()
{
    static const QString module = QStringLiteral("DatuTran");
    return module;
}
} // namespace kxdatumtrans
