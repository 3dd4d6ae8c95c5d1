#pragma once
// The format helpers of Zeiss recorder files: the value of a block, the number in the field converted by the unit
// text one blank after it ("DMS" sexagesimal degrees to gon, "deg" degrees to gon, "ft" feet to metres, anything
// else unchanged), the detector of the four formats and the check of a sheet's condition text.

#include <QString>

class KxFeedback;

/// The converted number of the characters [start, start + length) of the line.
double GetZeissValue(const QString& line, int start, int length);
/// The type the first marked line gives: "Hz" at columns 52-53 or "Lr" at 37-38 8 (REC 500), a line beginning with
/// "For M5" 9 (REC-E), "For R4" 10, "For R5" 11. A file without a marked line is told by an observation label at
/// column 28 or 48 (11) or 37 or 52 (8) of one of its first lines; else 0, with `showMessage` message 5832 (module
/// "Zeiss"). A file that cannot be opened gives 0 without a message.
int DetectZeissType(const QString& path, int showMessage, KxFeedback& feedback);
/// 1 for an empty condition text or a term with as many "[" as "]" (at least one) that the term language reads;
/// else 0.
int CheckZeissCondition(const QString& text);
/// The column code (first x 1000 + last) of a sheet's column text of a raw type 8 to 11, clipped to the name
/// columns of the type's records (REC 500 9-35, REC-E 22-48, R4 11-17, R5 20-26; any other type as R5): the text's
/// first two numbers (split at any of " .,-_="; a missing second repeats the first), the last at most the upper
/// limit, the first at least the lower; a first behind the last gives the last for both. 0 for an empty text or
/// one without a first number; `clipped` (when given) tells whether the text was mended or refused.
int ParseZeissColumns(unsigned rawType, const QString& text, bool* clipped = nullptr);
