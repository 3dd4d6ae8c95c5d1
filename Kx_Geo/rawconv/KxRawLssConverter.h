#pragma once
// KxRawLssConverter: converts one LSS measurement file (raw type 19, "*.00?") into records of the native raw
// file. Records are comma-separated; field 0 is the code: 0 a remark, 1 the parameters (angle unit "DMS",
// "DDEG" or "GRADS"; kind "VASD", "VAHD" or "LDHD"), 3 a station (name, instrument height in field 4), 4 a target
// (name and code in field 6), 5 a target named after the station ("station.field 1"). Target fields: 2 the
// direction, 3 the zenith angle or height difference, 4 the slope or horizontal distance, 5 the target height
// (m; empty keeps the previous one of the station), 6 the code text, whose line marks KxLssLines reads. Angles are
// in ten-thousandths of their unit.

#include "rawconv/KxLssLines.h"
#include "rawconv/KxRawConverter.h"

class KxRawLssConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source);

private:
    enum class AngleUnit { Dms, Degrees, Gon };
    enum class Kind { ZenithSlope, ZenithHorizontal, HeightHorizontal };

    void ReadParameters(const QStringList& fields, int64_t line, KxFile& source);
    void ReadStation(const QStringList& fields, int64_t line);
    int ReadTarget(const QStringList& fields, int code, int64_t line, KxFile& source);
    double Angle(const QString& field) const;

    KxLssLines m_lines;
    AngleUnit m_unit = AngleUnit::Dms;
    Kind m_kind = Kind::ZenithSlope;
    bool m_stationRead = false;
    double m_targetHeight = 0.0; ///< metres
};
