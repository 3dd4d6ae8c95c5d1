#pragma once
// The list texts of the plot layout parameter sets (KxParams), registered in the string table of the drawing library:
// 11832 the yes/no/not-drawn answers, 11833 the none/from-layer/from-object-type choices.

#include <QString>

namespace kxparamtexts
{
/// Part `part` (from 0) of string `id`, whose parts are separated by "|"; empty beyond its parts.
QString TextPart(unsigned id, int part);
} // namespace kxparamtexts
