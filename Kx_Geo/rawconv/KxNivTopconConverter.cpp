/*
 * Converts a Topcon levelling file whose lines are told apart by their first letter. Reformat
 * accepts the file by its first letter and starts the passes; Pass then gives each non-empty line
 * to SaveJob, and those from "g" to "k" to SaveReading as well. Both store under the line number,
 * so one line can carry option values and a sight together. A result of 0 means that writing
 * failed and ends the pass; lines without usable content answer 1.
 */
#include "rawconv/KxNivTopconConverter.h"

#include "rawconv/KxRawConvLog.h"

#include "rawconv/KxTopconValues.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

KxNivTopconConverter::KxNivTopconConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log) {}

int KxNivTopconConverter::Reformat(KxFile& source, const KxNivTopconOptions& options, const KxNivOptions& sequence)
{
    QString header;
    // The test for an empty line must come before at(0). A file that begins with another letter
    // counts as done and gives no readings.
    if (source.Read(header, 1, 0) < 0 || header.isEmpty() || !QStringLiteral("abc").contains(header.at(0)))
        return 1;
    // Only the address is kept, so the caller's table has to live until Run returns.
    m_options = &options;
    m_starts = false;
    return Run(source, sequence, 1);
}

// Takes the values of the option table from any line, and from "b" and "c" lines also the job
// texts and the start mark.
int KxNivTopconConverter::SaveJob(int pass, int64_t number, const QString& line, KxFile& source)
{
    const auto save = [&](int entry, double value, const QString& text) {
        return m_target.SaveValue(pass, &m_kinds, &m_names, number, entry, value, text, &source, 0);
    };
    for (size_t entry = 0; entry <= 22; ++entry) {
        int first = 0;
        int last = 0;
        QString text;
        // Both calls must succeed: the first tests the entry's position and condition on this
        // line, the second fetches the text. Otherwise the entry is passed over without an error.
        if (!GetTopconNivColumn(line, m_options->positions[entry], m_options->conditionPositions[entry],
                                m_options->conditionValues[entry], first, last) ||
            !GetTopconNivInfo(line, m_options->positions[entry], text))
            continue;
        int error = 0;
        const double value = GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
        if (!save(static_cast<int>(entry), value, text))
            return 0;
    }
    if (line.startsWith(u'b') || line.startsWith(u'c')) {
        const struct
        {
            int entry;
            int item;
        } texts[] = {{KxNivFile::kProject, 0}, {KxNivFile::kDate, 2}, {KxNivFile::kTime, 3}};
        for (const auto& t : texts) {
            QString text;
            // Empty or absent items are skipped, so no blank text is saved for project, date or
            // time. These follow the option table, which can fill the same entries from the same
            // line.
            if (GetTopconNivText(line, t.item, text) && !text.isEmpty() && !save(t.entry, 0.0, text))
                return 0;
        }
        if (pass == 0) {
            // The slot is the line number less one, and only the first pass sets the mark.
            m_kinds[static_cast<size_t>(number - 1)] = -9;
            m_starts = true;
        }
    }
    return 1;
}

int KxNivTopconConverter::SaveReading(int pass, int64_t number, const QString& line, KxFile& source)
{
    const QChar letter = line.at(0);
    // "g" and "h" are back sights, "i" and "j" fore sights; of the letters Pass lets through only
    // "k" is left for the side sight.
    const int entry = letter == u'g' || letter == u'h'   ? KxNivFile::kBackSight
                      : letter == u'i' || letter == u'j' ? KxNivFile::kForeSight
                                                         : KxNivFile::kSideSight;
    QString name;
    double distance = 0.0;
    double reading = 0.0;
    // Name and distance may be missing and then stay empty and 0; only the reading decides whether
    // the sight is stored.
    GetTopconNivText(line, 1, name);
    GetTopconNivValue(line, 6, distance);
    if (!GetTopconNivValue(line, 5, reading)) {
        // A unit code without a scale: the reading would be a number of unknown unit. Told in the first pass.
        if (pass == 0)
            m_log.Warn(6432, {source.GetName(), number, line.section(u',', 1, 1)});
        // Answers 1 so that the other lines are still converted; nothing of this sight has been
        // saved at this point.
        return 1;
    }
    const QChar second = line.size() > 1 ? line.at(1) : QChar(u' ');
    kxw::Trace(QStringLiteral("NivFile.ReformatTopcon: Found=%c%c %d %s"), letter, second, static_cast<int>(number),
               name);
    return m_target.SaveValue(pass, &m_kinds, &m_names, number, KxNivFile::kPointName, 0.0, name, &source, 0) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, number, KxNivFile::kDistance, distance, QString(), &source,
                              0) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, number, entry, reading, QString(), &source, 0);
}

int KxNivTopconConverter::Pass(int pass, KxFile& source)
{
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(256);
        // Empty lines still count in number, which keeps the slots in step with the file, and both
        // at(0) calls further on need a first character.
        if (line.isEmpty())
            continue;
        if (!SaveJob(pass, number, line, source))
            return 0;
        const QChar letter = line.at(0);
        if (letter >= u'g' && letter <= u'k' && !SaveReading(pass, number, line, source))
            return 0;
    }
    return 1;
}
