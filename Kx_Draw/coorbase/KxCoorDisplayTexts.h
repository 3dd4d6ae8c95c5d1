#pragma once
// Strings of the project's display settings: the labels of the item kinds of a project view.

#include <QString>

namespace kxcoordisplay
{
/// "Punkt-Symbole|Punkt-Namen|...|Vorschau": the labels of the item kinds 0 to 21, separated by "|".
inline constexpr unsigned kItemKindLabels = 10018;

/// The label of item kind 0 to 21 from the string table; empty for other kinds.
QString ItemKindLabel(unsigned kind);
} // namespace kxcoordisplay
