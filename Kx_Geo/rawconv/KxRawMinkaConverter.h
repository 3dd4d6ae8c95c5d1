#pragma once
// KxRawMinkaConverter: converts one Minka measurement file (raw type 15, "*.MES") into records of the native raw
// file. The layout is fixed (columns from 1): 1-2 record code, 4-17 point name, 19-21 first part of the
// attribute text, 23-28 instrument or target height (m), 30-36 eccentricity along the sight (m, positive before),
// 38-44 eccentricity across (m, positive left), 46-54 distance (m), 56-63 direction (gon), 65-72 zenith angle
// (gon), 74-77 point code, 79-88 second part of the attribute text. Code 10 is a station, 13, 20 and 25 targets;
// lines beginning with "00" are ignored, other codes reported (6366).

#include "rawconv/KxRawConverter.h"

class KxRawMinkaConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source);

private:
    void ReadStation(const QString& line, int64_t number, KxFile& source);
    int ReadTarget(const QString& line, int code, int64_t number, KxFile& source);
    void ReadInfo(const QString& line, tag_LINEINFO& info) const;

    bool m_stationRead = false;
    bool m_missingStationTold = false;
};
