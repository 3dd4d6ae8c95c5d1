#pragma once
// The strings of the raster images (7100 to 7111): load, drawing and georeference messages and the
// recolouring pane. Asking for one through Text keeps their registration linked.

#include <QString>

namespace kximage
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the images' messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("Image");
    return module;
}
} // namespace kximage
