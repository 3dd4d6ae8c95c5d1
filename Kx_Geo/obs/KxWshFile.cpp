/*
 * Builds the WSH lines in memory, station by station: a header, then station records each followed
 * by the targets measured at that instrument height. Every record starts as a blank line of fixed
 * width, and fields are laid over it by column, so the offsets and the widths of the number
 * pictures must agree. A target without a usable set of values becomes a message in the skipped
 * list instead of a line.
 */
#include "obs/KxWshFile.h"

#include "obs/KxObsFileLine.h"
#include "obs/KxObsTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr double kxWshHeightChange = 0.0005; ///< m an instrument height must change to write a new station record

void PutWshNumber(QString& line, double value, int start, const QString& picture)
{
    // The picture goes in first and replaces exactly as many characters as it has, so the line
    // keeps its length and the columns behind it do not move.
    line.replace(start, picture.size(), picture);
    SetDouble(value, line, start, picture.size());
}

QString WshStationRecord(const QString& name, double ih)
{
    QString line(69, u' ');
    line.replace(0, 3, QStringLiteral("100"));
    line.replace(3, 16, KxObsFileLine::NameField(name));
    PutWshNumber(line, ih, 62, QStringLiteral("##.####"));
    return line;
}

/// The object-type code: the first word of the object info, right-aligned in 4 characters.
QString WshObjectCode(const QString& objInfo)
{
    // Empty object info gives four blanks, so the field keeps its width.
    return objInfo.section(u' ', 0, 0, QString::SectionSkipEmpty).left(4).rightJustified(4);
}

/// True when the target is polar (distance, direction, height difference, not levelled) or a direction with a
/// zenith angle; the values to write in `hzZenithSlopeHeight`.
bool WshValues(const KxObsTarget& t, double (&values)[4])
{
    const uint32_t polar = kxObsDistance | kxObsDirection | kxObsHeight;
    if ((t.flags & polar) == polar && t.sigmaE >= 0) {
        // Moves the height difference from the ground points to the instrument axis and target
        // sign: dH 2.0, ih 1.5 and th 1.8 give g = 2.3.
        const double g = t.dH - t.ih + t.th;
        values[0] = t.hz;
        values[1] = ArcTan(t.e, g, KxAngleGon);
        values[2] = std::sqrt(t.e * t.e + g * g);
        values[3] = g;
        return true;
    }
    if (t.Has(kxObsDirection) && t.Has(kxObsZenith)) {
        values[0] = t.hz;
        // For a zenith target dH holds the angle itself, not a height; slope distance and height
        // difference are then written as 0.
        values[1] = t.dH;
        values[2] = 0;
        values[3] = 0;
        return true;
    }
    return false;
}

QString WshTargetRecord(const KxObsTarget& t, const double (&values)[4])
{
    QString line(90, u' ');
    line.replace(0, 3, QStringLiteral("300"));
    line.replace(3, 16, KxObsFileLine::NameField(t.name));
    PutWshNumber(line, values[0], 20, QStringLiteral("###.######"));
    PutWshNumber(line, values[1], 31, QStringLiteral("###.######"));
    PutWshNumber(line, values[2], 42, QStringLiteral("#####.####"));
    PutWshNumber(line, values[3], 53, QStringLiteral("###.####"));
    PutWshNumber(line, t.Has(kxObsHeights) ? t.th : 0.0, 62, QStringLiteral("##.####"));
    line.replace(69, 16, QStringLiteral("  0.0000  0.0000"));
    line.replace(86, 4, WshObjectCode(t.objInfo));
    return line;
}

void AppendWshStation(const KxObsStationRecord& station, KxWshFile::Output& out)
{
    double lastIh = 0;
    for (qsizetype i = 0; i < station.targets.size(); ++i) {
        const KxObsTarget& t = station.targets[i];
        // Compared with the height last written, not with the previous target's, so small steps
        // add up until they pass the limit: after 1.5000, 1.5003 writes nothing new but 1.5006
        // does.
        const bool newHeight = t.Has(kxObsHeights) && std::fabs(t.ih - lastIh) > kxWshHeightChange;
        // The first target always brings a station record, with height 0 if it carries no heights;
        // a station without targets writes nothing.
        if (i == 0 || newHeight) {
            lastIh = t.Has(kxObsHeights) ? t.ih : lastIh;
            out.lines.append(WshStationRecord(station.name, lastIh));
        }
        double values[4] = {};
        if (WshValues(t, values))
            out.lines.append(WshTargetRecord(t, values));
        else
            out.skipped.append(kxw::Format(kxobs::Text(21282), station.name.trimmed(), t.name.trimmed()));
    }
}
} // namespace

KxWshFile::Output KxWshFile::Lines(const QList<KxObsStationRecord>& stations, const QString& comment)
{
    Output out;
    const QString rule = QStringLiteral("#") + QString(85, u'-');
    out.lines << rule << QStringLiteral("# ") + comment << rule << QStringLiteral("### Version 7.5");
    for (const KxObsStationRecord& station : stations)
        AppendWshStation(station, out);
    return out;
}
