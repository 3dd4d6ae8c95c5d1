#include "editor/ui/KxEditStatus.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace KxEditStatusNames
{
constexpr int kInsertModeParam = 12;
constexpr int kTabSizeParam = 9;
/// Text 1148: the encoding names by encoding number.
inline QString EncodingName(int encoding)
{
    const QStringList names = QStringLiteral("ANSI|UTF-8|UTF-16 LE|UTF-16 BE|DOS|Gemischt").split(QLatin1Char('|'));
    return encoding >= 0 && encoding < names.size() ? names[encoding] : QString();
}
} // namespace KxEditStatusNames

KxEditStatus::KxEditStatus(KxEditCore& core) : m_core(core) {}

KxEditStatus::~KxEditStatus() = default;

KxEditStatus& KxEditCore::Status()
{
    if (!m_pStatus) m_pStatus = std::make_unique<KxEditStatus>(*this);
    return *m_pStatus;
}

// ---- indicator panes -----------------------------------------------------------------------------

KxEditStatus::int64 KxEditStatus::GetIndicatorText(int kind, QString& text)
{
    switch (kind) {
    case kLine:
        text = QStringLiteral("Zeile %1 ").arg(m_core.m_Line + 1);
        return m_core.m_Line;
    case kColumn: {
        const int64 column = m_core.m_VirtualCol != 0 ? m_core.m_VirtualCol : m_core.m_Col;
        text = QStringLiteral("Spalte %1 ").arg(column + 1);
        return column;
    }
    case kCode: {
        int64 code = 0;
        text = CodeText(code);
        return code;
    }
    case kInsert: {
        const int insert = m_core.EditParam(KxEditStatusNames::kInsertModeParam) ? 1 : 0;
        text = insert ? QStringLiteral("Einf") : QStringLiteral("ÜB");
        return insert;
    }
    case kSelection: {
        unsigned flags = 0;
        const QString marking = SelectionText(flags);
        if (!marking.isEmpty()) text = marking;
        return flags;
    }
    default:
        return 0;
    }
}

QString KxEditStatus::CodeText(int64& code)
{
    KxEditBase* base = m_core.m_pBase;
    code = base ? base->GetChar(m_core.m_Line, m_core.m_Col) : -3;
    QString text;
    if (code >= 0)
        text = QStringLiteral("Code %1 ").arg(code);
    else if (code == -1)
        text = QStringLiteral("EOL  ");
    else if (code == -2)
        text = QStringLiteral("EOF  ");
    else
        text = QStringLiteral("???  ");
    const QString encoding = base ? KxEditStatusNames::EncodingName(base->GetEncoding()) : QString();
    if (!encoding.isEmpty()) text += QStringLiteral(" (") + encoding + QLatin1Char(')');
    return text;
}

QString KxEditStatus::SelectionText(unsigned& flags)
{
    flags = m_core.GetSelFlags(nullptr);
    if (flags & 16) return QStringLiteral("%1 Zeilen").arg(m_core.LineMarkCount());
    if (flags & 1) return QStringLiteral("Markiert: M");
    if (flags & 2) return QStringLiteral("Markiert: S");
    if (flags & 4) return QStringLiteral("Markiert: fM");
    if (flags & 8) return QStringLiteral("Markiert: fS");
    return QString();
}

// ---- tab stops -----------------------------------------------------------------------------------

KxEditStatus::int64 KxEditStatus::GetTabStop(int64 index, int sorted) const
{
    const int64 count = m_core.m_TabStopCount;
    if (index < 0) return kNoTabStop;
    if (!sorted) return index < count ? m_core.m_TabStops[static_cast<size_t>(index)] : kNoTabStop;
    std::vector<int64> stops(m_core.m_TabStops.begin(), m_core.m_TabStops.begin() + count);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return index < static_cast<int64>(stops.size()) ? stops[static_cast<size_t>(index)] : kNoTabStop;
}

KxEditStatus::int64 KxEditStatus::GetTabStopCount() const
{
    return m_core.m_TabStopCount;
}

int KxEditStatus::TabSize()
{
    return std::max(1, static_cast<int>(m_core.EditParam(KxEditStatusNames::kTabSizeParam)));
}

KxEditStatus::int64 KxEditStatus::NextTabColumn(int64 column, int forward)
{
    const auto first = m_core.m_TabStops.begin();
    const auto last = first + m_core.m_TabStopCount;
    const int64 size = TabSize();
    if (forward) {
        int64 best = -1;
        for (auto it = first; it != last; ++it)
            if (*it > column && (best < 0 || *it < best)) best = *it;
        return best >= 0 ? best : column + size - column % size;
    }
    int64 best = -1;
    for (auto it = first; it != last; ++it)
        if (*it<column&& * it> best) best = *it;
    if (best >= 0) return best;
    const int64 previous = column % size != 0 ? column - column % size : column - size;
    return std::max<int64>(previous, 0);
}

// ---- Tab and Back-Tab on whole lines -------------------------------------------------------------

int KxEditStatus::TabBlock(int forward)
{
    KxEditCore& core = m_core;
    KxEditBase* base = core.m_pBase;
    if (!base || core.m_bSelection != 1 || core.m_SelType != 1) return 0;
    int64 line1 = core.m_SelLine1, column1 = core.m_SelCol1, line2 = core.m_SelLine2, column2 = core.m_SelCol2;
    if (!core.NormalizeSel(line1, column1, line2, column2)) return 0;

    const int64 from = forward ? 0 : TabSize();
    int64 width = NextTabColumn(from, forward);
    core.GotoLineCol(core.m_Line, width, 0, 1);
    if (width == from) return 0;
    width = std::llabs(width - from);

    if (column1 != 0) {
        column1 = 0;
        core.UpdateViews(~line1);
    }
    if (column2 != 0) {
        ++line2;
        column2 = 0;
    }
    const int64 last = base->LinesInDoc();
    const int64 count = std::min(line2, last + 1) - line1;
    if (!forward && !LinesStartBlank(line1, count, width)) return 0;

    if (base->GetReadOnly())
        core.WarningBeep();
    else if (ShiftLines(line1, count, width, forward)) {
        core.update();
        core.UpdateViews(line1);
    }
    if (line2 > last) column2 = base->LineLength(last, 0);
    core.SetSel(line1, 0, std::min(line2, last), column2, 1, 0);
    return 1;
}

bool KxEditStatus::LinesStartBlank(int64 first, int64 count, int64 width)
{
    KxEditBase& base = *m_core.m_pBase;
    std::u16string head(static_cast<size_t>(width), u' ');
    for (int64 line = first; line < first + count; ++line) {
        const int64 n = std::min(width, base.LineLength(line, 0));
        base.GetText(base.LineStart(line), head.data(), n);
        if (!std::all_of(head.begin(), head.begin() + n, [](char16_t c) { return c == u' '; })) return false;
    }
    return true;
}

int KxEditStatus::ShiftLines(int64 first, int64 count, int64 width, int forward)
{
    KxEditBase& base = *m_core.m_pBase;
    if (!forward) return base.DeleteColumn(first, 0, count, width, nullptr, 1, 1, nullptr);
    // A column block of blank rows behind its header, as the column insertion takes it.
    constexpr int64 kHeader = 25;
    const std::u16string block(static_cast<size_t>(kHeader + count * (width + 2)), u' ');
    return base.InsertColumn(first, 0, count, width, block.data(), 1, 0, nullptr);
}

// ---- display values ------------------------------------------------------------------------------

int KxEditStatus::ChangeFontSize(int bigger)
{
    return m_core.ChangeFontSize(bigger);
}

int KxEditStatus::GetLineGap()
{
    return m_core.GetLineGap();
}

int KxEditStatus::GetCurLineMode()
{
    return m_core.GetCurLineMode();
}

int KxEditStatus::GetLineNumberWidth()
{
    return m_core.GetLineNumberWidth();
}

int KxEditStatus::GetColumnMode() const
{
    return m_core.m_bColumnMode;
}

QRect KxEditStatus::GetClientArea() const
{
    return m_core.m_ClientRect;
}

int KxEditStatus::OnBackSpace()
{
    return m_core.DoBackSpace();
}
