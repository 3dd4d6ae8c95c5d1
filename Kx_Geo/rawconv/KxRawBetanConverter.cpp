/*
 * Recognises a BETAN file by counting its record types, and converts one in a single run over its
 * lines. Header, pressure and station records only fill m_state; a target record adds its
 * measurements and saves at once with all that has been gathered. The records must therefore come
 * before the targets they apply to.
 */
#include "rawconv/KxRawBetanConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kBetanTypes = 100;

bool IsBetanRecord(const QString& line)
{
    // More than 15 characters means that value A, which ends in column 15, is complete.
    return line.size() > 15 && line.startsWith(u' ');
}

double BetanNumber(const QString& line, int first, int count)
{
    int error = 0;
    const QString field = line.mid(first, count);
    // The size is taken from the cut field, not from `count`, because mid gives fewer characters
    // when the line ends inside the field.
    return GetDouble(field, 0, static_cast<int>(field.size()), 1, &error);
}

/// The record type of columns 2-5; -1 when it is no number.
int BetanType(const QString& line)
{
    bool ok = false;
    const int type = line.mid(2, 4).trimmed().toInt(&ok);
    return ok ? type : -1;
}

double BetanValueA(const QString& line)
{
    return BetanNumber(line, 6, 10);
}

QString BetanValueB(const QString& line)
{
    return line.mid(16, 15).trimmed();
}

QString BetanCode(const QString& line)
{
    return line.mid(33, 3).trimmed();
}

double BetanHeight(const QString& line)
{
    return BetanNumber(line, 81, 15);
}

bool IsBetanSlopeTarget(int type)
{
    return type >= 20 && type <= 29;
}

bool IsBetanLevelTarget(int type)
{
    return type >= 50 && type <= 59;
}
} // namespace

int KxRawBetanConverter::DetectBetanType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file;
    std::array<int64_t, kBetanTypes> counts{};
    bool badHeader = false;
    // A file that cannot be opened leaves the counts at 0 and so ends like one of another type,
    // with the message and 0.
    if (file.Open(path, 0, 13, 26)) {
        QString line;
        for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
            if (!IsBetanRecord(line))
                continue;
            const int type = BetanType(line);
            // Types outside the table are no part of the test.
            if (type < 0 || type >= kBetanTypes)
                continue;
            ++counts[std::size_t(type)];
            // A missing header does no harm, only one with another value A does. The tolerance is
            // there because the number is compared as a double.
            if (type == 0 && std::fabs(BetanValueA(line) - 24.0) > 1e-8)
                badHeader = true;
        }
        file.Close(0);
    }
    bool targets = false;
    for (int type = 20; type < kBetanTypes; ++type)
        targets = targets || ((type <= 39 || IsBetanLevelTarget(type)) && counts[std::size_t(type)] > 0);
    if (!badHeader && counts[10] > 0 && targets)
        return 26;
    if (showMessage)
        feedback.Ask(QStringLiteral("Betan"), 7590, 1090, 0, kxraw::Text(7591), path);
    return 0;
}

int KxRawBetanConverter::Reformat(KxFile& source)
{
    m_target.ClearLinesWritten();
    // Targets before the first station are saved under a name of question marks.
    m_state.Reset(u'?');
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        if (!IsBetanRecord(line))
            continue;
        const int type = BetanType(line);
        KxRawValues& v = m_state.values;
        if (type == 0)
            continue;
        if (type == 1 || type == 2) {
            // Type 1 fills slots 0 and 1, type 2 slots 2 and 3; value B goes into the first of the
            // pair, value A as text into the second.
            const int slot = type == 1 ? 0 : 2;
            m_state.SetHeaderText(slot, BetanValueB(line), number);
            m_state.SetHeaderText(slot + 1, FormatDouble(BetanValueA(line), 0), number);
            // SetHeaderText stores text and line but no flag, so the flags are set here.
            v.flag[std::size_t(slot)] = v.flag[std::size_t(slot + 1)] = 1;
        } else if (type == 3) {
            v.Set(4, BetanNumber(line, 16, 15));
            v.Set(5, BetanValueA(line));
            m_state.lines[3] = number;
        } else if (type == 10) {
            ReadStation(line, number);
        } else if (IsBetanSlopeTarget(type) || IsBetanLevelTarget(type)) {
            if (!ReadTarget(line, type, number, source))
                return 0;
        } else {
            // An unknown type costs a warning, not the file: the loop goes on with the next line.
            m_log.Warn(7592, {source.GetName(), number, type});
        }
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}

void KxRawBetanConverter::ReadStation(const QString& line, int64_t number)
{
    m_state.StartStation(BetanValueB(line), number);
    SetInfoField(m_state.stationInfo, 0, BetanCode(line));
    // Metres become millimetres, so a height of 1.55 is stored as 1550.
    m_state.values.Set(8, BetanHeight(line) * 1000.0);
}

int KxRawBetanConverter::ReadTarget(const QString& line, int type, int64_t number, KxFile& source)
{
    KxRawValues& v = m_state.values;
    // The values live on from target to target. Without clearing, a level target after a slope
    // target would still carry the old slope distance and zenith angle in slots 30 and 32, and an
    // eccentricity would pass to targets that have none.
    for (int slot = 14; slot <= 17; ++slot)
        v.flag[std::size_t(slot)] = 0;
    for (int slot = 30; slot <= 34; ++slot)
        v.flag[std::size_t(slot)] = 0;
    m_state.NameTarget(BetanValueB(line), number);
    // A fresh line information, so that nothing of the previous target's stays beside the new
    // code.
    m_state.targetInfo = tag_LINEINFO();
    SetInfoField(m_state.targetInfo, 0, BetanCode(line));
    v.Set(12, BetanHeight(line) * 1000.0);
    const bool level = IsBetanLevelTarget(type);
    // The type decides how the outer two fields are understood: slots 33 and 34 for horizontal
    // distance and height difference, 30 and 32 for slope distance and zenith angle. The direction
    // in the middle is the same for both.
    v.Set(level ? 33 : 30, BetanNumber(line, 36, 15));
    v.Set(31, BetanNumber(line, 51, 15));
    v.Set(level ? 34 : 32, BetanNumber(line, 66, 15));
    // 21 to 24 (51 to 54): the eccentricity in front, left, behind or right, in millimetres.
    const int eccentricity = type % 10;
    if (eccentricity >= 1 && eccentricity <= 4)
        v.Set(13 + eccentricity, BetanValueA(line) * 1000.0);
    return m_state.Save(m_target, 1, source);
}
