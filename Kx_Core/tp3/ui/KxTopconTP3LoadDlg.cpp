/*
 * Registers the dialog's template and the handler that answers a KxTopconTP3LoadDecision, then
 * runs the dialog itself. OnInitDialog builds the pages directly on the decision's layer lists and
 * flag vectors and embeds their sheet where the hidden frame control stands. The pages write ticks
 * straight into those flags, so OnOK has no data to copy: it lets the active page finish, stores
 * the window size and closes.
 */
#include "tp3/ui/KxTopconTP3LoadDlg.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPropertySheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "tp3/ui/KxTopconTP3LoadPage.h"

#include <QWidget>

namespace kxtopcontp3loaddlg
{
// Dialog units, not pixels; OnInitDialog maps them before use. They lie below the template's 220
// by 180.
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;
} // namespace kxtopcontp3loaddlg

KXW_REGISTER_RESOURCES(KxTopconTP3LoadDlg)
{
    using D = KxTopconTP3LoadDlg;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Topcon3D Projekt laden")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 180)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(5916, u"PT3-Datei")
                    .at(7, 9, 40, 8)
                    .edit(D::kPath)
                    .at(50, 7, 163, 12)
                    .label(D::kSheetFrame, u"Sheet", kxw::tpl::Hidden)
                    .at(7, 25, 206, 130)
                    .defButton(IDOK, u"OK")
                    .at(107, 160, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(163, 160, 50, 14));
    // The modal call returns before the dialog goes out of scope, so the reference to the decision
    // holds throughout. Only IDOK counts as decided.
    KxDecisionDialogs::Install<KxTopconTP3LoadDecision>([](KxTopconTP3LoadDecision& decision) {
        KxTopconTP3LoadDlg dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}

KxTopconTP3LoadDlg::KxTopconTP3LoadDlg(KxTopconTP3LoadDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision), m_sheet(std::make_unique<KxPropertySheet>(this))
{
}

// Defined here because the header only forward-declares the sheet and page classes, and unique_ptr
// needs the complete types to delete them.
KxTopconTP3LoadDlg::~KxTopconTP3LoadDlg() = default;

bool KxTopconTP3LoadDlg::OnInitDialog()
{
    using namespace kxtopcontp3loaddlg;
    // The members get the window's present size first, so they hold usable numbers before LoadINI
    // receives their addresses.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(2, QStringLiteral("TopconTP3Dialog"));
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, 5916, 0);
    AddResizingCtrl(top, kPath, 2);
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetFrame, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    SetDlgItemText(kPath, m_decision.path);
    if (auto* path = GetDlgItemAs<kxw::Edit>(kPath)) path->SetReadOnly(true);
    m_points = std::make_unique<KxTopconTP3LoadPage>(KxTopconTP3LoadPage::kPointsTemplateId, m_decision.pointLayers,
                                                     m_decision.pointFlags);
    m_sheet->AddPage(m_points.get());
    // For other file types m_lines stays null and the sheet has one page.
    if (m_decision.WithLines()) {
        m_lines = std::make_unique<KxTopconTP3LoadPage>(KxTopconTP3LoadPage::kLinesTemplateId, m_decision.lineLayers,
                                                        m_decision.lineFlags);
        m_sheet->AddPage(m_lines.get());
    }
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kSheetFrame));
        // The sheet's window exists only from here on, so it takes over the frame's place in the
        // band now.
        SetResizingCtrl(sheetBand, kSheetFrame, m_sheet.get());
    }
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size());
    SetSize(m_width, m_height);
    return focus;
}

void KxTopconTP3LoadDlg::OnOK()
{
    // A page that refuses to be left keeps the dialog open, with nothing saved.
    if (kxw::PropertyPage* active = m_sheet->GetActivePage(); active && !active->OnKillActive()) return;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
