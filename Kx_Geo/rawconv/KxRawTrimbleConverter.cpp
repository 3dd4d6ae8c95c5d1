/*
 * Reads each line of the file through a fixed chain: close the previous target if the record type
 * asks for it, then take station data, target attributes, device data and finally observations
 * into the shared m_state. The order matters, because a distance is corrected with the pressure,
 * temperature, refractive index and prism constant last read. The option columns decide which
 * slots a line fills. In report mode the same chain runs without writing records, and
 * CorrectedDistance passes the steps of each correction to the report list instead.
 */
#include "rawconv/KxRawTrimbleConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"
#include "rawfile/KxRawTexts.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
bool TrimbleIsHeader(const QString& line)
{
    return line.startsWith(QStringLiteral("00")) && line.mid(4, 2) == QStringLiteral("SC");
}

bool TrimbleIsObservation(const QString& line)
{
    return line.size() >= 4 && (line.at(0) == u'7' || line.at(0) == u'D') && line.at(1) == u'9' &&
           (line.mid(2, 2) == QStringLiteral("F1") || line.mid(2, 2) == QStringLiteral("F2"));
}

// Both observation prefixes are included, so a new observation writes the one before it. ReadLine
// asks this before it takes anything from the line, while m_state still describes the old target.
bool TrimbleClosesTarget(const QString& line)
{
    const QString type = line.left(2);
    return type == QStringLiteral("79") || type == QStringLiteral("D9") || type == QStringLiteral("77") ||
           type == QStringLiteral("E0") || type == QStringLiteral("02");
}

double TrimbleNumber(const QString& text, bool* isNumber = nullptr)
{
    int error = 0;
    const double value = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
    // True as soon as the text has one digit. This tells a blank field from a real 0, which the
    // value alone cannot do.
    if (isNumber) {
        *isNumber = false;
        for (const QChar c : text)
            *isNumber = *isNumber || c.isDigit();
    }
    return value;
}

/// The 1-based columns first to last.
QString TrimbleColumns(const QString& line, int first, int last)
{
    // Columns 21 to 36 become start index 20 and length 16.
    return line.mid(first - 1, last - first + 1);
}

double TrimbleCyclic(double angle)
{
    AdaptCyclically(200.0, &angle, 400.0, 200.0);
    return angle;
}
} // namespace

int KxRawTrimbleConverter::Reformat(KxFile& source, const KxRawTrimbleOptions& options, bool reportMode)
{
    QString header;
    // A file without this header is left unconverted, yet the result is 1, because 0 is reserved
    // for failed writes.
    if (source.Read(header, 1, 0) < 0 || !TrimbleIsHeader(header))
        return 1;
    m_units.Read(header, true);
    // DC data never fills the instrument and prism numbers.
    m_options = options;
    // m_options is the converter's own copy, so the caller's options keep their columns.
    m_options.columns[9] = 0;
    m_options.columns[13] = 0;
    m_conditions->SetTerms(m_options.conditions);
    m_reportMode = reportMode;
    m_state.Reset(u'?');
    m_state.values.flag[7] = 1;
    if (!reportMode)
        m_target.ClearLinesWritten();
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(256);
        if (!ReadLine(line, number, source))
            return 0;
    }
    if (reportMode)
        return 1;
    if (!SavePending(source))
        return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawTrimbleConverter::SavePending(KxFile& source)
{
    if (m_reportMode || !m_state.HasObservation())
        return 1;
    if (!m_state.Save(m_target, 0, source))
        return 0;
    // Attributes belong to one target; without the reset the next one would inherit them.
    KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
    return 1;
}

int KxRawTrimbleConverter::ReadLine(const QString& line, int64_t number, KxFile& source)
{
    if (TrimbleClosesTarget(line) && !SavePending(source))
        return 0;
    ObservationClass kind = ObservationClass::None;
    if (TrimbleIsObservation(line)) {
        // Column 101 holds the class of the observation; a shorter line counts as ordinary. "4"
        // makes a check reading unless the option treats it as an observation, and the characters
        // "6" to ":" and ">" to "@" drop the line before any slot is read.
        const char16_t c = line.size() > 100 ? line.at(100).unicode() : u' ';
        kind = ObservationClass::Ordinary;
        if (c == u'4' && !m_options.checkPointsAsObservations)
            kind = ObservationClass::Check;
        else if ((c >= 0x36 && c <= 0x3A) || (c >= 0x3E && c <= 0x40))
            return 1;
    }
    ReadStationSlots(line, number);
    ReadInfoSlots(line);
    ReadDeviceRecords(line, number, source);
    ReadObservations(line, number, kind);
    return 1;
}

void KxRawTrimbleConverter::ReadStationSlots(const QString& line, int64_t number)
{
    KxRawValues& v = m_state.values;
    for (int slot = 0; slot <= 20; ++slot) {
        int start = 0;
        int end = 0;
        // Without a usable column the slot can still be flagged by its condition alone; its value
        // then stays as it was.
        if (!m_conditions->GetColumn(slot, line, m_options.columns[slot], start, end)) {
            if (m_conditions->Check(slot, line))
                v.flag[slot] = 1;
            continue;
        }
        const QString text = line.mid(start, end - start);
        bool isNumber = false;
        double value = TrimbleNumber(text, &isNumber);
        if (slot <= 3) {
            m_state.SetHeaderText(slot, text.trimmed(), number);
        } else if (slot == 7) {
            m_state.stationName = text.trimmed().right(16);
            m_state.lines[4] = number;
            // A new station must not keep the target height of the previous one. Slots run
            // upwards, so a height in slot 12 on this same line is read afterwards and sets its
            // flag again.
            v.flag[12] = 0;
            v.flag[13] = 0;
            v.flag[19] = 0;
        } else if (slot == 8) {
            value *= m_units.distance * 1000.0;
        } else if (slot == 10) {
            SetInfoField(m_state.stationInfo, 0, text, false);
        } else if (slot == 11) {
            m_state.targetName = text.trimmed().right(16);
        } else if (slot == 12) {
            // A height without any digit is marked by 99999, so it differs from a real 0; 1.55 m
            // is stored as 1550.
            value = isNumber ? value * m_units.distance * 1000.0 : 99999.0;
        }
        v.Set(slot, value);
    }
}

void KxRawTrimbleConverter::ReadInfoSlots(const QString& line)
{
    m_conditions->ReadTargetInfo(line, m_options.columns, m_state.targetInfo, ObjectTypes());
}

void KxRawTrimbleConverter::ReadDeviceRecords(const QString& line, int64_t number, KxFile& source)
{
    if (line.startsWith(QStringLiteral("E4"))) {
        m_refractiveIndex = TrimbleNumber(TrimbleColumns(line, 64, 79));
        if (m_refractiveIndex < 100.0 && !m_reportMode)
            m_log.Warn(6428, {source.GetName(), number});
    } else if (line.startsWith(QStringLiteral("D2"))) {
        m_pressure = TrimbleNumber(TrimbleColumns(line, 5, 20)) * m_units.pressure;
        m_temperature = m_units.Celsius(TrimbleNumber(TrimbleColumns(line, 21, 36)));
        // Only the values are stored here, the flags of slots 4 and 5 stay as they are.
        m_state.values.value[4] = m_pressure;
        m_state.values.value[5] = m_temperature;
    } else if (line.startsWith(QStringLiteral("77"))) {
        m_prismConstant = TrimbleNumber(TrimbleColumns(line, 21, 36)) / 1000.0;
    }
}

double KxRawTrimbleConverter::CorrectedDistance(double raw)
{
    // At pressure 1000, temperature 26.8 and index 274.6 this gives 275 - 79500 / 300 = 10, which
    // lengthens 1000 m by 10 mm. Pressures up to 500 or an index up to 100 count as missing and
    // give no correction.
    const double ppm = m_pressure > 500.0 && m_refractiveIndex > 100.0
                           ? m_refractiveIndex + 0.4 - m_pressure * 79.5 / (m_temperature + 273.2)
                           : 0.0;
    // The prism constant, already in metres, is added after scaling and is not scaled itself.
    const double corrected = (1.0 + ppm / 1000000.0) * raw + m_prismConstant;
    KxReports* reports = m_log.GetReports();
    if (m_reportMode && reports) {
        reports->SetListValue(QStringLiteral("$NAME1"), m_state.stationName.trimmed());
        reports->SetListValue(QStringLiteral("$NAME2"), m_state.targetName.trimmed());
        reports->SetListValue(QStringLiteral("DIST1"), raw);
        // Without a reference refractive index above 100 the field stays empty.
        reports->SetListValue(QStringLiteral("BBI"), m_refractiveIndex > 100.0
                                                         ? kxw::Format(QStringLiteral("%.8f"), m_refractiveIndex)
                                                         : QString());
        reports->SetListValue(QStringLiteral("TEMP"), m_temperature);
        reports->SetListValue(QStringLiteral("PRESS"), m_pressure);
        reports->SetListValue(QStringLiteral("METEO"), ppm / 1000000.0 * raw);
        reports->SetListValue(QStringLiteral("PRISM"), m_prismConstant);
        reports->SetListValue(QStringLiteral("DIST2"), corrected);
    }
    return corrected;
}

void KxRawTrimbleConverter::ReadObservations(const QString& line, int64_t number, ObservationClass kind)
{
    KxRawValues& v = m_state.values;
    // A check reading delivers only its direction, marked by flag 18. Lines that are no
    // observation pass as ordinary here, so their columns and conditions alone decide whether they
    // supply a value.
    const bool ordinary = kind != ObservationClass::Check;
    for (int slot = 30; slot <= 32; ++slot) {
        int start = 0;
        int end = 0;
        if (!m_conditions->GetColumn(slot, line, m_options.columns[slot], start, end))
            continue;
        const double reading = TrimbleNumber(line.mid(start, end - start));
        if (slot == 30) {
            // A missing distance reads as 0 and has to be skipped; corrected, it would be stored
            // as the bare prism constant.
            if (!ordinary || reading <= 0.0001)
                continue;
            v.Set(30, CorrectedDistance(reading * m_units.distance));
        } else if (slot == 31) {
            v.Set(31, TrimbleCyclic(reading * m_units.angle));
            if (kind == ObservationClass::Check)
                v.flag[18] = 1;
        } else {
            if (!ordinary)
                continue;
            v.Set(32, TrimbleCyclic(reading * m_units.angle));
            m_state.lines[5] = number;
            break;
        }
        m_state.lines[5] = number;
    }
}
