#include "editor/CUmformung.h"

#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <array>

namespace CUmformungParts
{
constexpr QChar kField(127);
constexpr std::int64_t kColumns = 1000;
constexpr qsizetype kOldNameWidth = 24;
constexpr unsigned kCheckHelp = 2520;
constexpr unsigned kCheckPicture = 1090;
} // namespace CUmformungParts


CUmformung::CUmformung(int codePage) : m_codePage(codePage) {}

void CUmformung::SetName(const QString& name)
{
    m_name = name;
    m_modified = true;
}

CUmformung::int64 CUmformung::AppendTeilUmformung(std::unique_ptr<CTeilUmformung> partial)
{
    m_partials.push_back(std::move(partial));
    m_modified = true;
    return int64(m_partials.size()) - 1;
}

CUmformung::int64 CUmformung::InsertTeilUmformung(int64 index, std::unique_ptr<CTeilUmformung> partial)
{
    index = std::clamp<int64>(index, 0, Count());
    m_partials.insert(m_partials.begin() + index, std::move(partial));
    m_modified = true;
    return index;
}

int CUmformung::ReplaceTeilUmformung(int64 index, std::unique_ptr<CTeilUmformung> partial)
{
    if (index < 0 || index >= Count()) return 0;
    auto& place = m_partials[size_t(index)];
    if (place->Format() != partial->Format()) m_modified = true;
    place = std::move(partial);
    return 1;
}

int CUmformung::RemoveTeilUmformung(int64 index)
{
    if (index < 0 || index >= Count()) return 0;
    m_partials.erase(m_partials.begin() + index);
    m_modified = true;
    return 1;
}

void CUmformung::ActivateAll()
{
    for (const auto& partial : m_partials)
        partial->SetActive(true);
}

bool CUmformung::IsAllActive() const
{
    return std::all_of(m_partials.begin(), m_partials.end(), [](const auto& partial) { return partial->IsActive(); });
}

bool CUmformung::Validate(KxFeedback& feedback) const
{
    if (!m_partials.empty()) return CheckTargetColumns(0, 0, 1, feedback) != 0;
    feedback.Ask(QStringLiteral("UmForDlg"), CUmformungParts::kCheckHelp, CUmformungParts::kCheckPicture, 0,
                 kxframework::Text(2533), m_name);
    return false;
}

int CUmformung::Load(const QString& line)
{
    QString rest = line.mid(1);
    const qsizetype end = rest.indexOf(CUmformungParts::kField);
    m_name = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? QString() : rest.mid(end + 1);
    while (!rest.isEmpty()) {
        const QChar type = rest.front();
        if (type < QLatin1Char('0') || type > QLatin1Char('3')) {
            kxw::Trace(QStringLiteral("UmForDlg.Load(): WARNING: Umknown Type _TCHAR('%c')"), type.unicode());
            break;
        }
        auto partial = std::make_unique<CTeilUmformung>(type.unicode() - u'0', m_codePage);
        const qsizetype headEnd = rest.indexOf(CUmformungParts::kField);
        const QString head = headEnd < 0 ? rest : rest.left(headEnd);
        const qsizetype bar = head.indexOf(QLatin1Char('|'));
        if (head.size() > 2 && bar >= 0) {
            const qsizetype next = head.indexOf(QLatin1Char('|'), bar + 1);
            partial->SetName(head.mid(bar + 1, next < 0 ? -1 : next - bar - 1));
        }
        rest = headEnd < 0 ? QString() : rest.mid(headEnd + 1);
        partial->Parse(rest);
        m_partials.push_back(std::move(partial));
    }
    m_modified = false;
    return 1;
}

int CUmformung::LoadOld(const QString& line)
{
    if (line.size() < CUmformungParts::kOldNameWidth) return 0;
    m_name = line.left(CUmformungParts::kOldNameWidth);
    m_name.replace(CUmformungParts::kField, QLatin1Char(' '));
    while (!m_name.isEmpty() && m_name.back() == QLatin1Char(' '))
        m_name.chop(1);
    QString rest = line.mid(CUmformungParts::kOldNameWidth);
    while (CreateTeilUmformung(rest)) {
    }
    m_modified = false;
    return 1;
}

int CUmformung::CreateTeilUmformung(QString& rest)
{
    if (rest.isEmpty()) return 0;
    const char16_t type = rest.front().unicode();
    const int kind = CTeilUmformung::OldKind(type);
    if (kind < 0) {
        kxw::Trace(QStringLiteral("UmForDlg.CreateTeilUmformung(): WARNING: Umknown Type '%c'"), type);
        return 0;
    }
    rest.remove(0, 1);
    m_partials.push_back(std::make_unique<CTeilUmformung>(kind, m_codePage));
    return m_partials.back()->ReadOld(rest, type);
}

QString CUmformung::FormatLine() const
{
    QString line = CUmformungParts::kField + m_name + CUmformungParts::kField;
    for (const auto& partial : m_partials)
        line += partial->Format();
    return line;
}

CUmformung::int64 CUmformung::CheckTargetColumns(int64 first, int64 last, int report, KxFeedback& feedback) const
{
    std::array<bool, size_t(CUmformungParts::kColumns)> taken{};
    int64 result = 0;
    for (int64 i = 1; i <= int64(m_partials.size()); ++i) {
        if (i < first || (last != 0 && i - 1 >= last)) continue;
        const CTeilUmformung& partial = *m_partials[size_t(i - 1)];
        const int64 end = partial.GetTargetEnd(0);
        for (int64 column = std::max<int64>(partial.GetTargetStart(), 1); column <= std::min(end, CUmformungParts::kColumns - 1);
             ++column) {
            if (taken[size_t(column)] && report >= 0) {
                if (report != 0)
                    feedback.Ask(QStringLiteral("UmForDlg"), CUmformungParts::kCheckHelp,
                                 CUmformungParts::kCheckPicture, 0, kxframework::Text(2555), column);
                return 0;
            }
            taken[size_t(column)] = true;
        }
        result = std::max(result, std::min(end, CUmformungParts::kColumns - 1));
    }
    return result;
}

int CUmformung::ReformatLine(KxEditBase* base, int64 lineIndex, const QString& line,
                             const CTeilUmformung::Context& context, char16_t* output, int64 width, int64 first,
                             int64 last)
{
    std::fill(output, output + std::max<int64>(width, 0), u' ');
    for (int64 i = 1; i <= int64(m_partials.size()); ++i) {
        if (i < first || (last != 0 && i - 1 >= last)) continue;
        CTeilUmformung& partial = *m_partials[size_t(i - 1)];
        if (partial.IsActive()) partial.Apply(base, lineIndex, line, context, output, width);
    }
    return 0;
}

void CUmformung::PrepareTerms()
{
    for (const auto& partial : m_partials)
        partial->PrepareTerm();
}
