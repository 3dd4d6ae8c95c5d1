#pragma once
// The format helpers of Zeiss recorder files for the raw and levelling imports: the detector of the four formats
// and the column texts of a raw type; the value, unit and condition helpers are those of the coordinate file.

#include "instruments/KxZeissFields.h"

#include <QString>

class KxFeedback;

/// The type the first marked line gives: "Hz" at columns 52-53 or "Lr" at 37-38 8 (REC 500), a line beginning with
/// "For M5" 9 (REC-E), "For R4" 10, "For R5" 11. A file without a marked line is told by an observation label at
/// column 28 or 48 (11) or 37 or 52 (8) of one of its first lines; else 0, with `showMessage` message 5832 (module
/// "Zeiss"). A file that cannot be opened gives 0 without a message.
int DetectZeissType(const QString& path, int showMessage, KxFeedback& feedback);
/// The column code (first x 1000 + last) of a sheet's column text of a raw type 8 to 11, clipped to the name
/// columns of the type's records (REC 500 9-35, REC-E 22-48, R4 11-17, R5 20-26; any other type as R5) as the
/// coordinate file clips them.
int ParseZeissColumns(unsigned rawType, const QString& text, bool* clipped = nullptr);
