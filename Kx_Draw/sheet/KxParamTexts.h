#pragma once
// The texts of the plot layout parameter sets (KxParams) and profile layouts (KxProfParam), registered in the string
// table of the drawing library: the catalogue lists 11828, 11829 and 11841 to 11844, the additions and layout-file
// texts 11800 to 11806 and 11850 to 11858, the layer "PROFILE" (11820), the plan types (11825), the alignment ranges
// (11840), 11832 the yes/no/not-drawn answers and 11833 the none/from-layer/from-object-type choices.

#include <QString>

namespace kxparamtexts
{
/// String `id` whole (the text of the list above while the string table does not hold it).
QString Text(unsigned id);
/// Part `part` (from 0) of string `id`, whose parts are separated by "|"; empty beyond its parts.
QString TextPart(unsigned id, int part);
} // namespace kxparamtexts
