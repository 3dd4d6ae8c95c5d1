/*
 * Splits each line at its commas and lets the code in field 0 decide what happens. Parameters and
 * stations only change the state under which later targets are read, so their order in the file
 * matters; each target read after a station is written at once.
 */
#include "rawconv/KxRawLssConverter.h"

#include "rawconv/KxRawConvLog.h"

#include "utilities/KxNumbers.h"

namespace
{
double LssNumber(const QString& field)
{
    int error = 0;
    return GetDouble(field, 0, static_cast<int>(field.size()), 0, &error);
}

// A short record yields an empty text for a field it lacks instead of an access past the end.
QString LssField(const QStringList& fields, int n)
{
    return n < fields.size() ? fields[n] : QString();
}
} // namespace

int KxRawLssConverter::Reformat(KxFile& source)
{
    m_state.StartFile(m_target);
    m_lines = KxLssLines();
    // Without a parameter record, angles count as degrees, minutes and seconds, with zenith angle
    // and slope distance.
    m_unit = AngleUnit::Dms;
    m_kind = Kind::ZenithSlope;
    m_stationRead = false;
    m_targetHeight = 0.0;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u',');
        bool ok = false;
        const int code = fields[0].trimmed().toInt(&ok);
        // A first field that is not a number is treated like code 0. The remark is cut from the
        // whole line, so its own commas stay: "0,a,b" gives "a,b".
        if (!ok || code == 0) {
            const qsizetype comma = line.indexOf(u',');
            if (comma >= 0)
                m_target.SetRemark(line.mid(comma + 1));
        } else if (code == 1) {
            ReadParameters(fields, number, source);
        } else if (code == 3) {
            ReadStation(fields, number);
        } else if ((code == 4 || code == 5) && !ReadTarget(fields, code, number, source)) {
            // A failed write ends the conversion at once, without the end-of-file step; codes
            // other than those above are passed over.
            return 0;
        }
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}

void KxRawLssConverter::ReadParameters(const QStringList& fields, int64_t line, KxFile& source)
{
    // An unknown unit or kind gives warning 6403 and leaves the earlier setting in force.
    const QString unit = LssField(fields, 1);
    if (unit.contains(QStringLiteral("DMS")))
        m_unit = AngleUnit::Dms;
    else if (unit.contains(QStringLiteral("DDEG")))
        m_unit = AngleUnit::Degrees;
    else if (unit.contains(QStringLiteral("GRADS")))
        m_unit = AngleUnit::Gon;
    else
        m_log.Warn(6403, {source.GetName(), line, unit});
    const QString kind = LssField(fields, 2);
    if (kind.contains(QStringLiteral("VASD")))
        m_kind = Kind::ZenithSlope;
    else if (kind.contains(QStringLiteral("VAHD")))
        m_kind = Kind::ZenithHorizontal;
    else if (kind.contains(QStringLiteral("LDHD")))
        m_kind = Kind::HeightHorizontal;
    else
        m_log.Warn(6403, {source.GetName(), line, kind});
}

void KxRawLssConverter::ReadStation(const QStringList& fields, int64_t line)
{
    m_state.StartStation(LssField(fields, 1).trimmed().right(16), line);
    // The height comes in metres and is held in millimetres, 1.55 as 1550. Line marks and target
    // height of the previous station end here.
    m_state.values.Set(8, LssNumber(LssField(fields, 4)) * 1000.0);
    m_lines.ResetLines();
    m_targetHeight = 0.0;
    m_stationRead = true;
}

// Brings angles to gon. In degrees, 900000 is 90 and gives 100 gon; 1234530 becomes 123.4530,
// which HexToDec reads as 123 degrees 45 minutes 30 seconds.
double KxRawLssConverter::Angle(const QString& field) const
{
    const double value = LssNumber(field) / 10000.0;
    switch (m_unit) {
    case AngleUnit::Dms:
        return HexToDec(value, 1);
    case AngleUnit::Degrees:
        return value / 0.9;
    case AngleUnit::Gon:
        break;
    }
    return value;
}

int KxRawLssConverter::ReadTarget(const QStringList& fields, int code, int64_t line, KxFile& source)
{
    // A target before the first station has nothing to refer to; it is skipped with a warning and
    // reading goes on.
    if (!m_stationRead) {
        m_log.Warn(6358, {source.GetName(), line});
        return 1;
    }
    KxRawValues& v = m_state.values;
    // With code 5, station "S1" and field 1 "3" give "S1.3". Names are cut to their last 16
    // characters, which keeps the distinguishing end.
    const QString name = code == 5 ? m_state.stationName.trimmed() + u'.' + LssField(fields, 1).trimmed()
                                   : LssField(fields, 6).trimmed();
    m_state.NameTarget(name.right(16), line);
    v.Set(31, Angle(LssField(fields, 2)));
    if (m_kind == Kind::HeightHorizontal)
        v.Set(34, LssNumber(LssField(fields, 3)));
    else
        v.Set(32, Angle(LssField(fields, 3)));
    // Only the kind with slope distances fills slot 30; the other two hold a horizontal distance
    // for slot 33.
    v.Set(m_kind == Kind::ZenithSlope ? 30 : 33, LssNumber(LssField(fields, 4)));
    const QString height = LssField(fields, 5);
    // An empty field keeps the height of the target before, or 0 for the first one of a station.
    if (!height.trimmed().isEmpty())
        m_targetHeight = LssNumber(height);
    v.Set(12, m_targetHeight * 1000.0);
    m_lines.GetLineInfo(LssField(fields, 6), m_state.targetInfo, ObjectTypes());
    if (!m_state.Save(m_target, 1, source))
        return 0;
    // The record is already written; equal names only bring a warning.
    if (m_state.targetName == m_state.stationName)
        m_log.Warn(6359, {source.GetName(), line, m_state.stationName});
    return 1;
}
