#pragma once
// NameFromMask: the next name of a generated point or line from a name mask, as the line tasks (dividing lines,
// arcs into polygons) and the point-naming dialogs build them. In the mask "*" stands for the source line's
// name and "#" for a running number; a mask without either yields itself first and then incremented names.
// The callers cut the result to the name field (16 characters, 8 under MAX8).

#include <QString>
#include <cstdint>

class KxCoorLine;

/// The next name: when the mask holds "#", or holds "*" and number is 1, the mask with its first "*" replaced by
/// the line's trimmed name (empty without line) and its first "#" by the number (every other character copied);
/// otherwise the previous name counted up over its whole length (IncrementName; a carry out of the first
/// character adds one, "99" to "100"), or the mask itself when there
/// is no previous name.
QString NameFromMask(const QString& mask, const QString& previous, const KxCoorLine* line, std::int64_t number);
