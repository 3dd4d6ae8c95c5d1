/*
 * Splits each line into words and tells station from target lines by leading minus signs. A
 * station line sets the name and instrument height in m_state, which hold for the targets after
 * it; a target line is completed and saved by ReadTarget straight away. The first line is tested
 * before the loop and then read again as data.
 */
#include "rawconv/KxRawCaddyConverter.h"

#include "rawconv/KxRawConvLog.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>

namespace
{
double CaddyNumber(const QString& word)
{
    int error = 0;
    return GetDouble(word, 0, static_cast<int>(word.size()), 0, &error);
}

/// 1 when the line's first characters within columns 0 to 14, after blanks, are "-"; the minus signs become
/// blanks.
bool CaddyStationLine(QString& line)
{
    int k = 0;
    while (k < 15 && k < line.size() && line.at(k) == u' ')
        ++k;
    // A line that is blank in these columns ends here too and is taken as no station.
    if (k >= 15 || k >= line.size() || line.at(k) != u'-')
        return false;
    // Blanks instead of minus signs let the split drop them, so the name becomes word 0: "--A1
    // 1.55" gives "A1" and "1.55".
    while (k < line.size() && line.at(k) == u'-')
        line[k++] = u' ';
    return true;
}
} // namespace

int KxRawCaddyConverter::Reformat(KxFile& source, bool threeDigitCodes)
{
    m_target.ClearLinesWritten();
    m_state.Reset(u' ');
    QString line;
    if (source.Read(line, 1, 0) < 0)
        return 0;
    if (!line.left(15).trimmed().startsWith(u'-')) {
        // Nothing has been written yet, and the return is 1, since a file of another kind is no
        // writing failure.
        m_log.Warn(6358, {source.GetName(), int64_t(1)});
        return 1;
    }
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(128);
        const bool station = CaddyStationLine(line);
        // Several separators in a row count as one, so an empty field does not keep its place and
        // the next word moves up.
        const QStringList words = line.split(separators, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (!station) {
            if (!ReadTarget(words, number, threeDigitCodes, source))
                return 0;
            continue;
        }
        // Names have 16 characters; of a longer one the end is kept.
        m_state.StartStation(words[0].right(16), number);
        if (words.size() > 1)
            m_state.values.Set(8, CaddyNumber(words[1]) * 1000.0);
        KxObjectTypes::ResetLineInfo(&m_state.stationInfo);
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawCaddyConverter::ReadTarget(const QStringList& words, int64_t line, bool threeDigitCodes, KxFile& source)
{
    KxRawValues& v = m_state.values;
    m_state.NameTarget(words[0].right(16), line);
    if (words.size() > 1)
        v.Set(31, CaddyNumber(words[1]));
    bool horizontal = false;
    if (words.size() > 2) {
        // The star settles two words: with "52.310*" the distance goes to slot 33 and the next
        // word to 34 as height difference, without it to 30 and 32 as slope distance and zenith
        // angle.
        horizontal = words[2].endsWith(u'*');
        v.Set(horizontal ? 33 : 30, CaddyNumber(horizontal ? words[2].chopped(1) : words[2]));
    }
    if (words.size() > 3)
        v.Set(horizontal ? 34 : 32, CaddyNumber(words[3]));
    if (words.size() > 4)
        v.Set(12, CaddyNumber(words[4]) * 1000.0);
    KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
    if (words.size() > 5) {
        QString code = words[5];
        // The ending goes before the cut to length: "7L2" must give "7", while cutting to two
        // characters first would leave "7L".
        if (code.endsWith(QStringLiteral("L2")))
            code.chop(2);
        code.truncate(threeDigitCodes ? 3 : 2);
        m_state.targetInfo.pObjType = ObjectTypeOf(code);
    }
    if (words.size() > 6) {
        const QString& text = words[6];
        m_state.targetInfo.attributes = text;
        // The prefix selects the slot, and mid(2) skips it: "l=0.05" sets slot 15 to 50. Any other
        // text stays an attribute only.
        const int slot = text.startsWith(QStringLiteral("v=")) ? 14
                         : text.startsWith(QStringLiteral("l=")) ? 15
                         : text.startsWith(QStringLiteral("h=")) ? 16
                         : text.startsWith(QStringLiteral("r=")) ? 17
                                                                 : -1;
        if (slot > 0)
            v.Set(slot, CaddyNumber(text.mid(2)) * 1000.0);
    }
    return m_state.Save(m_target, 1, source);
}
