/*
 * Reads a Sokkia levelling file line by line and stores its values in the native file under the
 * line's own number. Reformat takes the units from the header first, since Pass scales with them,
 * and then lets Run call Pass. Within a line the option table comes first, then the start mark,
 * then the sight. Both the table and the sights are converted to the target units before SaveValue
 * sees the number, while the text is handed over as it stands in the file.
 */
#include "rawconv/KxNivSokkiaConverter.h"

#include "rawconv/KxSokkiaColumns.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

namespace
{
double NivSokkiaNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
}

// Columns beyond the end read as a blank, so short lines simply fail the comparisons and need no
// length check by the caller.
char16_t NivSokkiaAt(const QString& line, int column)
{
    return column < line.size() ? line.at(column).unicode() : u' ';
}
} // namespace

KxNivSokkiaConverter::KxNivSokkiaConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log) {}

int KxNivSokkiaConverter::Reformat(KxFile& source, const KxRawSokkiaOptions& columns, const KxNivOptions& options)
{
    QString header;
    if (source.Read(header, 1, 0) < 0 || !header.startsWith(QStringLiteral("00")))
        return 1;
    // The units stand where the raw SDR header has them: distances, pressure, temperature.
    m_length = NivSokkiaAt(header, 41) == u'2' ? 0.3048 : 1.0;
    const char16_t pressure = NivSokkiaAt(header, 42);
    // A pressure of 750 with code "1" becomes 750 * 1.3322 = 999.15.
    m_pressure = pressure == u'1' ? 1.3322 : pressure == u'2' ? 33.769 : 1.0;
    m_fahrenheit = NivSokkiaAt(header, 43) == u'2';
    m_columns = columns;
    // Must be cleared for each file: DetectsStarts answers true only as long as no "61KI" record
    // was met.
    m_starts = false;
    return Run(source, options, 1);
}

int KxNivSokkiaConverter::Pass(int pass, KxFile& source)
{
    const KxRawSokkiaOptions& columns = m_columns;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(256);
        // The loop index is both the slot in the option table and the entry number of the native
        // file, so the order of the slots must match the KxNivFile entries.
        for (int entry = 0; entry <= 15; ++entry) {
            int start = 0;
            int end = 0;
            if (!GetSokkiaColumn(line, columns.fields[entry], columns.conditionColumns[entry],
                                 columns.conditionValues[entry], start, end))
                continue;
            const QString text = line.mid(start, end - start);
            double value = NivSokkiaNumber(text);
            if (entry == KxNivFile::kPressure)
                value *= m_pressure;
            else if (entry == KxNivFile::kTemperature && m_fahrenheit)
                value = GetCelsius(value);
            if (!m_target.SaveValue(pass, &m_kinds, &m_names, number, entry, value, text, &source, 0))
                return 0;
        }
        if (line.startsWith(QStringLiteral("61KI")) && pass == 0) {
            m_kinds[static_cast<size_t>(number - 1)] = -9;
            m_starts = true;
        }
        const char16_t kind = NivSokkiaAt(line, 28);
        // A match in columns 28 and 29 means the line has at least 30 characters, so the fixed
        // cuts for name, distance and reading below are all full width.
        if (!line.startsWith(QStringLiteral("63LV")) || NivSokkiaAt(line, 29) != u'S' ||
            (kind != u'B' && kind != u'F' && kind != u'I'))
            continue;
        const int entry = kind == u'B' ? KxNivFile::kBackSight : kind == u'F' ? KxNivFile::kForeSight
                                                                             : KxNivFile::kSideSight;
        const QString name = line.mid(4, 4);
        kxw::Trace(QStringLiteral("NivFile.ReformatSokkia: Found=%c%c %d %s"), QChar(kind), QChar(u'S'),
                   static_cast<int>(number), name);
        const QString distance = line.mid(8, 10);
        const QString reading = line.mid(18, 10);
        if (!m_target.SaveValue(pass, &m_kinds, &m_names, number, KxNivFile::kPointName, 0.0, name, &source, 0) ||
            !m_target.SaveValue(pass, &m_kinds, &m_names, number, KxNivFile::kDistance,
                                NivSokkiaNumber(distance) * m_length, distance, &source, 0) ||
            !m_target.SaveValue(pass, &m_kinds, &m_names, number, entry, NivSokkiaNumber(reading) * m_length,
                                reading, &source, 0))
            return 0;
    }
    return 1;
}
