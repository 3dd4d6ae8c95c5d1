#pragma once
// KxSampleSheetCuts: the sheet cuts (Blattschnitte) of the site plan, the table "Blattschnitte.PA" beside the project,
// which the sheet-cut table of the plan window loads by default: the village in four sheets at 1 : 1000, each 26 cm
// x 23 cm (260 m x 230 m), not rotated, with an automatic frame, overlapping by 20 m. Their lower-left corners:
// 385180 / 5712280, 385420 / 5712280, 385180 / 5712490 and 385420 / 5712490, so that they cover 385180 to 385680
// east and 5712280 to 5712720 north.

#include <QString>

class KxFeedback;

class KxSampleSheetCuts
{
public:
    /// Writes the table into the folder. False when it could not be written.
    static bool Write(const QString& folder, KxFeedback& feedback);
};
