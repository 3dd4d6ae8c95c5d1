// KxDxfLoadDialog: the frame of the DXF coordinate file's load dialog, its settings and the answer to the file's
// decision.

#include "stdfile/ui/KxDxfLoadDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDxfFile.h"
#include "stdfile/KxDxfLoadDecision.h"
#include "stdfile/ui/KxDxfLoadSheet.h"

#include <QWidget>

namespace
{
// Runs the load dialog and carries values between three places: the stored settings, the members
// of the sheet's pages and the decision's answer. Decide builds the dialog from the decision;
// LoadSettings fills the page members and TakeAnswer copies them into the decision. A shown dialog
// loads the settings in OnInitDialog, before its pages get windows, and saves them in OnOK once
// the pages agree. Batch use goes straight from LoadSettings to TakeAnswer, so both work without a
// window.
const QString kDxfLoadDialogSection = QStringLiteral("DxfLoadDialog");
// Both minimum values are dialog units, mapped to pixels in OnInitDialog. The minimum width of 311
// is larger than the 290 of the template.
constexpr int kDxfLoadDialogMinWidth = 311;
constexpr int kDxfLoadDialogMinHeight = 180;

// Text that is empty or not a number gives 0. The page default "3.0" becomes 0.003.
double DxfLoadDialogMetres(const QString& millimetres)
{
    return millimetres.trimmed().toDouble() / 1000.0;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfLoadDialog)
{
    using D = KxDxfLoadDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"DXF-Blöcke als Punkte laden")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(290, 180)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(D::kSheetId, u"", kxw::tpl::Hidden)
                    .at(0, 0, 290, 155)
                    .progress(D::kProgressId)
                    .at(7, 161, 220, 12)
                    .defButton(IDOK, u"OK")
                    .at(233, 160, 50, 14)
                    .defButton(IDCANCEL, u"", kxw::tpl::Hidden)
                    .at(233, 160, 1, 1));
}

// The sheet works on the decision's own file, so the decision has to outlive the dialog. The
// offered names are handed over here because page 3 fills its list and combo box from them when
// its window opens.
KxDxfLoadDialog::KxDxfLoadDialog(KxDxfLoadDecision& decision, KxObjectTypes* types, int attributeCount)
    : KxDialog(kTemplateId, nullptr), m_type(decision.GetType()),
      m_sheet(std::make_unique<KxDxfLoadSheet>(decision.GetFile(), types, attributeCount, this))
{
    m_sheet->m_page3.SetOfferedNames(decision.GetOfferedNames());
}

// Defined here because the header only forward-declares KxDxfLoadSheet, and unique_ptr needs the
// complete type to delete it.
KxDxfLoadDialog::~KxDxfLoadDialog() = default;

void KxDxfLoadDialog::LoadSettings()
{
    // A second call does nothing, so values already changed in the dialog are not overwritten by
    // the stored ones.
    if (m_settingsLoaded)
        return;
    m_settingsLoaded = true;
    KxDxfLoadPage2& page2 = m_sheet->m_page2;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    // In a shown dialog page 1 replaces this by the name of the file being loaded.
    LoadINI(QStringLiteral("EXCFILE"), &m_sheet->m_page1.m_fileName);
    LoadINI(QStringLiteral("HZYES"), &page2.m_matchPosition);
    LoadINI(QStringLiteral("HZDIFF"), &page2.m_positionTolerance);
    LoadINI(QStringLiteral("VTYES"), &page2.m_matchHeight);
    LoadINI(QStringLiteral("VTDIFF"), &page2.m_heightTolerance);
    LoadINI(QStringLiteral("CHECKCODE"), &page2.m_matchCode);
    QStringList& assignments = m_sheet->m_page3.m_assignments;
    // One key per row of page 3: with two block attributes the keys run from ATTNAME_0 to
    // ATTNAME_4, the first three for the fixed rows. The entries are bound by address, so the list
    // must not be resized afterwards.
    for (qsizetype i = 0; i < assignments.size(); ++i)
        LoadINI(QStringLiteral("ATTNAME_%1").arg(i), &assignments[i]);
    LoadINI(1, kDxfLoadDialogSection);
}

// Reads the page members, not the controls, so the pages must have exchanged their data before.
// The factor is not among the stored settings; in batch use it stays at the 1.0 of page 1.
void KxDxfLoadDialog::TakeAnswer(KxDxfLoadDecision& decision) const
{
    const KxDxfLoadPage2& page2 = m_sheet->m_page2;
    decision.assignments = m_sheet->m_page3.m_assignments;
    decision.factor = m_sheet->m_page1.GetFactor();
    decision.matchPosition = page2.m_matchPosition;
    decision.positionTolerance = DxfLoadDialogMetres(page2.m_positionTolerance);
    decision.matchHeight = page2.m_matchHeight;
    decision.heightTolerance = DxfLoadDialogMetres(page2.m_heightTolerance);
    decision.matchCode = page2.m_matchCode;
}

bool KxDxfLoadDialog::Decide(KxDxfLoadDecision& decision)
{
    KxDxfLoadDialog dialog(decision, KxCoreServices::Get().GetObjectTypes(), decision.GetFile().GetAttributeCount());
    // Batch use takes the stored settings unshown.
    if (!decision.IsInteractive())
        dialog.LoadSettings();
    else if (dialog.DoModal() != IDOK)
        return false;
    // Reached only with OK or in batch use; a cancelled dialog leaves the answer fields as they
    // were.
    dialog.TakeAnswer(decision);
    return true;
}

bool KxDxfLoadDialog::OnInitDialog()
{
    // The size of the template is the starting value, taken before LoadSettings can replace it
    // with the stored one.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadSettings();
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetId, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kProgressId, 1);
    AddResizingCtrl(buttons, IDOK, 0);
    const bool focus = KxDialog::OnInitDialog();
    // The sheet takes the place of the hidden label, also in the resizing band. The loop below
    // counts down to 0, so the first page is the one left in front.
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kSheetId));
        SetResizingCtrl(sheetBand, kSheetId, m_sheet.get());
        // OK reads every page: each gets its window now.
        for (int page = m_sheet->GetPageCount() - 1; page >= 0; --page)
            m_sheet->SetActivePage(page);
    }
    SetWindowText(kxw::StringTable::Load(m_type == KxDxfFile::kPointType ? 6001u : 6002u));
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kDxfLoadDialogMinWidth, kDxfLoadDialogMinHeight)).size());
    // Set last, when the bands and the sheet are in place to follow the change of size.
    SetSize(int(m_width), int(m_height));
    return focus;
}

void KxDxfLoadDialog::OnOK()
{
    // A page that refuses keeps the dialog open, and nothing is saved.
    if (!UpdateData(true) || !m_sheet->CheckPages())
        return;
    // The members bound in LoadSettings get the current size before SaveINI writes them.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallDxfLoadDialog()
{
    KxDecisionDialogs::Install<KxDxfLoadDecision>(&KxDxfLoadDialog::Decide);
}
