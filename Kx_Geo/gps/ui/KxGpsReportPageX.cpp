/*
 * Edits six label and entry pairs held in the page's rows. Labels go through the data exchange,
 * while entries live in edit boxes that are filled once at set-up and read back when the page is
 * left. Until then a row's entry and history can be older than what the box shows. A box may be
 * missing, so the methods check for null.
 */
#include "gps/ui/KxGpsReportPageX.h"

#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxgpsreportpagex
{
// Built anew for each page, since the caption differs while the controls and their ids are the
// same.
kxw::DialogTemplate PageTemplate(const QString& caption)
{
    using P = KxGpsReportPageX;
    kxw::Dlg d(P::kTemplateId, caption);
    d.font(u"Microsoft Sans Serif", 8).size(260, 112);
    for (int row = 1; row <= P::kRows; ++row) {
        // Rows are 17 units apart: row 1 starts at 7 and row 6 at 92, ending at 104 within the
        // height of 112.
        const int y = 7 + 17 * (row - 1);
        d.button(P::kButtonId + row, u">").at(4, y, 12, 12);
        d.label(P::kLabelId + row, u"").at(20, y + 2, 80, 10);
        d.edit(P::kEntryId + row, u"").at(104, y, 150, 12);
    }
    return d;
}
} // namespace kxgpsreportpagex

KXW_REGISTER_RESOURCES(KxGpsReportPageX)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxgpsreportpagex::PageTemplate(QStringLiteral("T")));
    r.AddString(module, int(KxGpsReportPageX::kPromptId), QStringLiteral("Beschreibung"));
}

KXW_MAP(KxGpsReportPageX, KxPropertyPage)
    .onCommandRange(KxGpsReportPageX::kButtonId + 1, KxGpsReportPageX::kButtonId + KxGpsReportPageX::kRows,
                    &KxGpsReportPageX::OnLabel)
    .on(KxGpsReportPageX::kFocusFirstMessage, &KxGpsReportPageX::OnFocusFirst);

KxGpsReportPageX::KxGpsReportPageX(int firstRow, const QString& caption)
    : KxPropertyPage(kxgpsreportpagex::PageTemplate(caption)), m_firstRow(firstRow)
{}

KxGpsReportPageX::~KxGpsReportPageX() = default;

bool KxGpsReportPageX::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    for (int row = 1; row <= kRows; ++row) {
        auto box = std::make_unique<KxEditBox>();
        // A box that cannot be created leaves its slot null and the other rows still work.
        if (!box->Create(unsigned(kEntryId + row), this)) continue;
        box->SetAllLabels(At(row).history, kMaxHistory, 0);
        box->SetWindowText(At(row).entry);
        // The box must be in its slot before EnableEntry, which looks it up there.
        m_boxes[std::size_t(row - 1)] = std::move(box);
        EnableEntry(row);
    }
    return result;
}

void KxGpsReportPageX::DoDataExchange(kxw::DataExchange& dx)
{
    for (int row = 1; row <= kRows; ++row)
        kxw::DDX_Text(dx, kLabelId + row, At(row).label);
}

bool KxGpsReportPageX::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    // Posted rather than sent, so the focus moves only after the activation has finished.
    PostMessage(kFocusFirstMessage);
    return result;
}

bool KxGpsReportPageX::OnKillActive()
{
    for (int row = 1; row <= kRows; ++row) {
        const KxEditBox* box = GetEntryBox(row);
        if (!box) continue;
        At(row).history = box->GetAllLabels();
        At(row).entry = box->GetWindowText();
    }
    return KxPropertyPage::OnKillActive();
}

void KxGpsReportPageX::OnLabel(unsigned id)
{
    // Command 21463 gives row 3; the same row number then finds the label and the box.
    const int row = int(id) - kButtonId;
    const int labelId = kLabelId + row;
    kxw::Wnd* label = GetDlgItem(labelId);
    if (!label) return;
    const QRect rect = label->GetWindowRect();
    KxMiniDialog box(QPoint(rect.left() + 3, rect.top() + 2), kPromptId, GetTextOf(labelId), this);
    box.SetHelpID(kPromptHelpId);
    if (box.DoModal() != IDOK) return;
    At(row).label = box.GetText();
    SetTextOf(labelId, At(row).label);
    // An empty label is accepted and disables the entry, which is why the focus goes there only
    // when a label is present.
    EnableEntry(row);
    if (KxEditBox* entry = GetEntryBox(row); entry && !At(row).label.isEmpty()) GotoDlgCtrl(entry);
}

void KxGpsReportPageX::OnFocusFirst()
{
    if (KxEditBox* first = GetEntryBox(1))
        SendMessage(kxm::WM_NEXTDLGCTL, kxw::WPARAM(first->GetSafeHwnd().toLParam()), 1);
}

void KxGpsReportPageX::EnableEntry(int row)
{
    if (KxEditBox* box = GetEntryBox(row)) box->EnableWindow(!At(row).label.isEmpty());
}
