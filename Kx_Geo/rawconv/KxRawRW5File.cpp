/*
 * Recognises RW5 files and converts them record by record. An observation is not saved when it is
 * read: it stays pending in m_state because its attribute lines follow it, and WritePending saves
 * it when the next observation or station record or the end of the file comes. ReadUnits goes
 * through the file beforehand, since lengths and angles depend on m_unit and m_gon. A run with
 * protocol set goes the same way and gives the same warnings but saves no record.
 */
#include "rawconv/KxRawRW5File.h"

#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "objects/KxObjectType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <cmath>

namespace
{
// Metres per foot, used when the mode record gives the distance unit 0.
constexpr double kRW5UsFoot = 0.3048006096;

QString RW5Module()
{
    return QStringLiteral("RW5File");
}

bool IsRW5Observation(const QString& code)
{
    static const char16_t* const codes[] = {u"TR", u"SS", u"BD", u"BR", u"FD", u"FR", u"BK"};
    for (const char16_t* c : codes)
        if (code == QStringView(c))
            return true;
    return false;
}

double RW5Number(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
}

/// The unit integer behind a two-letter prefix, read as an unsigned number: -1 (no unit) when the field has
/// another prefix or the number is negative.
int RW5UnitCode(const QString& field, QStringView prefix)
{
    if (!field.startsWith(prefix))
        return -1;
    const int64_t code = GetInt(field.mid(2));
    return code < 0 ? -1 : static_cast<int>(code);
}

/// The text of field 0 after its first ":" up to a further ":".
QString RW5AfterColon(const QString& line)
{
    return KxRW5Records::Field(line, 0).section(u':', 1, 1);
}
} // namespace

// Accepts a file once it has seen a mode, a job, a station and an observation record, in whatever
// order, and stops reading there. A file that cannot be opened gives 0 without the question.
int KxRawRW5File::IsRW5RawFile(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return 0;
    bool mode = false, job = false, station = false, observation = false;
    QString line;
    for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        const QString head = line.left(9);
        mode = mode || head.startsWith(u"MO");
        job = job || head.startsWith(u"JB");
        station = station || head.startsWith(u"OC");
        observation = observation || IsRW5Observation(head.left(2));
        if (mode && job && station && observation) {
            file.Close(0);
            return 1;
        }
    }
    file.Close(0);
    if (showMessage)
        feedback.Ask(RW5Module(), 0, 1050, 1, kxraw::Text(7576), path);
    return 0;
}

int KxRawRW5File::GetRawTypeNew(const QString& path, int showMessage, KxFeedback& feedback)
{
    return IsRW5RawFile(path, showMessage, feedback) ? 24 : 0;
}

// Looks for the first field after the record code that begins with code and gives the rest of it:
// in "SS,OP1,FP2,AR90.0000,SD12.5" the code "SD" gives "12.5". When nothing is found, value is
// left as it was.
int KxRawRW5File::FindField(const QString& record, const QString& code, QString& value)
{
    const QStringList fields = record.split(u',');
    for (qsizetype i = 1; i < fields.size(); ++i) {
        // Text from "--" on is a note; it is cut off so that letters in a note are not taken for a
        // field code.
        const qsizetype notes = fields[i].indexOf(u"--");
        const QString field = notes < 0 ? fields[i] : fields[i].left(notes);
        if (field.startsWith(code)) {
            value = field.mid(code.size());
            return 1;
        }
    }
    return 0;
}

void KxRawRW5File::SetTargetAttributes(tag_LINEINFO& info, const KxRW5Records::Pairs& pairs) const
{
    KxRW5Records::ApplyAttributeNumbers(m_options.keys, pairs, m_options.maxAttributes, info.attributes);
}

int KxRawRW5File::Reformat(KxFile& source, bool protocol)
{
    m_log.SetModule(RW5Module());
    const int result = ReformatLines(source, protocol);
    // Reset on success and failure alike, so that the module name does not stick to later messages
    // of the log.
    m_log.SetModule(QString());
    if (result && !protocol)
        m_log.EndOfFile(m_target, source);
    return result;
}

int KxRawRW5File::ReformatLines(KxFile& source, bool protocol)
{
    m_state.StartFile(m_target);
    m_stationValid = m_pending = m_resection = false;
    m_station.clear();
    m_pairs.clear();
    m_openLines.clear();
    // Must come before the loop, as the first height or distance already needs the unit.
    ReadUnits(source, protocol);
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        const QString code = KxRW5Records::Field(line, 0);
        int written = 1;
        // Resection records and readings are written as "--" lines, so they are tested by their
        // beginning. What none of the branches knows is searched for attribute pairs, which
        // collect in m_pairs for the pending observation.
        if (code == u"OC" || line.startsWith(u"--Resection"))
            written = ReadStation(line, code == u"OC" ? 1 : 2, number, source, protocol);
        else if (code == u"LS")
            ReadHeights(line);
        else if (IsRW5Observation(code) || line.startsWith(u"--Reading"))
            written = ReadObservation(line, IsRW5Observation(code) ? 1 : 2, number, source, protocol);
        else
            KxRW5Records::AttributePairs(line, &m_pairs, nullptr);
        if (!written)
            return 0;
    }
    // The last observation has no record after it that would release it.
    return m_stationValid ? WritePending(source, protocol) : 1;
}

// Takes the units from the first mode record and looks no further.
// "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU0" has UN1 in field 2 and AU0 in field 6, which means metres and
// angles not in gon.
void KxRawRW5File::ReadUnits(KxFile& source, bool protocol)
{
    QString line;
    int distance = -1, angle = -1;
    for (uint64_t n = 1; source.Read(line, n, 0) >= 0; ++n) {
        if (!line.startsWith(u"MO"))
            continue;
        const QString mode = line.left(80);
        distance = RW5UnitCode(KxRW5Records::Field(mode, 2), u"UN");
        angle = RW5UnitCode(KxRW5Records::Field(mode, 6), u"AU");
        break;
    }
    // A missing or unknown unit falls back to metres and to angles not in gon. The questions below
    // tell the user so, but not in a protocol run.
    m_unit = distance == 0 ? kRW5UsFoot : 1.0;
    m_gon = angle == 1;
    if (protocol)
        return;
    if (distance != 0 && distance != 1)
        m_feedback.Ask(RW5Module(), 0, 1050, 1, kxraw::Text(7577), source.GetName());
    if (angle != 0 && angle != 1)
        m_feedback.Ask(RW5Module(), 0, 1050, 1, kxraw::Text(7578), source.GetName());
}

// Gives the pending observation the attribute pairs collected so far and saves it. The mark and
// the pairs are cleared first, so that neither a second record nor the next target gets them.
// Returns 0 only when the save fails.
int KxRawRW5File::WritePending(KxFile& source, bool protocol)
{
    if (!m_pending)
        return 1;
    m_pending = false;
    SetTargetAttributes(m_state.targetInfo, m_pairs);
    m_pairs.clear();
    return protocol ? 1 : m_state.Save(m_target, 1, source);
}

// Handles an "OC" record (kind 1) and a "--Resection" line (kind 2). The pending observation is
// written first, because it still belongs to the old station and StartStation is about to change
// the shared state.
int KxRawRW5File::ReadStation(const QString& line, int kind, int64_t number, KxFile& source, bool protocol)
{
    if (m_stationValid && m_pending) {
        if (!WritePending(source, protocol))
            return 0;
        m_stationValid = false;
    }
    const QString field = KxRW5Records::Field(line, 1);
    if (!field.startsWith(kind == 1 ? u"OP" : u"PN"))
        return 1;
    const QString name = field.mid(2);
    if (kind == 1 && m_resection) {
        // The station of a resection is told again by its "OC" record.
        if (name == m_station) {
            // Writing the last resection reading has cleared the mark above. It is set again here,
            // or the observations after the "OC" record would be refused for want of a station.
            m_stationValid = true;
            m_resection = false;
        } else {
            m_log.Warn(7579, {source.GetName(), number});
        }
        return 1;
    }
    KxRawValues& v = m_state.values;
    m_state.StartStation(name, number);
    // Heights of the station before must not pass to the new one.
    v.flag[8] = v.flag[12] = 0;
    m_stationValid = true;
    m_station = name;
    m_resection = kind == 2;
    const QString height = RW5AfterColon(line);
    // The height stands in field 0 behind the colon, as in "--Resection:HI5.0". In feet this gives
    // 5.0 * 0.3048006096 * 1000, about 1524.003 mm.
    if (kind == 2 && height.startsWith(u"HI"))
        v.Set(8, RW5Number(height.mid(2)) * m_unit * 1000.0);
    m_pending = false;
    return 1;
}

void KxRawRW5File::ReadHeights(const QString& line)
{
    // Heights without a valid station are ignored.
    if (!m_stationValid)
        return;
    const QString instrument = KxRW5Records::Field(line, 1);
    const QString target = KxRW5Records::Field(line, 2);
    if (instrument.startsWith(u"HI"))
        m_state.values.Set(8, RW5Number(instrument.mid(2)) * m_unit * 1000.0);
    if (target.startsWith(u"HR"))
        m_state.values.Set(12, RW5Number(target.mid(2)) * m_unit * 1000.0);
}

double KxRawRW5File::Angle(const QString& text) const
{
    const double value = RW5Number(text);
    return m_gon ? value : HexToDec(value, 1);
}

int KxRawRW5File::ReadObservation(const QString& line, int kind, int64_t number, KxFile& source, bool protocol)
{
    if (!m_stationValid) {
        // Never written: there is no station to write it under.
        m_log.Warn(6358, {source.GetName(), number});
        return 1;
    }
    // Has to run before anything of this line goes into m_state, which still holds the previous
    // observation. It also runs for a reading that is ignored just below.
    if (!WritePending(source, protocol))
        return 0;
    // Readings on "--" lines count only while a resection is open.
    if (kind == 2 && !m_resection)
        return 1;
    const QString target = kind == 1 ? KxRW5Records::Field(line, 2) : RW5AfterColon(line);
    // At least one character of a name must follow the two-letter prefix.
    if (target.size() < 3 || !(target.startsWith(u"FP") || target.startsWith(u"BP")))
        return 1;
    const QString name = target.mid(2);
    if (name == m_station)
        m_log.Warn(6359, {source.GetName(), number, m_station});
    m_state.NameTarget(name, number);
    KxRawValues& v = m_state.values;
    // Distance and angles of the previous observation must not show up in this one. Slot 12 is
    // left alone, so the target height carries over until a new one is read.
    v.flag[30] = v.flag[31] = v.flag[32] = 0;
    QString value;
    if (FindField(line, QStringLiteral("SD"), value)) {
        const double distance = RW5Number(value) * m_unit;
        v.value[30] = distance;
        // A distance of zero is stored but not marked as given.
        if (std::fabs(distance) > 0.0001)
            v.flag[30] = 1;
    }
    // "BC" is looked for only when the record has no "AR".
    if (FindField(line, QStringLiteral("AR"), value) || FindField(line, QStringLiteral("BC"), value))
        v.Set(31, Angle(value));
    if (FindField(line, QStringLiteral("ZE"), value))
        v.Set(32, Angle(value));
    if (kind == 2 && FindField(line, QStringLiteral("HR"), value))
        v.Set(12, RW5Number(value) * m_unit * 1000.0);
    ReadDescription(line);
    // Only marked here; attribute lines may still follow before WritePending saves the record.
    m_pending = true;
    return 1;
}

void KxRawRW5File::ReadDescription(const QString& line)
{
    const QString field = KxRW5Records::Field(line, 6).trimmed();
    // With the line options off, or without the leading "--", SplitDescription is told not to
    // split.
    const bool split = (m_options.lineCode || m_options.loadLines) && field.startsWith(u"--");
    const KxRW5Records::Description description = KxRW5Records::SplitDescription(field, m_options.words, split);
    // Only the note mark "--" in front of the code is dropped.
    const QString code = description.proper.startsWith(u"--") ? description.proper.mid(2) : description.proper;
    // Comes before the line status, which takes the code from the object type in targetInfo and
    // falls back on the text of the field.
    SetInfoField(m_state.targetInfo, 0, code);
    if (m_options.loadLines)
        SetLineStatus(m_state.targetInfo.pObjType ? m_state.targetInfo.pObjType->GetCode() : code,
                      description.control);
}

// Sets the line code from the control word: 1 starts a line, 2 goes on, 3 ends and 9 closes it.
// Four points of one code with the words start, none, end, none get "1", "2", "3" and an empty
// text.
void KxRawRW5File::SetLineStatus(const QString& code, const QString& control)
{
    QString& status = m_state.targetInfo.lineCode;
    status.clear();
    const KxRW5Records::LineWords& words = m_options.words;
    // A code has an open line or none: the lines of a code that ended take no more vertices, so that a look-up
    // per observation does what a scan of every line opened so far would.
    if (control == words.start) {
        status = QStringLiteral("1");
        m_openLines.insert(code);
        return;
    }
    // Without an open line of this code the status stays empty, even when the control word is an
    // end or a close.
    if (!m_openLines.contains(code))
        return;
    if (control == words.end || control == words.close) {
        status = control == words.end ? QStringLiteral("3") : QStringLiteral("9");
        m_openLines.remove(code);
        return;
    }
    status = QStringLiteral("2");
}
