/*
 * Turns one Sokkia SDR file into records of the raw writer, in two passes over the file. Reformat
 * first lets FindResections collect the stations computed by resections, then feeds the lines
 * after the header one by one to ReadLine. ReadLine hands each line to the slot readers, which
 * match it against the columns and conditions of the option table and gather what they find in
 * m_state. That state lasts from line to line, so an observation is saved together with the
 * station and target values read before it.
 */
#include "rawconv/KxRawSokkiaConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"
#include "rawconv/KxSokkiaColumns.h"
#include "rawfile/KxRawTexts.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// Drops the error code of GetDouble; ReadPrismConstant needs that code and therefore calls
// GetDouble itself.
double SokkiaNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
}

double SokkiaCyclic(double angle)
{
    AdaptCyclically(200.0, &angle, 400.0, 200.0);
    return angle;
}

bool SokkiaIsStationOfResection(const QString& line)
{
    return line.startsWith(QStringLiteral("02RS")) || line.startsWith(QStringLiteral("92RS"));
}
} // namespace

void KxRawSokkiaConverter::FindResections(KxFile& source)
{
    m_resectionStations.clear();
    int64_t open = 0;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        if (line.startsWith(QStringLiteral("13NMResection"))) {
            // A new heading before the station of the previous one leaves that one without an
            // entry, and the warning names the earlier line.
            if (open > 0)
                m_log.Warn(6429, {source.GetName(), open});
            open = number;
        } else if (SokkiaIsStationOfResection(line)) {
            if (open == 0) {
                m_log.Warn(6430, {source.GetName(), number});
                continue;
            }
            // Both spellings are stored with the type 02, so a 92RS record is later read as 02RS.
            m_resectionStations[open] = QStringLiteral("02") + line.mid(2);
            open = 0;
        }
    }
    if (open > 0)
        m_log.Warn(6429, {source.GetName(), open});
}

// Returns 0 only when a save fails. A file that is empty or lacks the 00 header gives 1 with
// nothing written, because 0 would stop the whole run.
int KxRawSokkiaConverter::Reformat(KxFile& source, const KxRawSokkiaOptions& options)
{
    m_options = &options;
    QString header;
    if (source.Read(header, 1, 0) < 0 || !header.startsWith(QStringLiteral("00")))
        return 1;
    m_units.Read(header, false);
    FindResections(source);
    m_state.Reset(u'?');
    m_state.values.flag[7] = 1;
    // Starts anew for each file, so that a constant from the previous file does not shift its
    // distances.
    m_prismConstant = 0.0;
    m_target.ClearLinesWritten();
    QString line;
    // Line 1 is the header; the records follow it.
    for (int64_t number = 2; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number)
        if (!ReadLine(line, number, source))
            return 0;
    if (m_state.HasObservation() && !m_state.Save(m_target, 0, source))
        return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawSokkiaConverter::ReadLine(QString line, int64_t number, KxFile& source)
{
    // Must come before the substitution below: the stored record itself starts with 02RS and would
    // be dropped here. At its own place the record is skipped because the heading has already
    // delivered it.
    if (SokkiaIsStationOfResection(line))
        return 1;
    if (line.startsWith(QStringLiteral("13NMResection"))) {
        const auto station = m_resectionStations.find(number);
        line = station != m_resectionStations.end() ? station->second : QString();
    }
    const bool face = line.startsWith(QStringLiteral("09F1")) || line.startsWith(QStringLiteral("09F2"));
    if (!m_options->allLines && ((line.startsWith(QStringLiteral("09")) && !face) || line.startsWith(QStringLiteral("11"))))
        return 1;
    if (ReadPrismConstant(line))
        return 1;
    bool any = ReadStationSlots(line, number);
    // Observation records are also looked up as the other of the two types.
    const QString other = line.startsWith(QStringLiteral("09"))   ? QStringLiteral("11") + line.mid(2)
                          : line.startsWith(QStringLiteral("11")) ? QStringLiteral("09") + line.mid(2)
                                                                  : QString();
    // The call stands left of the operator so that it runs even when the first lookup already
    // found something; the info slots below rely on the same order.
    if (!other.isEmpty())
        any = ReadStationSlots(other, number) || any;
    if (m_state.values.flag[20] > 0)
        m_state.values.flag[19] = 0;
    any = ReadInfoSlots(line) || any;
    const bool observed = ReadObservations(line, number);
    if (observed && m_state.HasObservation() && !m_state.Save(m_target, 0, source))
        return 0;
    if (!any && !observed)
        m_log.Note(6366, {source.GetName(), number});
    return 1;
}

// Returns true for every 13PC line, even an unreadable one, which leaves the constant as it was.
// The constant is kept in thousandths of the number read: "-30.0 mm" is stripped to "-30.0" and
// stored as -0.03.
bool KxRawSokkiaConverter::ReadPrismConstant(const QString& line)
{
    if (!line.startsWith(QStringLiteral("13PC")))
        return false;
    const qsizetype colon = line.indexOf(u':');
    QString text = colon >= 0 ? line.mid(colon + 1).trimmed() : QString();
    while (text.endsWith(u'm') || text.endsWith(u' '))
        text.chop(1);
    int error = 0;
    const double millimetres = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
    if (text.isEmpty() || error != 0)
        return true;
    // A remark is written only when the constant really changes, by more than 0.01 mm, so repeated
    // records add none.
    if (std::fabs(millimetres / 1000.0 - m_prismConstant) > 0.00001) {
        m_target.SetRemark(kxw::Format(kxraw::Text(6431), m_prismConstant * 1000.0, millimetres));
        m_prismConstant = millimetres / 1000.0;
    }
    return true;
}

bool KxRawSokkiaConverter::ReadStationSlots(const QString& line, int64_t number)
{
    const KxRawSokkiaOptions& o = *m_options;
    KxRawValues& v = m_state.values;
    bool any = false;
    for (int slot = 0; slot <= 20; ++slot) {
        int start = 0;
        int end = 0;
        if (!GetSokkiaColumn(line, o.fields[slot], o.conditionColumns[slot], o.conditionValues[slot], start, end)) {
            // The condition can hold although no column was obtained; then the slot only gets its
            // flag, without a value.
            if (CheckSokkiaColumn(line, o.conditionColumns[slot], o.conditionValues[slot]))
                v.flag[slot] = 1;
            continue;
        }
        any = true;
        const QString text = line.mid(start, end - start);
        double value = SokkiaNumber(text);
        if (slot <= 1) {
            m_state.texts[slot] = text.trimmed();
            m_state.lines[1] = number;
        } else if (slot <= 3) {
            if (slot == 2)
                m_state.texts[2] = text.trimmed();
            m_state.lines[2] = number;
        } else if (slot == 4) {
            value *= m_units.pressure;
            m_state.lines[3] = number;
        } else if (slot == 5) {
            value = m_units.Celsius(value);
            m_state.lines[3] = number;
        } else if (slot == 7) {
            // Only the last 16 characters of a name are kept, so one of 20 characters loses its
            // first four.
            m_state.stationName = text.trimmed().right(16);
            m_state.lines[4] = number;
            v.flag[12] = 0;
            v.flag[19] = 0;
        } else if (slot == 8 || slot == 12) {
            // These two slots are held in thousandths: 1.525 with a distance factor of 1 becomes
            // 1525.
            value *= m_units.distance * 1000.0;
        } else if (slot == 10) {
            SetInfoField(m_state.stationInfo, 0, text, false);
        } else if (slot == 11) {
            m_state.targetName = text.trimmed().right(16);
        }
        v.Set(slot, value);
    }
    return any;
}

bool KxRawSokkiaConverter::ReadInfoSlots(const QString& line)
{
    const KxRawSokkiaOptions& o = *m_options;
    KxObjectTypes* types = ObjectTypes();
    bool any = false;
    int start = 0;
    int end = 0;
    for (int slot = 21; slot <= 29; ++slot) {
        if (!GetSokkiaColumn(line, o.fields[slot], o.conditionColumns[slot], o.conditionValues[slot], start, end))
            continue;
        // Slots 21 to 29 fill the info fields 0 to 8, for example slot 23 field 2.
        SetInfoField(m_state.targetInfo, slot - 21, line.mid(start, end - start));
        any = true;
    }
    if (types && types->GetLinkMethod(nullptr, nullptr, nullptr) != 0 &&
        GetSokkiaColumn(line, o.fields[6], o.conditionColumns[6], o.conditionValues[6], start, end)) {
        GetRecordField(m_state.targetInfo, line.mid(start, end - start));
        any = true;
    }
    return any;
}

bool KxRawSokkiaConverter::ReadObservations(const QString& line, int64_t number)
{
    const KxRawSokkiaOptions& o = *m_options;
    bool found = false;
    for (int slot = 30; slot <= 35; ++slot) {
        int start = 0;
        int end = 0;
        if (!GetSokkiaColumn(line, o.fields[slot], o.conditionColumns[slot], o.conditionValues[slot], start, end))
            continue;
        const QString text = line.mid(start, end - start);
        const double value = SokkiaNumber(text);
        // The prism constant is added before the unit factor and only for these two slots: 100.000
        // with -0.03 and a factor of 1 gives 99.970. A blank slot 34 falls through to the last
        // branch and does not count as an observation.
        if (slot == 30 || slot == 33)
            m_state.values.Set(slot, (value + m_prismConstant) * m_units.distance);
        else if (slot == 34 && !text.trimmed().isEmpty())
            m_state.values.Set(slot, value * m_units.distance);
        else if (slot == 31 || slot == 32 || slot == 35)
            m_state.values.Set(slot == 35 ? 31 : slot, SokkiaCyclic(value * m_units.angle));
        else
            continue;
        m_state.lines[5] = number;
        found = true;
    }
    return found;
}
