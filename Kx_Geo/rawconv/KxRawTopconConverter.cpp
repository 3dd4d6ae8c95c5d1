/*
 * Collects the readings of one target in the shared m_state and writes them only once a following
 * target or station, or the end of the file, shows that they are complete. Code that starts
 * something new therefore has to save before it overwrites names or values. FC6/GTS7 and FC2 save
 * through SavePending, which adjusts slot 34 and can hold resection targets back until their
 * station; RAW saves through SaveRawPending, without either step. Distances are kept in metres,
 * but instrument and target heights and offsets in millimetres. A result of 0 stands for a failed
 * write and ends the conversion.
 */
#include "rawconv/KxRawTopconConverter.h"

#include "rawconv/KxTopconValues.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{
// Takes the whole field as one number. The error code of GetDouble is dropped, so for a field that
// is no number the caller gets whatever GetDouble returned and is not told.
double TopconNumber(const QString& field)
{
    int error = 0;
    return GetDouble(field, 0, static_cast<int>(field.size()), 0, &error);
}

// Counts fields from 1, as the field settings do. A missing field comes back empty instead of
// failing, which lets callers test optional fields with isEmpty().
QString TopconField(const QStringList& fields, int n)
{
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

// Except for "OFFSET" and "NOTE" the entries end in a blank, so that a longer word with the same
// beginning does not match. ReadLine compares with the same literals; a keyword added only here
// would end up in its last branch and be read as a target.
const QStringList& TopconKeywords()
{
    static const QStringList keywords{
        QStringLiteral("JOB "),  QStringLiteral("NAME "),  QStringLiteral("INST "), QStringLiteral("DATE "),
        QStringLiteral("ATMOS "), QStringLiteral("TEMP "), QStringLiteral("UNITS "), QStringLiteral("STN "),
        QStringLiteral("BS "),   QStringLiteral("FS "),    QStringLiteral("SS "),   QStringLiteral("RES_OBS "),
        QStringLiteral("HV "),   QStringLiteral("SD "),    QStringLiteral("HD "),   QStringLiteral("OFFSET"),
        QStringLiteral("NOTE")};
    return keywords;
}
} // namespace

double KxRawTopconConverter::Angle(const QString& field) const
{
    const double value = TopconNumber(field);
    return m_sexagesimal ? HexToDec(value, 1) : value;
}

// Gives metres: with the factor 0.3048 a field of 10 becomes 3.048. Callers that need heights or
// offsets multiply by 1000 themselves.
double KxRawTopconConverter::Distance(const QString& field) const
{
    return TopconNumber(field) * m_distanceFactor;
}

int KxRawTopconConverter::ReformatTopcon6(KxFile& source, const std::array<int, 9>& settings)
{
    m_settings = settings;
    m_state.StartFile(m_target);
    m_resection.clear();
    m_pendingIsResection = false;
    m_instrumentHeightInUse = false;
    m_instrumentHeight = 0.0;
    // A "UNITS " line acts only on the lines after it, so both unit settings go back to metres and
    // unconverted angles here; otherwise those of a previous file would still hold.
    m_distanceFactor = 1.0;
    m_sexagesimal = false;
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(80);
        for (const QString& keyword : TopconKeywords()) {
            if (!line.startsWith(keyword))
                continue;
            const QStringList fields = line.mid(keyword.size()).split(separators, Qt::SkipEmptyParts);
            if (!ReadLine(keyword, fields, number, source))
                return 0;
            break;
        }
    }
    // The last target has no successor that would trigger its save. This has to come before the
    // queue is written, because a trailing "RES_OBS " target is itself put into the queue by this
    // call.
    if (!SavePending(source))
        return 0;
    // Resection targets without their station are written under the last station.
    for (KxRawConvState& queued : m_resection)
        if (!queued.Save(m_target, 1, source))
            return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

// Closes the current target, and does nothing when it has no observation, so it may be called
// before each new record. An ordinary target is written at once; a resection target is only
// queued, since its station is not known yet.
int KxRawTopconConverter::SavePending(KxFile& source)
{
    if (!m_state.HasObservation())
        return 1;
    if (m_instrumentHeightInUse && m_state.values.flag[34] > 0) {
        // Both heights are in millimetres and slot 34 is in metres, hence the division by 1000. A
        // target height that is not flagged counts as 0, whatever old number its slot still holds.
        const double th = m_state.values.flag[12] > 0 ? m_state.values.value[12] : 0.0;
        const double ih = m_instrumentHeight;
        m_state.values.value[34] -= (th + ih) / 1000.0;
    }
    m_instrumentHeightInUse = false;
    if (m_pendingIsResection) {
        // The queue keeps a full copy of the state. The observation flags 30 to 38 are then
        // cleared in the live state, or the same readings would be saved again with the next
        // target.
        m_resection.push_back(m_state);
        for (int slot = 30; slot <= 38; ++slot)
            m_state.values.flag[slot] = 0;
        return 1;
    }
    return m_state.Save(m_target, 1, source);
}

int KxRawTopconConverter::ReadLine(const QString& keyword, const QStringList& fields, int64_t line, KxFile& source)
{
    KxRawValues& v = m_state.values;
    const QString f1 = TopconField(fields, 1);
    const QString f2 = TopconField(fields, 2);
    const QString f3 = TopconField(fields, 3);
    if (keyword == QStringLiteral("JOB ") || keyword == QStringLiteral("NAME ")) {
        const int slot = keyword == QStringLiteral("JOB ") ? 0 : 1;
        v.Set(slot, TopconNumber(f1));
        m_state.texts[slot] = f1;
        m_state.lines[1] = line;
    } else if (keyword == QStringLiteral("INST ")) {
        v.Set(9, TopconNumber(f1));
        m_state.lines[4] = line;
    } else if (keyword == QStringLiteral("DATE ")) {
        v.Set(2, TopconNumber(f1));
        m_state.texts[2] = f1;
        // Splitting at everything that is no digit accepts any separator. "9:5:30" gives 9, 5 and
        // 30 and is stored as "09:05"; a lone "9" gives "09:00", because a missing part reads as
        // 0. Without any digit slot 3 stays untouched.
        const QStringList time = f2.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
        if (!time.isEmpty()) {
            v.Set(3, TopconNumber(f2));
            m_state.texts[3] = QString::asprintf("%02d:%02d", time.value(0).toInt(), time.value(1).toInt());
        }
        m_state.lines[2] = line;
    } else if (keyword == QStringLiteral("ATMOS ") || keyword == QStringLiteral("TEMP ")) {
        // The order is crossed: the first field is the temperature for slot 5, the second the
        // pressure for slot 4.
        v.Set(5, TopconNumber(f1));
        v.Set(4, TopconNumber(f2));
        m_state.lines[3] = line;
    } else if (keyword == QStringLiteral("UNITS ")) {
        // Only the first letter counts. Anything but F in the first field means metres, anything
        // but D in the second leaves angles unconverted, so an empty "UNITS " line resets both.
        m_distanceFactor = f1.startsWith(u'F') ? 0.3048 : 1.0;
        m_sexagesimal = f2.startsWith(u'D');
    } else if (keyword == QStringLiteral("STN ")) {
        return ReadStation(fields, line, source);
    } else if (keyword == QStringLiteral("HV ") || keyword == QStringLiteral("SD ")) {
        v.Set(31, Angle(f1));
        v.Set(32, Angle(f2));
        if (keyword == QStringLiteral("SD "))
            v.Set(30, Distance(f3));
    } else if (keyword == QStringLiteral("HD ")) {
        v.Set(31, Angle(f1));
        v.Set(33, Distance(f2));
        v.Set(34, Distance(f3));
    } else if (keyword == QStringLiteral("OFFSET")) {
        ReadOffset(fields, line, source);
    } else if (keyword == QStringLiteral("NOTE")) {
        // Serves the settings that are exactly 1; higher ones were already filled from the target
        // record. The text is the first field only, so it ends at the first blank or comma.
        for (int i = 0; i < 9; ++i)
            if (m_settings[i] == 1)
                SetInfoField(m_state.targetInfo, i, f1);
    } else {
        return ReadTarget(keyword, fields, line, source);
    }
    return 1;
}

int KxRawTopconConverter::ReadStation(const QStringList& fields, int64_t line, KxFile& source)
{
    // Has to run before StartStation: the pending target still belongs to the previous station,
    // and a pending "RES_OBS " target must reach the queue before the loop below writes it out.
    if (!SavePending(source))
        return 0;
    KxRawValues& v = m_state.values;
    m_state.StartStation(TopconField(fields, 1).right(16), line);
    m_instrumentHeight = Distance(TopconField(fields, 2)) * 1000.0;
    v.Set(8, m_instrumentHeight);
    const QString code = TopconField(fields, 3);
    if (!code.isEmpty())
        m_state.stationInfo.pObjType = ObjectTypeOf(code);
    v.flag[10] = 1;
    m_instrumentHeightInUse = true;
    m_pendingIsResection = false;
    // The resection targets measured before this station follow its station record.
    for (size_t i = 0; i < m_resection.size(); ++i) {
        // The first carries the station's data, so that the station record is written once, before it.
        KxRawConvState& queued = m_resection[i];
        queued.stationName = m_state.stationName;
        queued.stationInfo = m_state.stationInfo;
        queued.lines[4] = line;
        for (int slot : {7, 8, 9, 10}) {
            // With three queued targets the first keeps the flags of slots 7 to 10 and the other
            // two get 0, while all three receive the values.
            queued.values.flag[slot] = i == 0 ? v.flag[slot] : 0;
            queued.values.value[slot] = v.value[slot];
        }
        if (!queued.Save(m_target, 1, source))
            return 0;
    }
    if (!m_resection.empty()) {
        // The station has gone out with the queue, so its flags are cleared in the live state;
        // otherwise the next target would bring the station record a second time. With an empty
        // queue they stay set for that target.
        m_resection.clear();
        for (int slot : {7, 8, 9, 10})
            v.flag[slot] = 0;
    }
    return 1;
}

int KxRawTopconConverter::ReadTarget(const QString& keyword, const QStringList& fields, int64_t line,
                                     KxFile& source)
{
    if (!SavePending(source))
        return 0;
    KxRawValues& v = m_state.values;
    // Must follow SavePending, which still reads this member to decide whether the previous target
    // is queued or written.
    m_pendingIsResection = keyword == QStringLiteral("RES_OBS ");
    m_state.NameTarget(TopconField(fields, 1).right(16), line);
    v.Set(12, Distance(TopconField(fields, 2)) * 1000.0);
    if (keyword == QStringLiteral("BS ")) {
        KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
    } else {
        // Index 0 is the point type and 1 to 8 are the attributes, flagged in slots 21 to 29. A
        // setting of 3 takes the third field after the keyword; settings of 1 wait for a "NOTE",
        // and 0 or less leaves the entry alone.
        for (int i = 0; i < 9; ++i) {
            if (m_settings[i] <= 1)
                continue;
            SetInfoField(m_state.targetInfo, i, TopconField(fields, m_settings[i]));
            v.flag[21 + i] = 1;
        }
    }
    const QString third = TopconField(fields, 3);
    if (!third.isEmpty() && ObjectTypes())
        m_state.stationInfo.pObjType = ObjectTypeOf(third);
    return 1;
}

void KxRawTopconConverter::ReadOffset(const QStringList& fields, int64_t line, KxFile& source)
{
    double o = Distance(TopconField(fields, 1)) * 1000.0;
    double p = Distance(TopconField(fields, 2)) * 1000.0;
    const double vertical = TopconNumber(TopconField(fields, 3));
    // The product differs from zero only if both offsets are present. Then a warning is logged and
    // just the first is kept: 100 mm and 50 mm give 5000, so the 50 mm are dropped.
    if (std::fabs(o * p) > 0.00001) {
        m_log.Warn(6406, {source.GetName(), line});
        p = 0.0;
    }
    // A vertical offset has no slot here; it is only reported.
    if (std::fabs(vertical * m_distanceFactor * 1000.0) > 0.001)
        m_log.Warn(6425, {source.GetName(), line});
    KxRawValues& v = m_state.values;
    // The sign selects the slot and the slot holds the magnitude: 0.05 m is stored as 50 in slot
    // 14, -0.05 m as 50 in slot 16. Slots 15 and 17 do the same for the second offset, and amounts
    // below 0.001 mm set nothing.
    if (o >= 0.001)
        v.Set(14, o);
    else if (o <= -0.001)
        v.Set(16, -o);
    if (p >= 0.001)
        v.Set(15, p);
    else if (p <= -0.001)
        v.Set(17, -p);
}

int KxRawTopconConverter::SaveRaw()
{
    // RAW hands its records to the writer without the device file.
    QString name = m_state.targetName;
    return m_target.SaveValues(m_state.values, m_state.stationName, name, m_state.stationInfo, m_state.targetInfo,
                               m_state.lines, m_state.texts, 0, 0, 1, nullptr);
}

int KxRawTopconConverter::SaveRawPending()
{
    return m_state.HasObservation() ? SaveRaw() : 1;
}

int KxRawTopconConverter::ReformatTopconRaw(KxFile& source)
{
    m_state.StartFile(m_target);
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(80);
        // Splitting keeps empty parts and yields at least one item even for an empty line, so
        // items[0] exists. Items shorter than a two-character tag are skipped below.
        const QStringList items = line.split(u',');
        const QString record = items[0].trimmed().left(2);
        if (record == QStringLiteral("OC") && m_state.values.flag[7] > 0 && !SaveRawPending())
            return 0;
        for (qsizetype i = 1; i < items.size(); ++i) {
            const QString item = items[i].trimmed();
            if (item.size() >= 2 && !ReadRawItem(record, item.left(2), item.mid(2).trimmed(), number))
                return 0;
        }
        KxRawValues& v = m_state.values;
        // Both offsets with a slope distance: the offset along the sight lengthens the distance.
        if (record == QStringLiteral("SS") && v.flag[14] > 0 && v.flag[15] > 0 && v.flag[30] > 0) {
            // Slot 14 is in millimetres and the distance in metres along the slope. 500 mm at a
            // zenith angle of 50 gon add 0.5 / sin(50 / 63.66197723) = 0.5 / 0.7071, about 0.707
            // m. This waits for the end of the line because "ZE" and "SD" may come in any order.
            double along = v.value[14] / 1000.0;
            if (v.flag[32] > 0)
                along /= std::fabs(std::sin(v.value[32] / 63.66197723));
            v.value[30] += along;
            // Cleared because the offset is now part of the distance and must not be applied
            // again; the one in slot 15 is still handed on.
            v.flag[14] = 0;
        }
    }
    return SaveRaw();
}

int KxRawTopconConverter::ReadRawItem(const QString& record, const QString& tag, const QString& value, int64_t line)
{
    KxRawValues& v = m_state.values;
    const double number = TopconNumber(value);
    // A kind that is already flagged starts a new target, under the same name unless a name starts it.
    const auto fresh = [&](int slot) {
        if (v.flag[slot] <= 0)
            return 1;
        const int named = v.flag[11];
        if (!SaveRawPending())
            return 0;
        // A second "AR" without a new "FP" is another reading of the same point, so the name flag
        // is put back after the save. For slot 11 itself the caller sets a new name right away.
        if (slot != 11)
            v.flag[11] = named;
        return 1;
    };
    KxObjectTypes* types = ObjectTypes();
    if (record == QStringLiteral("JB")) {
        if (tag == QStringLiteral("DT") || tag == QStringLiteral("TM")) {
            const int slot = tag == QStringLiteral("DT") ? 2 : 3;
            v.Set(slot, number);
            m_state.texts[slot] = value;
            m_state.lines[2] = line;
        }
    } else if (record == QStringLiteral("OC")) {
        if (tag == QStringLiteral("OP")) {
            m_state.StartStation(value.right(16), line);
        } else if (tag == QStringLiteral("--") && types && !value.isEmpty()) {
            m_state.stationInfo.pObjType = types->GetObjectType(value, 1, 1);
        }
    } else if (record == QStringLiteral("LS") || record == QStringLiteral("--")) {
        if (tag == QStringLiteral("HI")) {
            v.Set(8, number * 1000.0);
            m_state.lines[4] = line;
        } else if (tag == QStringLiteral("HR") || tag == QStringLiteral("--")) {
            v.Set(12, number * 1000.0);
            m_state.lines[5] = line;
        }
    } else if (record == QStringLiteral("BK") || record == QStringLiteral("SS")) {
        const bool back = record == QStringLiteral("BK");
        if (tag == (back ? QStringLiteral("BP") : QStringLiteral("FP"))) {
            if (!fresh(11))
                return 0;
            m_state.NameTarget(value.right(16), line);
        } else if (tag == (back ? QStringLiteral("BS") : QStringLiteral("AR"))) {
            if (!fresh(31))
                return 0;
            // Turns degrees into gon: 90 becomes 100. The zenith angle below is treated alike, and
            // the sine in ReformatTopconRaw relies on it.
            v.Set(31, number / 0.9);
        } else if (!back && tag == QStringLiteral("ZE")) {
            if (!fresh(32))
                return 0;
            v.Set(32, number / 0.9);
        } else if (!back && tag == QStringLiteral("SD")) {
            if (!fresh(30))
                return 0;
            v.Set(30, number);
        } else if (!back && tag == QStringLiteral("--") && types && !value.isEmpty()) {
            m_state.targetInfo.pObjType = types->GetObjectType(value, 1, 1);
        }
    } else if (record == QStringLiteral("OF")) {
        // Offsets apply to the "SS" record that follows them. A named target that already has
        // readings is therefore written first, or it would receive the offsets of its successor.
        if (v.flag[11] > 0 && !SaveRawPending())
            return 0;
        const int slot = tag == QStringLiteral("LR") ? 15 : tag == QStringLiteral("HD") ? 14 : -1;
        // Tags other than "LR" and "HD" give -1 and are ignored, as are offsets of up to half a
        // millimetre: 0.0004 m is 0.4 mm and sets no flag.
        if (slot > 0 && std::fabs(number * 1000.0) > 0.5)
            v.Set(slot, number * 1000.0);
    }
    return 1;
}

namespace
{
/// One measurement field of an FC2 unit: start and length counted from the unit's leading blank, the position of
/// its unit character, the mode (1 or 2: the number of decimals) and the slot.
struct Fc2Field
{
    int start;
    int length;
    int unitAt;
    int mode;
    int slot;
};

struct Fc2Kind
{
    char16_t kind;
    std::array<Fc2Field, 3> fields;
    int count;
};

// Positions count from 0 at the leading blank, with the kind at 1. For "(" the first field covers
// 2 to 11 with its unit character at 12, and the next two cover 13 to 20 and 21 to 29 and share
// the one at 30. The last number of a row tells how many entries are used; the rest are zero
// fillers.
const Fc2Kind kFc2Kinds[] = {
    {u'(', {{{2, 10, 12, 2, 30}, {13, 8, 30, 2, 32}, {21, 9, 30, 2, 31}}}, 3},
    {u'W', {{{2, 10, 12, 1, 30}, {13, 8, 30, 2, 32}, {21, 9, 30, 2, 31}}}, 3},
    {u'*', {{{2, 10, 12, 2, 32}, {21, 9, 30, 2, 31}, {31, 10, 12, 2, 34}}}, 3},
    {u',', {{{2, 8, 25, 2, 32}, {10, 9, 25, 2, 31}, {}}}, 2},
    {u'/', {{{36, 9, 45, 2, 31}, {}, {}}}, 1},
    {u'<', {{{2, 7, 22, 1, 32}, {9, 8, 22, 1, 31}, {}}}, 2},
    {u'?', {{{2, 9, 11, 1, 30}, {12, 7, 27, 1, 32}, {19, 8, 27, 1, 31}}}, 3},
    {u'R', {{{2, 9, 11, 1, 33}, {19, 8, 27, 1, 31}, {28, 9, 11, 1, 34}}}, 3},
    {u'U', {{{30, 8, 38, 1, 31}, {}, {}}}, 1},
};

/// The unit without the transmission framing: from the fifth character before an end-of-text (3) through the next
/// start-of-text (2).
QString Fc2Unframed(QString unit)
{
    // With the end-of-text at 20 and the next start-of-text at 24, positions 15 to 24 go. Without
    // a start-of-text the rest of the unit goes. Each pass removes the end-of-text it found, so
    // the loop ends.
    for (qsizetype end = unit.indexOf(QChar(3)); end >= 0; end = unit.indexOf(QChar(3))) {
        const qsizetype from = std::max<qsizetype>(0, end - 5);
        const qsizetype start = unit.indexOf(QChar(2), end);
        unit.remove(from, (start < 0 ? unit.size() : start + 1) - from);
    }
    return unit;
}
} // namespace

int KxRawTopconConverter::DetectTopconType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    int type = 0;
    if (file.Open(path, 1, 13, 26)) {
        QString line;
        if (file.Read(line, 1, 0) >= 0) {
            // FC2 units are ended by underscores, levelling records begin with their job letter.
            if (line.left(80).count(u'_') >= 3)
                type = 7;
            else if (line.size() > 1 && (line.at(0) == u'b' || line.at(0) == u'c') && line.at(1) == u',')
                type = 21;
        }
        for (uint64_t number = 1; type == 0 && file.Read(line, number, 0) >= 0; ++number) {
            if (line.startsWith(u"STN "))
                type = 17;
            else if (line.startsWith(u"SS,"))
                type = 20;
        }
        file.Close(0);
    }
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Topcon"), 0, 1090, 0, kxraw::Text(5902), path);
    return type;
}

int KxRawTopconConverter::ReformatTopcon2(KxFile& source)
{
    m_state.StartFile(m_target);
    m_instrumentHeightInUse = false;
    m_instrumentHeight = 0.0;
    QString unit;
    // The text before the first underscore is no unit.
    for (int64_t number = 2; source.Read(unit, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        unit = Fc2Unframed(unit).left(128);
        if (unit.isEmpty())
            continue;
        const qsizetype quote = unit.lastIndexOf(u'`');
        // The type character is kept and the content restarts after the last backquote: "+12`13"
        // becomes "+13".
        if (quote > 0)
            unit = unit.left(1) + unit.mid(quote + 1);
        if (!ReadFc2Unit(unit, number - 1, source))
            return 0;
    }
    if (!SavePending(source))
        return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

// Needs a unit that is not empty, as it reads the first character unchecked; ReformatTopcon2 skips
// empty ones.
int KxRawTopconConverter::ReadFc2Unit(const QString& unit, int64_t number, KxFile& source)
{
    const char16_t type = unit.at(0).unicode();
    const QString content = unit.mid(1);
    KxRawValues& v = m_state.values;
    // Both ranges together cover "!" to ")", the project and station units. They end the pending
    // target before any value is replaced; a height or measurement unit instead adds to the
    // current target.
    const bool closesWithStation = (type >= u'!' && type <= u'&') || (type >= u'\'' && type <= u')');
    if (closesWithStation || type == u'+') {
        const bool inUse = m_instrumentHeightInUse;
        if (!SavePending(source))
            return 0;
        // A target keeps the station's instrument height for the following targets.
        m_instrumentHeightInUse = type == u'+' && inUse;
    }
    const double value = TopconNumber(content);
    switch (type) {
    case u'!':
    case u'"':
        v.Set(type == u'!' ? 0 : 1, value);
        m_state.texts[type == u'!' ? 0 : 1] = content.trimmed();
        m_state.lines[1] = number;
        break;
    case u'#':
        v.Set(9, value);
        m_state.lines[4] = number;
        break;
    case u'$':
        v.Set(2, value);
        m_state.texts[2] = content.trimmed();
        m_state.lines[2] = number;
        break;
    case u'%':
    case u'&':
        v.Set(type == u'%' ? 5 : 4, value);
        m_state.lines[3] = number;
        break;
    case u'\'':
        m_state.StartStation(content.trimmed().right(16), number);
        break;
    case u'(':
        m_state.stationInfo.pObjType = ObjectTypeOf(content.trimmed());
        v.flag[10] = 1;
        break;
    case u')':
        m_instrumentHeight = value * 1000.0;
        v.Set(8, m_instrumentHeight);
        // Set here, after the common step above has cleared it, so that SavePending uses the new
        // height for the targets of this station.
        m_instrumentHeightInUse = true;
        break;
    case u'+':
        m_state.NameTarget(content.trimmed().right(16), number);
        break;
    case u'*':
        m_state.targetInfo.pObjType = ObjectTypeOf(content.trimmed());
        v.flag[21] = 1;
        break;
    case u',':
        v.Set(12, value * 1000.0);
        break;
    case u' ':
        ReadFc2Measurement(unit, number, source);
        break;
    default:
        break;
    }
    return 1;
}

// Gets the whole unit with its leading blank, since the columns in kFc2Kinds count from there. The
// first row with the matching kind is used; an unknown kind is logged and skipped without ending
// the conversion.
void KxRawTopconConverter::ReadFc2Measurement(const QString& unit, int64_t number, KxFile& source)
{
    const char16_t kind = unit.size() > 1 ? unit.at(1).unicode() : u' ';
    for (const Fc2Kind& k : kFc2Kinds) {
        if (k.kind != kind)
            continue;
        for (int i = 0; i < k.count; ++i)
            GetTopconRawValue(unit, k.fields[i].start, k.fields[i].length, k.fields[i].unitAt, m_state.values,
                              k.fields[i].slot, k.fields[i].mode);
        m_state.lines[5] = number;
        return;
    }
    m_log.Note(6424, {source.GetName(), number, QChar(kind)});
}
