#pragma once
// The samples that the settings dialogs of the drawing and project views paint beside their options.

#include <QPolygon>
#include <QRect>
#include <vector>

/// The three open polylines of the hyperlink symbol in a sample box: with k = min(half width, half height) - 2,
/// each unit point (u, v) lands on (centre x + k u, centre y - k v), halves rounded away from zero.
std::vector<QPolygon> HyperlinkSampleLines(const QRect& box);
