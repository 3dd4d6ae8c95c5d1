#pragma once
// The strings of the drawing store (5200 to 5216): the scale question, the image loading pane, missing
// images and web-map pictures, the name of a line without its own line type, and faults of loading and saving a
// drawing. Asking for one through
// Text keeps their registration linked.

#include <QString>

namespace kxdraw
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the drawing store's messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("DrawBase");
    return module;
}
} // namespace kxdraw
