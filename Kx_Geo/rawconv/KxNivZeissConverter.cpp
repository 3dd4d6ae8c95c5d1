/*
 * Turns the lines of a fixed-column Zeiss levelling file into SaveValue calls on the native
 * levelling file. Reformat chooses the column table, hands over the conditions and lets
 * FindLetters scan the file before Run, because Pass and Method depend on m_letters. Pass takes
 * its lines by position through LineAt and carries the current method and the number of sights in
 * locals, so a new pass starts without them. A save that returns 0 ends the pass with 0.
 */
#include "rawconv/KxNivZeissConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxZeissValue.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"


/// The columns (from 0) of one of the two layouts.
struct KxNivZeissConverter::Columns
{
    int identifier;
    int startDigit;
    int method;
    int name;
    int marker;
    int reading;
    int readingLength;
    int distanceMarker;
    int distance;
    int distanceLength;
    int alternating1;
    int alternating2;
    int minimumLength;
    int lineKind; ///< M5: "T" a line whose method text counts, "K" a measurement line; -1 none
};

namespace
{
// A column outside the line reads as a blank. Short lines therefore need no test by the callers,
// and the REC 500 layout with lineKind -1 can never match "T" or "K".
QChar NivZeissAt(const QString& line, int column)
{
    return column >= 0 && column < line.size() ? line.at(column) : QChar(u' ');
}

bool NivZeissSame(QChar a, QChar b)
{
    return a.toUpper() == b.toUpper();
}
} // namespace

KxNivZeissConverter::KxNivZeissConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log) {}

int KxNivZeissConverter::Reformat(KxFile& source, bool m5, const KxNivZeissOptions& options,
                                  const KxNivOptions& sequence)
{
    // The values follow the field order of Columns, so moving a field there shifts the meaning
    // here. The minimum length 7 just reaches the start digit in column 6; the M5 length 89 is 75
    // + 14, the end of the distance field.
    static const Columns kRec500{31, 6, 25, 8, 36, 38, 12, 51, 53, 13, 24, 26, 7, -1};
    static const Columns kM5{44, 15, 38, 21, 49, 52, 14, 72, 75, 14, 37, 39, 89, 17};
    m_columns = m5 ? &kM5 : &kRec500;
    // Only the address is kept, so the caller's options must live until Run returns.
    m_options = &options;
    m_conditions.SetTerms(options.conditions);
    // Pass can set this flag but does not clear it, so it must be false again before each file.
    m_reorder = false;
    FindLetters(source);
    return Run(source, sequence, 1);
}

bool KxNivZeissConverter::IsBlank(const QString& line) const
{
    if (line.size() < m_columns->minimumLength)
        return true;
    // Only the first "###" counts, and it has to begin in columns 10 to 40; a line without one
    // gives -1 and is kept.
    const qsizetype marks = line.indexOf(QStringLiteral("###"));
    return marks >= 10 && marks <= 40;
}

void KxNivZeissConverter::FindLetters(KxFile& source)
{
    const Columns& c = *m_columns;
    const auto methodOf = [&](const QString& line) { return line.mid(c.method, 4).toUpper(); };
    // The text is compared untrimmed, so a two-letter method must stand right-aligned in its four
    // columns, as in "  AD".
    const auto isAd = [](const QString& m) {
        return m == QStringLiteral("  AD") || m == QStringLiteral("ADDA") || m == QStringLiteral("ADAD");
    };
    QString lastMethod;
    QString line;
    bool found = false;
    bool english = false;
    bool methodLetters = false;
    for (uint64_t number = 1; !found && source.Read(line, number, 0) >= 0; ++number) {
        if (IsBlank(line))
            continue;
        const QString method = methodOf(line);
        // Blank method columns do not overwrite the method, since a sight line may come after the
        // line that named it.
        if (!method.trimmed().isEmpty())
            lastMethod = method;
        const QChar marker = NivZeissAt(line, c.marker);
        const QChar letter = NivZeissAt(line, c.marker + 1);
        if (NivZeissSame(marker, u'L') && NivZeissSame(letter, u'R')) {
            found = true;
        } else if (NivZeissSame(marker, u'R') && NivZeissSame(letter, u'B')) {
            found = english = true;
            methodLetters = isAd(lastMethod);
        }
    }
    if (!found) {
        english = lastMethod == QStringLiteral("  BF") || lastMethod == QStringLiteral("BFFB") ||
                  lastMethod == QStringLiteral("BFBF") || isAd(lastMethod);
        methodLetters = isAd(lastMethod);
    }
    // Back to the German defaults first, or the letters of an English file would stay for the next
    // one.
    m_letters = Letters();
    if (english) {
        m_letters = Letters{u'R', u'B', u'F', u'H', u'B', u'F'};
        if (methodLetters) {
            // Only the method is written with these letters, the sights still use B and F. Method
            // turns "ADDA" into "BFFB", so that both can be compared.
            m_letters.methodBack = u'A';
            m_letters.methodFore = u'D';
        }
    }
}

QString KxNivZeissConverter::Method(const QString& text) const
{
    QString method;
    for (const QChar c : text) {
        // The small "a" marks an alternating method and is dropped before the upper-casing; after
        // it, it could not be told from the "A" of a back sight. " aBF" gives "BF".
        if (c == u' ' || c == u'a')
            continue;
        const QChar upper = c.toUpper();
        method += upper == m_letters.methodBack ? m_letters.back : upper == m_letters.methodFore ? m_letters.fore : upper;
    }
    return method;
}

int KxNivZeissConverter::Pass(int pass, KxFile& source)
{
    const Columns& c = *m_columns;
    const int removeZeros = m_options->dropLeadingZeros;
    QString lastIdentifier;
    QString method;
    int sights = 0;
    bool alternating = false;
    QString line;
    const auto positions = static_cast<int64_t>(m_kinds.size());
    for (int64_t position = 1; position <= positions; ++position) {
        // The position is the index for saving and for m_kinds, the number is the line in the
        // source file; the two can differ, so messages must use the number.
        const int64_t number = LineAt(pass, position);
        if (source.Read(line, static_cast<uint64_t>(number), 0) < 0)
            break;
        line.truncate(128);
        if (IsBlank(line))
            continue;
        const auto save = [&](int entry, double value, const QString& text) {
            return m_target.SaveValue(pass, &m_kinds, &m_names, position, entry, value, text, &source, removeZeros);
        };
        const QString identifier = line.mid(c.identifier, 4);
        // The identifier must differ from the last one that started a line, so further lines that
        // repeat it belong to the same levelling line.
        const bool start = identifier != lastIdentifier && !identifier.trimmed().isEmpty() &&
                           NivZeissAt(line, c.startDigit).isDigit();
        const QChar lineKind = NivZeissAt(line, c.lineKind);
        // A "T" line with a method text renews the method and the sight count without starting a
        // levelling line.
        const bool methodLine = start || (lineKind == u'T' && !line.mid(c.method, 4).trimmed().isEmpty());
        if (start) {
            lastIdentifier = identifier;
            if (!save(KxNivFile::kLineNumber, 0.0, identifier.trimmed()))
                return 0;
        }
        if (methodLine) {
            const QString newMethod = Method(line.mid(c.method, 4));
            // Warnings are given in pass 0 alone, so the second pass does not repeat them.
            if (pass == 0 && method.size() == 4 && newMethod != method)
                m_log.Warn(5850, {number});
            method = newMethod;
            for (const QChar letter : method) {
                if (letter == m_letters.back || letter == m_letters.fore)
                    continue;
                // One foreign letter replaces the whole method by back, fore. The break must
                // follow, because the assignment changes the string the loop is walking through.
                // An empty method stays empty.
                method = QString(m_letters.back) + m_letters.fore;
                if (pass == 0)
                    m_log.Warn(5851, {number});
                break;
            }
            alternating = NivZeissAt(line, c.alternating1) == u'a' || NivZeissAt(line, c.alternating2) == u'a';
            // One alternating method is enough to keep the flag set for the rest of the file.
            m_reorder = m_reorder || alternating;
            sights = 0;
        }
        for (int entry = 0; entry <= 22; ++entry) {
            int from = 0;
            int to = 0;
            // The range ends before `to`, as the length to - from shows. Blank fields are not
            // saved, so they do not count as zero.
            if (!m_conditions.GetColumn(entry, line, m_options->columns[entry], from, to))
                continue;
            const QString text = line.mid(from, to - from);
            if (!text.trimmed().isEmpty() && !save(entry, GetZeissValue(line, from, to - from), text.trimmed()))
                return 0;
        }
        const QChar kind = NivZeissAt(identifier, 3);
        // The marker alone is not enough: the identifier's last character must be a digit, or the
        // line an M5 measurement line "K".
        if (NivZeissSame(NivZeissAt(line, c.marker), m_letters.marker) && (kind.isDigit() || lineKind == u'K')) {
            const QChar letter = NivZeissAt(line, c.marker + 1).toUpper();
            int entry = -1;
            if (letter == u'Z') {
                entry = KxNivFile::kSideSight;
            } else if (letter == m_letters.back || letter == m_letters.fore) {
                const bool back = letter == m_letters.back;
                const qsizetype first = method.indexOf(letter);
                // Tells first from second sights. With "BFFB" the F at count 1 is the first fore
                // sight, as its first place 1 is not below 1; the F at count 2 is the second, and
                // so is the B at count 3. An alternating line may begin with F, where that test
                // would take the B at count 1 for a second one, so there the count alone decides.
                const bool second = alternating ? sights >= 2 : (first >= 0 && first < sights);
                entry = back ? (second ? KxNivFile::kBackSight2 : KxNivFile::kBackSight)
                             : (second ? KxNivFile::kForeSight2 : KxNivFile::kForeSight);
                // A sight out of turn is only reported; it is still saved under its own letter.
                if (pass == 0 && sights < method.size() && method.at(sights) != letter)
                    m_log.Warn(5852, {number});
                // The count starts again when the method is used up: after two sights for "BF",
                // after four for "BFFB". With an empty method it returns to 0 after each sight, so
                // each counts as a first one.
                if (++sights >= 4 || sights >= method.size())
                    sights = 0;
            }
            if (entry >= 0) {
                const bool distance = NivZeissSame(NivZeissAt(line, c.distanceMarker), m_letters.distance);
                // Without its distance marker the line saves the distance 0, not whatever stands
                // in those columns.
                if (!save(KxNivFile::kPointName, 0.0, line.mid(c.name, 8)) ||
                    !save(KxNivFile::kDistance, distance ? GetZeissValue(line, c.distance, c.distanceLength) : 0.0,
                          QString()) ||
                    !save(entry, GetZeissValue(line, c.reading, c.readingLength), QString()))
                    return 0;
            }
        }
        // Marked after the saves of this line, which are handed m_kinds too, so that this value is
        // the one that stays.
        if (start && pass == 0)
            m_kinds[static_cast<size_t>(position - 1)] = -9;
    }
    return 1;
}
