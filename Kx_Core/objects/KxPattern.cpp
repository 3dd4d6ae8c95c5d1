#include "objects/KxPattern.h"

#include "objects/KxLayer.h"
#include "objects/KxPatternLine.h"
#include "utilities/KxInvalidArgument.h"

#include <cmath>

namespace
{
/// The text without trailing blanks and tabs.
QString PatternWithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.left(end);
}
} // namespace

KxPattern::KxPattern() = default;

KxPattern::KxPattern(const QString& name) : m_name(name) {}

KxPattern::~KxPattern() = default;

int KxPattern::IsStandardName(const QString& name)
{
    return name.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0 ||
                   name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0
               ? 1
               : 0;
}

int KxPattern::IsStandard() const
{
    return IsStandardName(m_name);
}

int KxPattern::CompareTo(const KxPattern& other) const
{
    if (const int names = m_name.compare(other.m_name, Qt::CaseInsensitive)) return names;
    if (const int comments = m_comment.compare(other.m_comment, Qt::CaseSensitive)) return comments;
    if (const auto counts = GetLineCount() - other.GetLineCount()) return counts < 0 ? -1 : 1;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (const int lines = m_lines[i]->CompareTo(*other.m_lines[i])) return lines;
    return 0;
}

KxPattern* KxPattern::CopyPattern(const KxPattern* pattern)
{
    auto* copy = new KxPattern(pattern->m_name);
    copy->m_comment = pattern->m_comment;
    copy->m_lines.reserve(pattern->m_lines.size());
    for (const auto& line : pattern->m_lines)
        copy->m_lines.emplace_back(KxPatternLine::CopyLine(line.get()));
    return copy;
}

double KxPattern::GetMaxDist() const
{
    double distance = 0.0;
    for (const auto& line : m_lines)
        distance = std::max(distance, std::fabs(line->GetOffset().y));
    return distance;
}

QString KxPattern::MakeDxfName(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("HATCH") : KxLayer::MakeDxfName(name);
}

// ---- Families ---------------------------------------------------------------------------------------------

int KxPattern::AddLine(const QString& text)
{
    const QString line = PatternWithoutTrailingBlanks(text);
    if (line.isEmpty()) return 1;
    if (line.startsWith(u'!')) {
        qsizetype start = 1;
        while (start < line.size() && line[start] == u' ')
            ++start;
        m_comment = line.mid(start);
        return 1;
    }
    auto family = std::make_unique<KxPatternLine>();
    if (family->SetParams(line)) m_lines.push_back(std::move(family));
    return 1;
}

KxPatternLine& KxPattern::LineAt(std::int64_t index) const
{
    if (index < 0 || index >= GetLineCount()) throw kx::InvalidArgument("KxPattern: family index out of range");
    return *m_lines[static_cast<std::size_t>(index)];
}

const KxPatternLine& KxPattern::GetLine(std::int64_t index) const
{
    return LineAt(index);
}

QString KxPattern::GetLineString(std::int64_t index) const
{
    return LineAt(index).GetParamString();
}

int KxPattern::SetLineParams(std::int64_t index, const QString& text)
{
    KxPatternLine& family = LineAt(index);
    const KxPatternLine previous = family;
    if (family.SetParams(text)) return 1;
    // A refused text leaves the family as it was, so that the pattern stays drawable.
    family = previous;
    return 0;
}

void KxPattern::DeleteLines()
{
    m_lines.clear();
}
