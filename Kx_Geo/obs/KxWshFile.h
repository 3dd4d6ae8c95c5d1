#pragma once
// KxWshFile: the CARD/1 WSH export of the observations (write only). Columns 0-based: a station record "100"
// with the name at 3-18 and the instrument height at 62-68; a target record "300" with the name at 3-18, Hz at
// 20-29, zenith angle at 31-40, slope distance at 42-51, the height difference between instrument axis and target
// sign at 53-60, the target height at 62-68, two fields "  0.0000" and the object-type code at 86-89. Names stand
// right-aligned in their 16 columns, as in the observation file.
// Only polar targets (distance, direction and height difference, not levelled) and direction-with-zenith targets
// can be expressed; the others are left out and named. KxObsFile::WriteLines writes the lines.

#include "obs/KxObsStationRecord.h"

#include <QStringList>

class KxWshFile
{
public:
    struct Output
    {
        QStringList lines;
        QStringList skipped; ///< one message (text 21282) per target that could not be expressed
    };

    /// The file's lines, starting with the header whose second line is "# " + comment.
    static Output Lines(const QList<KxObsStationRecord>& stations, const QString& comment);
};
