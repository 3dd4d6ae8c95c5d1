// KxNASFileLoadDlg: the frame of the NAS import wizard, its template, the hand-over of the choices and the dialog
// that answers the NAS file's decision.

#include "nas/ui/KxNASFileLoadDlg.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "nas/KxNASFile.h"
#include "nas/ui/KxNASFileLoadSheet.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <QWidget>

namespace
{
// Runs the import wizard around an embedded property sheet and moves its result into the decision.
// Ask creates the dialog and shows it modally; OnInitDialog restores the size and puts the sheet
// in place of the hidden frame label. On OK the pages are applied first, then TakeChoices reads
// their getters, and SaveINI writes the registered variables last. Breaking that order would hand
// over or save outdated choices.
constexpr int kNASLoadDlgMinWidth = 330;
constexpr int kNASLoadDlgMinHeight = 250;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileLoadDlg)
{
    using D = KxNASFileLoadDlg;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"NAS XML Datei importieren")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(330, 274)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(D::kSheetFrame, u"", kxw::tpl::Hidden)
                    .at(0, 0, 330, 249)
                    .defButton(IDOK, u"OK")
                    .at(210, 254, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(266, 254, 50, 14));
}

// m_decision is declared before m_sheet and thus bound first; this matters because the constructor
// of KxNASFileLoadPage1 already reads Decision() through the dialog it is given.
KxNASFileLoadDlg::KxNASFileLoadDlg(KxNASFileDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision), m_sheet(std::make_unique<KxNASFileLoadSheet>(*this, this))
{
}

KxNASFileLoadDlg::~KxNASFileLoadDlg() = default;

bool KxNASFileLoadDlg::Ask(KxNASFileDecision& decision)
{
    // Set before the dialog runs, so it records that the question was put whatever the answer;
    // accepted holds the answer itself.
    decision.shown = true;
    KxNASFileLoadDlg dialog(decision);
    decision.accepted = dialog.DoModal() == IDOK;
    return decision.accepted;
}

bool KxNASFileLoadDlg::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    // The opening size serves as the default for WIDTH and HEIGHT as long as the settings hold no
    // value.
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(kSettingsScope, QStringLiteral("KxNASFileLoadDialog"));
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetFrame, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    m_sheet->SetType(m_decision.type);
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kSheetFrame));
        // From here on the band stretches the sheet in place of the label it covers.
        SetResizingCtrl(sheetBand, kSheetFrame, m_sheet.get());
    }
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kNASLoadDlgMinWidth, kNASLoadDlgMinHeight)).size());
    SetSize(int(m_width), int(m_height));
    return focus;
}

void KxNASFileLoadDlg::OnOK()
{
    // A false result keeps the dialog open, with the decision and the settings file still
    // untouched.
    if (!m_sheet->ApplyPages()) return;
    TakeChoices();
    const QSize size = GetDialogSizeForSave();
    // These members are the variables registered under WIDTH and HEIGHT, so they need the current
    // size before SaveINI.
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxNASFileLoadDlg::TakeChoices()
{
    KxNASFileLoadSheet& s = *m_sheet;
    KxNASFileDecision& d = m_decision;
    d.typeScope = s.m_page1.GetData(d.withCodeDigit, d.range);
    d.crs = s.m_page1.GetChosenCrs();
    d.useAttributeValues = s.m_page2.GetData(d.attributeOrder);
    d.pointCodes = s.m_page2.GetCodes();
    // Functions, line codes and owner columns belong to line files; for another type those
    // decision fields keep the values they had.
    if (d.type != KxNASFile::kLinesType) return;
    d.useFunctions = s.m_page3.GetData();
    d.lineCodes = s.m_page3.GetCodes();
    int lineAttributes = 0;
    d.ownerColumns = s.m_page4.GetData(d.saveOwners, d.csvPath, lineAttributes);
}

void KxCoreInstallNASFileLoadDialog()
{
    KxDecisionDialogs::Install<KxNASFileDecision>(KxNASFileLoadDlg::Ask);
}
