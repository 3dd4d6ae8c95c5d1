#pragma once
// The world file beside a raster image, as hand-over archives of projects and drawings pack it.

#include <QString>

/// The world file of an image: its second-last character replaced by its last and the last by "w"
/// ("plan.tif" -> "plan.tfw"), matched case-insensitively against the files of the image's folder. The
/// file's real path, or empty when none exists.
QString KxWorldFileOf(const QString& image);
