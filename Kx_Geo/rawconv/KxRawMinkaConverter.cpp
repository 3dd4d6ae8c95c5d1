/*
 * Reads a measurement file line by line and dispatches on the two-digit record code in front. A
 * station line sets up m_state, and a target line fills the target part of the same state and
 * saves it as a record at once, so targets belong to the last station read. Lengths in metres
 * become millimetres for heights and eccentricities, while distances stay in metres.
 */
#include "rawconv/KxRawMinkaConverter.h"

#include "rawconv/KxRawConvLog.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
/// The text of the 1-based columns first to last.
QString MinkaField(const QString& line, int first, int last)
{
    // QString::mid counts from 0, so columns 4 to 17 become mid(3, 14). A line that ends before
    // the field gives an empty text.
    return line.mid(first - 1, last - first + 1);
}

double MinkaNumber(const QString& line, int first, int last)
{
    int error = 0;
    const QString field = MinkaField(line, first, last);
    return GetDouble(field, 0, static_cast<int>(field.size()), 1, &error);
}

bool MinkaCounts(double eccentricity)
{
    // Less than a tenth of a millimetre counts as no eccentricity.
    return std::fabs(eccentricity) > 0.0001;
}
} // namespace

int KxRawMinkaConverter::Reformat(KxFile& source)
{
    m_target.ClearLinesWritten();
    m_state.Reset(u'?');
    m_stationRead = false;
    m_missingStationTold = false;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        if (line.startsWith(QStringLiteral("00")))
            continue;
        bool ok = false;
        const int code = QStringView(line).left(2).toInt(&ok);
        if (ok && code == 10) {
            ReadStation(line, number, source);
        } else if (ok && (code == 13 || code == 20 || code == 25)) {
            if (!ReadTarget(line, code, number, source))
                return 0;
        } else {
            // Blank lines and lines whose first two columns are no number also end up here and do
            // not stop the conversion.
            m_log.Warn(6366, {source.GetName(), number});
        }
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}

void KxRawMinkaConverter::ReadInfo(const QString& line, tag_LINEINFO& info) const
{
    const QString code = MinkaField(line, 74, 77).trimmed();
    info.pObjType = ObjectTypeOf(code);
    const QString first = MinkaField(line, 19, 21).trimmed();
    const QString second = MinkaField(line, 79, 88).trimmed();
    // The bar stays when one part is missing, so the position tells the parts apart: "A" alone
    // gives "A|" and "B" alone gives "|B". With both empty there is no text at all.
    info.attributes = first.isEmpty() && second.isEmpty() ? QString() : first + u'|' + second;
}

void KxRawMinkaConverter::ReadStation(const QString& line, int64_t number, KxFile& source)
{
    if (MinkaCounts(MinkaNumber(line, 30, 36)) && MinkaCounts(MinkaNumber(line, 38, 44)))
        m_log.Warn(6404, {source.GetName(), number});
    m_state.StartStation(MinkaField(line, 4, 17).trimmed(), number);
    m_state.values.Set(8, MinkaNumber(line, 23, 28) * 1000.0);
    ReadInfo(line, m_state.stationInfo);
    m_stationRead = true;
}

int KxRawMinkaConverter::ReadTarget(const QString& line, int code, int64_t number, KxFile& source)
{
    const QString name = source.GetName();
    // Told once per file; the targets are converted all the same.
    if (!m_stationRead && !m_missingStationTold) {
        m_log.Warn(6358, {name, number});
        m_missingStationTold = true;
    }
    m_state.lines[5] = number;
    m_state.targetName = MinkaField(line, 4, 17).trimmed();
    if (m_state.targetName == m_state.stationName)
        m_log.Warn(6359, {name, number, m_state.stationName});
    double along = MinkaNumber(line, 30, 36);
    double across = MinkaNumber(line, 38, 44);
    if (code == 13) {
        m_log.Warn(6407, {name, number});
    } else if (code == 25) {
        m_log.Warn(6405, {name, number});
        // Code 25 replaces the eccentricity in the columns by 1 mm, which is above the limit of
        // MinkaCounts and so is written to slot 14.
        along = 0.001;
    }
    // Only one eccentricity is kept per target; the one along the sight wins.
    if (MinkaCounts(along) && MinkaCounts(across)) {
        m_log.Warn(6406, {name, number});
        across = 0.0;
    }
    KxRawValues& v = m_state.values;
    v.Set(11, 0.0);
    v.Set(12, MinkaNumber(line, 23, 28) * 1000.0);
    v.Set(31, MinkaNumber(line, 56, 63));
    v.Set(32, MinkaNumber(line, 65, 72));
    const double distance = MinkaNumber(line, 46, 54);
    // Without a zenith angle the distance goes to slot 33 instead of 30, and the flag that Set has
    // just raised for slot 32 is taken back. The test therefore has to follow the Set above.
    if (std::fabs(v.value[32]) > 0.01) {
        v.Set(30, distance);
    } else {
        v.Set(33, distance);
        v.flag[32] = 0;
    }
    // The sign picks the slot and the amount is stored positive in millimetres: -0.25 along gives
    // 250 in slot 16, 0.1 across gives 100 in slot 15.
    if (MinkaCounts(along))
        v.Set(along > 0 ? 14 : 16, std::fabs(along) * 1000.0);
    if (MinkaCounts(across))
        v.Set(across > 0 ? 15 : 17, std::fabs(across) * 1000.0);
    ReadInfo(line, m_state.targetInfo);
    return m_state.Save(m_target, 1, source);
}
