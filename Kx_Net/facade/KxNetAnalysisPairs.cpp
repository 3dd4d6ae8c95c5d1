#include "facade/KxNetAnalysisPairs.h"

#include "network/KxNetwork.h"

QStringList KxNetAnalysisPairs::KindTexts()
{
    return {QStringLiteral("Höhe"), QStringLiteral("Lage"), QStringLiteral("Raum"), QStringLiteral("D-Ost"),
            QStringLiteral("D-Nord")};
}

std::vector<int> KxNetAnalysisPairs::Kinds(unsigned networkKind)
{
    if (networkKind == KxNetwork::kVertical) return {0};
    if (networkKind == KxNetwork::kPlan) return {1, 3, 4};
    return {0, 1, 2, 3, 4};
}

QString KxNetAnalysisPairs::FieldName(const QString& name)
{
    // The store keeps names right-aligned: the leading blanks are no part of the name either.
    return name.left(16).trimmed();
}

bool KxNetAnalysisPairs::IsValid(const Line& line) const
{
    if (line.kind < 0 || line.kind > 4 || line.from.trimmed().isEmpty() || line.to.trimmed().isEmpty()) return false;
    const std::int64_t from = m_network.GetNetIndex(line.from);
    const std::int64_t to = m_network.GetNetIndex(line.to);
    return from >= 0 && to >= 0 && from != to;
}

QString KxNetAnalysisPairs::LineText(const Line& line) const
{
    if (!IsValid(line)) return QString();
    return line.from.trimmed() + u'|' + line.to.trimmed() + u'|' + KindTexts().at(line.kind);
}

std::vector<KxNetAnalysisPairs::Line> KxNetAnalysisPairs::Lines() const
{
    std::vector<Line> lines;
    for (std::int64_t n = 0; n < m_network.GetDistancePairCount(); ++n) {
        Line line;
        const unsigned kind = m_network.GetDistancePairNames(n, line.from, line.to);
        line.from = FieldName(line.from);
        line.to = FieldName(line.to);
        line.kind = static_cast<int>(kind) - 1;
        lines.push_back(line);
    }
    return lines;
}

std::int64_t KxNetAnalysisPairs::Store(const std::vector<Line>& lines) const
{
    m_network.FreeDistancePairs();
    for (const Line& line : lines) {
        if (!IsValid(line)) continue;
        m_network.AddDistancePair(m_network.GetNetIndex(line.from) + 1, m_network.GetNetIndex(line.to) + 1,
                                  static_cast<unsigned>(line.kind + 1));
    }
    return m_network.GetDistancePairCount();
}
