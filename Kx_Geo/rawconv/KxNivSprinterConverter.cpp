/*
 * Converts a Sprinter report, in which a back sight and the sights that belong to it stand in
 * different rows. Pass therefore keeps the previous data row and, once a row brings an
 * intermediate or fore reading, sends up to three sights through Sight in the order back,
 * intermediate, fore. Sights are numbered by the counter m_sight and not by report line. Separator
 * and language are found in the first pass and reused afterwards. The static detector checks the
 * head of a report on its own and shares no state with the conversion.
 */
#include "rawconv/KxNivSprinterConverter.h"

#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QStringList>

namespace
{
QString SprinterField(const QStringList& fields, int n)
{
    return n < fields.size() ? fields[n].trimmed() : QString();
}

/// The field's text of a report line, "" beyond its fields; the separator is that of the title line.
QString SprinterLineField(const QString& line, QChar separator, int n)
{
    return line.section(separator, n, n).trimmed();
}

/// The message of the first of lines 1, 3 and 6 that a Sprinter field book in metres, levelled BF, cannot have;
/// empty when they pass (a report that ends before a line passes it).
QString SprinterCheckLines(const QStringList& lines, const QString& path)
{
    const QString& title = lines.value(0);
    // Ten separators make the eleven fields of a row. A null QChar means that neither character
    // fits, which also happens for an empty file, where the title is an empty string.
    const QChar separator = title.count(u',') == 10 ? u',' : title.count(u';') == 10 ? u';' : QChar();
    const QString name = SprinterLineField(title, separator, 0);
    if (separator.isNull() ||
        (name != QStringLiteral("Sprinter Fieldbook Report") && name != QStringLiteral("Sprinter Feldbuch Bericht")))
        return kxw::Format(kxraw::Text(5826), path);
    if (lines.size() >= 3) {
        QString units = SprinterLineField(lines[2], separator, 0);
        // The title is compared without its colon, so "Units:" and "Units" both pass.
        if (units.endsWith(u':'))
            units.chop(1);
        if ((units != QStringLiteral("Units") && units != QStringLiteral("Einheiten")) ||
            SprinterLineField(lines[2], separator, 1) != QStringLiteral("[m]"))
            return kxw::Format(kxraw::Text(5827), path, qint64(3));
    }
    if (lines.size() >= 6) {
        const QString method = SprinterLineField(lines[5], separator, 0);
        if (method != QStringLiteral("BF") && method != QStringLiteral("BIF"))
            return kxw::Format(kxraw::Text(5828), path, method, qint64(6));
    }
    return QString();
}

double SprinterNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 0, &error);
}
} // namespace

KxNivSprinterConverter::KxNivSprinterConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log)
{
}

int KxNivSprinterConverter::Reformat(KxFile& source, const KxNivOptions& options)
{
    // Two sights at most for each line of the report.
    return Run(source, options, 2);
}

int KxNivSprinterConverter::DetectLeicaSprinterType(const QString& path, int ask, KxFeedback& feedback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QStringList lines;
    for (int n = 0; n < 6 && !file.atEnd(); ++n)
        lines.append(QString::fromLatin1(file.readLine(4096)).trimmed());
    const QString message = SprinterCheckLines(lines, path);
    if (message.isEmpty())
        return 25;
    // The note is given whether or not a question is wanted; only the question depends on ask. A
    // file that cannot be opened has already returned 0 without either.
    feedback.Note(QStringLiteral("Leica"), message);
    if (ask)
        feedback.Ask(QStringLiteral("Leica"), 5800, 1090, 0, message);
    return 0;
}

int KxNivSprinterConverter::Sight(int pass, int entry, const QString& name, const QString& distance,
                                  const QString& reading, bool upright, KxFile& source)
{
    // An absent reading is normal and answers 1, so the caller goes on with the next sight and no
    // number is used up. The size test keeps m_sight within the slots of m_kinds, because the
    // number is raised just below.
    if (reading.isEmpty() || m_sight >= static_cast<int64_t>(m_kinds.size()))
        return 1;
    ++m_sight;
    // A reading of 1.234 is stored as -1.234 when the staff is not upright; the text passed along
    // keeps its own sign.
    const double value = SprinterNumber(reading) * (upright ? 1.0 : -1.0);
    // Names are cut to their last 16 characters, so one of 20 loses its first 4. The three calls
    // are chained, and the first that fails makes the result 0.
    return m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, KxNivFile::kPointName, 0.0, name.right(16), &source,
                              1) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, KxNivFile::kDistance, SprinterNumber(distance),
                              distance, &source, 1) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, entry, value, reading, &source, 1);
}

int KxNivSprinterConverter::Pass(int pass, KxFile& source)
{
    // Each pass has to count from the start again, so that a sight gets the same number in both.
    m_sight = 0;
    QString line;
    if (source.Read(line, 1, 0) < 0)
        return 1;
    if (pass == 0) {
        if (line.count(u',') == 10)
            m_separator = u',';
        else if (line.count(u';') == 10)
            m_separator = u';';
        const QString title = line.section(m_separator, 0, 0).trimmed();
        m_german = title == QStringLiteral("Sprinter Feldbuch Bericht");
    }
    const QString dataTitle = m_german ? QStringLiteral("Punkt-Nr.") : QStringLiteral("PtID");
    const QString upright = m_german ? QStringLiteral("Aufrecht") : QStringLiteral("Upright");
    bool data = false;
    QStringList back;
    for (uint64_t number = 2; source.Read(line, number, 0) >= 0; ++number) {
        const QStringList fields = line.split(m_separator);
        QString title = SprinterField(fields, 0);
        if (title.endsWith(u':'))
            title.chop(1);
        if (!data) {
            // The title row only switches data on and is then skipped; the rows above it are never
            // split into sights.
            data = title == dataTitle;
            continue;
        }
        const bool isUpright = SprinterField(fields, 10) == upright;
        // A row with neither reading yields no sight and only becomes the candidate for the next
        // back sight. If row A has 1.500 in field 1 and row B has 1.200 in field 3, then B
        // triggers a back sight to A of 1.500 and a fore sight to B of 1.200.
        if (!SprinterField(fields, 2).isEmpty() || !SprinterField(fields, 3).isEmpty()) {
            if (!Sight(pass, KxNivFile::kBackSight, SprinterField(back, 0), SprinterField(back, 7),
                       SprinterField(back, 1), isUpright, source) ||
                !Sight(pass, KxNivFile::kSideSight, title, SprinterField(fields, 8), SprinterField(fields, 2),
                       isUpright, source) ||
                !Sight(pass, KxNivFile::kForeSight, title, SprinterField(fields, 9), SprinterField(fields, 3),
                       isUpright, source))
                return 0;
        }
        // Replaced after each data row, so a back reading serves the next row only. The blanks
        // keep field 7 at index 7, as in the report. For the first data row the list is still
        // empty, which gives an empty reading and so no back sight.
        back = QStringList{SprinterField(fields, 0), SprinterField(fields, 1), QString(), QString(), QString(),
                           QString(), QString(), SprinterField(fields, 7)};
    }
    return 1;
}
