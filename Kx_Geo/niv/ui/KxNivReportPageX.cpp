/*
 * Builds and runs one title page of six rows, each with a button, a description and an entry box
 * with history. The rows belong to the owner and are edited in place through m_rows. OnInitDialog
 * hands the histories to the boxes, and OnKillActive brings histories and entries back.
 * Descriptions travel by data exchange and through OnDescription, which also decides whether the
 * entry box of the row can be used.
 */
#include "niv/ui/KxNivReportPageX.h"

#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxNivReportPageX)
{
    using P = KxNivReportPageX;
    Dlg d(P::kTemplateId, u"T");
    d.font(u"Microsoft Sans Serif", 8).size(260, 112);
    // Rows count from 1 because the id ranges adjoin: kDescriptionId + 0 would be the sixth
    // button. Row 1 lies at y = 7, row 6 at 92.
    for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
        const int y = 7 + 17 * (row - 1);
        d.button(P::kButtonId + row, u">").at(4, y, 12, 12);
        d.label(P::kDescriptionId + row, u"").at(20, y + 2, 80, 10);
        d.edit(P::kEntryId + row, u"").at(104, y, 150, 12);
    }
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxNivReportPageX, KxPropertyPage)
    .onCommandRange(KxNivReportPageX::kButtonId + 1, KxNivReportPageX::kButtonId + KxNivTitle::kRowCount,
                    &KxNivReportPageX::OnDescription)
    .on(KxNivReportPageX::kFocusFirstMessage, &KxNivReportPageX::OnFocusFirst);

KxNivReportPageX::KxNivReportPageX(KxNivTitle::Page& rows, unsigned captionId)
    : KxPropertyPage(kTemplateId, captionId), m_rows(rows)
{}

KxNivReportPageX::~KxNivReportPageX() = default;

bool KxNivReportPageX::OnInitDialog()
{
    for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
        auto box = std::make_unique<KxEditBox>();
        // A box that cannot be created leaves its slot null, which the users of GetEntryBox test
        // for.
        if (!box->Create(unsigned(kEntryId + row), this)) continue;
        box->SetAllLabels(m_rows[std::size_t(row - 1)].history, kMaxHistory, 0);
        m_boxes[std::size_t(row - 1)] = std::move(box);
    }
    const bool result = KxPropertyPage::OnInitDialog();
    for (int row = 1; row <= KxNivTitle::kRowCount; ++row)
        EnableEntry(row);
    return result;
}

void KxNivReportPageX::DoDataExchange(DataExchange& dx)
{
    for (int row = 1; row <= KxNivTitle::kRowCount; ++row)
        DDX_Text(dx, kDescriptionId + row, m_rows[std::size_t(row - 1)].description);
}

bool KxNivReportPageX::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    // Posted rather than sent, so the focus moves only after the activation has run to its end.
    PostMessage(kFocusFirstMessage);
    return result;
}

bool KxNivReportPageX::OnKillActive()
{
    for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
        const KxEditBox* box = GetEntryBox(row);
        // A row without a box keeps its old history and entry.
        if (!box) continue;
        KxNivTitleRow& r = m_rows[std::size_t(row - 1)];
        r.history = box->GetAllLabels();
        r.entry = box->GetWindowText();
    }
    return KxPropertyPage::OnKillActive();
}

void KxNivReportPageX::OnDescription(unsigned id)
{
    // Button 22253 gives row 3 and thus the static 22259.
    const int row = int(id) - kButtonId;
    const int staticId = kDescriptionId + row;
    Wnd* label = GetDlgItem(staticId);
    if (!label) return;
    const QRect rect = label->GetWindowRect();
    KxMiniDialog box(QPoint(rect.left() + 3, rect.top() + 2), kDescriptionCaptionId, GetTextOf(staticId), nullptr);
    box.SetHelpID(kTemplateId);
    if (box.DoModal() != IDOK) return;
    // Row and static must change together: the next exchange copies the static into the row and
    // would bring back the old description.
    m_rows[std::size_t(row - 1)].description = box.GetText();
    SetTextOf(staticId, box.GetText());
    EnableEntry(row);
    // An emptied description has just disabled the entry box, so the focus stays out of it.
    if (KxEditBox* entry = GetEntryBox(row); entry && !box.GetText().isEmpty()) GotoDlgCtrl(entry);
}

void KxNivReportPageX::OnFocusFirst()
{
    // With a nonzero last parameter, WM_NEXTDLGCTL takes the first one as the window handle that
    // gets the focus.
    if (KxEditBox* first = GetEntryBox(1)) SendMessage(kxm::WM_NEXTDLGCTL, WPARAM(first->GetSafeHwnd().toLParam()), 1);
}

void KxNivReportPageX::EnableEntry(int row)
{
    if (KxEditBox* box = GetEntryBox(row)) box->EnableWindow(!m_rows[std::size_t(row - 1)].description.isEmpty());
}
