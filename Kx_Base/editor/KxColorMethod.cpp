/*
 * Converts a syntax colouring method between its fields and a list of eleven value strings, and
 * matches file names against its patterns. Inside a value, tabs part the pieces, and character 127
 * ends a highlight entry. SetValues and GetValues must agree on the order of values and pieces;
 * IsEqual compares what GetValues returns, so a field missing there would not count. The
 * constructor and SetValues have SynColor prepare its tables for the method, and the text tests at
 * the end hand the method on to SynColor.
 */
#include "editor/KxColorMethod.h"

#include "editor/SynColor.h"
#include "files/KxFileFilter.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QRegularExpression>
#include <algorithm>

namespace KxColorMethodNames
{
constexpr char16_t kTab = 9;
constexpr char16_t kEntryEnd = 127;

int Int(const QString& value, int part)
{
    return static_cast<int>(GetInt(StrPart(value, part, kTab)));
}

std::uint32_t Color(const QString& value, int part)
{
    return static_cast<std::uint32_t>(Int(value, part));
}

QString Number(std::uint32_t color)
{
    // Colours are written as signed numbers, the counterpart of the cast in Color: 0xFFFFFFFF
    // becomes -1 and is read back as the same bits.
    return QString::number(static_cast<std::int32_t>(color));
}

QString Tab()
{
    return QString(kTab);
}

std::vector<tagLINEHIGHLIGHT> Highlights(const QString& value)
{
    std::vector<tagLINEHIGHLIGHT> entries;
    const QStringList parts = value.split(kEntryEnd);
    for (const QString& entry : parts) {
        // The empty entry made by the doubled end character stops the reading, as does the limit.
        if (entry.isEmpty() || static_cast<int>(entries.size()) >= KxColorMethod::kMaxEntries) break;
        entries.push_back({StrPart(entry, 0, kTab), GetInt(StrPart(entry, 1, kTab)), Color(entry, 2)});
    }
    return entries;
}
} // namespace KxColorMethodNames

KxColorMethod::KxColorMethod()
{
    SynColor::PrepareTables(*this);
}

KxColorMethod::~KxColorMethod() = default;

int KxColorMethod::SetValues(const QStringList& values)
{
    using namespace KxColorMethodNames;
    // A list that is too short is allowed: absent values count as empty text.
    const auto value = [&values](int index) { return index < values.size() ? values[index] : QString(); };
    m_Name = value(0);
    m_Extensions = value(1);
    m_CaseSensitive = static_cast<int>(GetInt(value(2))) != 0 ? 1 : 0;
    m_Line1On = Int(value(3), 0);
    m_Line1Text = StrPart(value(3), 1, kTab);
    m_Line1Color = Color(value(3), 2);
    m_Highlights = Highlights(value(4));
    m_QuotesOn = Int(value(5), 0);
    m_QuoteColor = Color(value(5), 1);
    m_BlockOn = Int(value(6), 0);
    m_BlockStart = StrPart(value(6), 1, kTab);
    m_BlockEnd = StrPart(value(6), 2, kTab);
    m_BlockColor = Color(value(6), 3);
    m_CommentOn = Int(value(7), 0);
    m_CommentStart = StrPart(value(7), 1, kTab);
    m_CommentColor = Color(value(7), 2);
    m_KeywordsOn = Int(value(8), 0);
    m_KeywordColor = Color(value(8), 1);
    m_Keywords.clear();
    m_KeywordColors.clear();
    const QStringList words = value(9).split(kTab);
    const QStringList colors = value(10).split(kTab);
    // Keywords and colours are paired by position. The first empty word ends both lists, and a
    // word without a colour gets 0.
    for (qsizetype i = 0; i < words.size() && i < kMaxEntries && !words[i].isEmpty(); ++i) {
        m_Keywords << words[i];
        m_KeywordColors.push_back(i < colors.size() ? static_cast<int>(GetInt(colors[i])) : 0);
    }
    // Has to come last, so that the tables are prepared from the new values.
    SynColor::PrepareTables(*this);
    return 1;
}

QStringList KxColorMethod::GetValues() const
{
    using namespace KxColorMethodNames;
    const QString t = Tab();
    QString lines;
    for (const tagLINEHIGHLIGHT& entry : m_Highlights)
        lines += entry.text + t + QString::number(entry.column) + t + Number(entry.color) + QChar(kEntryEnd);
    // Closes the list with the empty entry at which Highlights stops.
    lines += QChar(kEntryEnd);
    QString words, colors;
    for (qsizetype i = 0; i < m_Keywords.size(); ++i) {
        words += m_Keywords[i] + t;
        colors += QString::number(i < static_cast<qsizetype>(m_KeywordColors.size()) ? m_KeywordColors[size_t(i)] : -1) + t;
    }
    return {m_Name,
            m_Extensions,
            QString::number(m_CaseSensitive),
            QString::number(m_Line1On) + t + m_Line1Text + t + Number(m_Line1Color),
            lines,
            QString::number(m_QuotesOn) + t + Number(m_QuoteColor),
            QString::number(m_BlockOn) + t + m_BlockStart + t + m_BlockEnd + t + Number(m_BlockColor),
            QString::number(m_CommentOn) + t + m_CommentStart + t + Number(m_CommentColor),
            QString::number(m_KeywordsOn) + t + Number(m_KeywordColor),
            words + t,
            colors + t};
}

bool KxColorMethod::IsEqual(const KxColorMethod& other) const
{
    const QStringList mine = GetValues();
    const QStringList theirs = other.GetValues();
    if (StrCompare(mine[0], theirs[0], 0) != 0) return false;
    // The name was compared above by its own rule; the other values must match exactly. Both lists
    // come from GetValues and have the same length, which this form of std::equal needs.
    return std::equal(mine.begin() + 1, mine.end(), theirs.begin() + 1);
}

QStringList KxColorMethod::GetPatterns() const
{
    static const QRegularExpression separators(QStringLiteral("[,; ]"));
    QStringList patterns;
    for (const QString& entry : m_Extensions.split(separators, Qt::SkipEmptyParts)) {
        if (patterns.size() >= KxFileFilter::MaxPatterns) break;
        // "cpp; h,*.txt" gives "*.cpp", "*.h" and "*.txt": commas, semicolons and blanks all
        // separate, and an entry with a dot stays as it is.
        patterns << (entry.contains(u'.') ? entry : QStringLiteral("*.") + entry);
    }
    return patterns;
}

bool KxColorMethod::MatchFile(const QString& fileName) const
{
    const QStringList patterns = GetPatterns();
    // Without patterns the method fits every file, and no filter is built.
    if (patterns.isEmpty()) return true;
    // Joining with the semicolon is unambiguous, since GetPatterns has already split at it.
    const KxFileFilter filter(patterns.join(u';'), QStringLiteral(";"));
    return filter.MatchFile(fileName) != 0;
}

bool KxColorMethod::TestSpanningTokens(std::u16string_view text) const
{
    return SynColor::TestSpanningTokens(*this, text.data(), static_cast<std::int64_t>(text.size())) != 0;
}

unsigned KxColorMethod::LineFlags(std::u16string_view line, unsigned openState) const
{
    // The call needs a list for the colour areas, but it is dropped here: the result is the low
    // four bits of the returned state.
    std::vector<KxColorArea> areas;
    const auto length = static_cast<std::int64_t>(line.size());
    return SynColor::GetTextLineColors(*this, line.data(), length + 1, length, 0, 0, length, areas, openState, 0, 0) &
           15;
}
