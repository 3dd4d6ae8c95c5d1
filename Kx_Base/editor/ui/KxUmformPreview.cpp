#include "editor/ui/KxUmformPreview.h"

#include "editor/CUmformung.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditCtrl.h"
#include "platform/KxDC.h"

#include <algorithm>
#include <vector>

namespace KxUmformPreviewParts
{
constexpr unsigned kBackground = 192u | (192u << 8) | (192u << 16);

unsigned ColorRef(const QColor& color)
{
    return unsigned(color.red()) | (unsigned(color.green()) << 8) | (unsigned(color.blue()) << 16);
}
} // namespace KxUmformPreviewParts

KxUmformPreview::KxUmformPreview() = default;

KxUmformPreview::~KxUmformPreview() = default;

bool KxUmformPreview::Create(unsigned id, kxw::Wnd* parent)
{
    using namespace KxUmformPreviewParts;
    auto ctrl = std::make_unique<KxEditCtrl>();
    if (!ctrl->Initialize(id, parent, KxEditCtrl::kClientEdge)) return false;
    ctrl->SetMargins(0, 1);
    ctrl->SetFont(QStringLiteral("Courier New"), 9, 0);
    ctrl->SetColor(kBackground, 17);
    ctrl->SetColor(ColorRef(kxw::GetSysColor(kxw::COLOR_WINDOWTEXT)), 18);
    ctrl->SetColor(ColorRef(kxw::GetSysColor(kxw::COLOR_BTNFACE)), 19);
    ctrl->SetReadOnly(1);
    m_pCtrl = std::move(ctrl);
    return true;
}

void KxUmformPreview::Show(const QString& text, int64 from, int64 to)
{
    if (!m_pCtrl) return;
    QString shown = text;
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    m_pCtrl->SetReadOnly(0);
    m_pCtrl->Empty();
    m_pCtrl->LoadText(shown, 0, 0);
    m_pCtrl->SetReadOnly(1);
    if (from >= 1 && to >= from)
        m_pCtrl->SetSel(0, from - 1, 0, std::min<int64>(to, shown.size()), 1, 0);
    else
        m_pCtrl->SetSel(0, 0, 0, 0, 1, 0);
    m_pCtrl->update();
}

QString KxUmformPreview::Text() const
{
    return m_pCtrl ? m_pCtrl->GetText() : QString();
}

bool KxUmformPreview::SelectedColumns(int64* from, int64* to) const
{
    if (!m_pCtrl) return false;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    m_pCtrl->GetSel(&line1, &column1, &line2, &column2);
    if (column1 == column2 && line1 == line2) return false;
    *from = std::min(column1, column2) + 1;
    *to = std::max(column1, column2);
    return true;
}

QString KxUmformPreview::TestLine(KxEditCore& editor, int64 line)
{
    KxEditBase* base = editor.GetEditBase();
    if (!base || line < 0 || line > base->LinesInDoc()) return QString();
    std::vector<char16_t> text(size_t(kLineChars) + 1, u' ');
    base->TextOfLine(line, text.data(), kLineChars, 0, -1, 0, 0);
    return QString::fromUtf16(text.data(), qsizetype(kLineChars));
}

QString KxUmformPreview::Reformatted(KxEditCore& editor, int64 line, CUmformung& recipe)
{
    KxEditBase* base = editor.GetEditBase();
    if (!base) return QString();
    CTeilUmformung::Context context;
    context.values[0] = kLineChars;
    context.values[1] = base->Marks().GetLineMark(line) ? base->Marks().GetLineMarkCount(0, line, base->LinesInDoc()) : 0;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (editor.GetSel(&line1, &column1, &line2, &column2) && editor.m_SelType) {
        if (line >= std::min(line1, line2) && line <= std::max(line1, line2))
            context.values[2] = line - std::min(line1, line2) + 1;
    }
    context.values[3] = base->Marks().GetLineMarkCount(0, base->LinesInDoc(), base->LinesInDoc());
    std::vector<char16_t> output(size_t(kLineChars), u' ');
    recipe.ReformatLine(base, line, TestLine(editor, line), context, output.data(), kLineChars);
    return QString::fromUtf16(output.data(), qsizetype(kLineChars));
}
