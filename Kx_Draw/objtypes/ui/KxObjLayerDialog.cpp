// KxObjLayerDialog: the window around the embedded sheet, its settings, and the commit of the working copies.

#include "objtypes/ui/KxObjLayerDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objtypes/KxObjTypeTexts.h"
#include "objtypes/ui/KxObjLayerSheet.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "project/ui/KxDrawApp.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <algorithm>

namespace kxobjlayerdialog
{
// Runs the window around an embedded sheet whose pages edit the working copies in m_usage.
// OnInitDialog loads the settings, fills the working lists and only then makes the sheet, because
// the pages draw on both. OnOK goes the other way: the active page's values enter the working
// lists, CommitTo carries them into the project, and the attribute parameters and window settings
// follow. AskViewLayerVisibility and ClearHiddenActivation depend on what that commit produced.
const QString kSection = QStringLiteral("ObjLayerDialog");
// Both minimums are dialog units; OnInitDialog turns them into pixels with MapDialogRect.
constexpr int kMinWidth = 350;
constexpr int kMinHeight = 190;
constexpr unsigned kQuestionPicture = 1050;
const char* const kHiddenQuestion =
    "Es sind %Id Ansichtebenen ausgeschaltet!\n\nWollen Sie die Sichtbarkeit der Punkte und Linien anzeigen "
    "lassen?\n\n(Auch einstellbar im Menü über 'Ansicht / Optionen...').|&Ja|Nein";
// The index is the page number, and page 0 has the key without a digit: the list of page 1 uses
// FACTOR2 and WIDTHS2.
const char* const kFactorKeys[] = {"FACTOR", "FACTOR2", "FACTOR3"};
const char* const kWidthKeys[] = {"WIDTHS", "WIDTHS2", "WIDTHS3"};
} // namespace kxobjlayerdialog

KXW_REGISTER_RESOURCES(KxObjLayerDialog)
{
    using D = KxObjLayerDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Ansichtsebenen einstellen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(380, 222)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .group(D::kSheetFrame, u"")
                    .at(7, 7, 366, 186)
                    .end()
                    .defButton(IDOK, u"OK")
                    .at(268, 201, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(323, 201, 50, 14));
}

KxObjLayerDialog::KxObjLayerDialog(KxCoorBase* project, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_pBase(project), m_pFeedback(feedback)
{}

KxObjLayerDialog::~KxObjLayerDialog()
{
    // The pages' lists go before the working lists they show.
    m_pSheet.reset();
}

bool KxObjLayerDialog::Report(bool byLayer)
{
    return m_pBase && m_usage.Report(*m_pBase, byLayer);
}

void KxObjLayerDialog::ResetSizes()
{
    // Rows already in a list do not follow by themselves; the page that asks for the reset refills
    // its list afterwards.
    m_usage.ResetSizes();
}

// Names the variables behind the settings. SaveINI(1) in SaveSettings is given no variables, so a
// new setting has to be named here to be stored.
void KxObjLayerDialog::RegisterSettings()
{
    using namespace kxobjlayerdialog;
    // The window's present size is put in first as the starting value; assigned after the loading,
    // it would replace the stored width and height.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("MODE"), &m_nMode);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    for (std::size_t k = 0; k < m_factors.size(); ++k) {
        LoadINI(QString::fromLatin1(kFactorKeys[k]), &m_factors[k]);
        LoadINI(QString::fromLatin1(kWidthKeys[k]), &m_widths[k]);
    }
    LoadINI(1, kSection);
}

bool KxObjLayerDialog::OnInitDialog()
{
    using namespace kxobjlayerdialog;
    // Has to come first: the pages ask for Factor and Widths while they are set up, and the mode
    // and size are used further down.
    RegisterSettings();
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetFrame, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 1);
    const bool focus = KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size());
    // The working lists must be filled before the sheet exists, since a list page fills its rows
    // from them as soon as it becomes active.
    if (m_pBase) m_usage.BuildTypeList(*m_pBase);
    m_pSheet = std::make_unique<KxObjLayerSheet>();
    m_pSheet->SetDialog(this);
    // The stored mode counts from 1 and may hold any number: 1 gives page 0, 3 gives page 2, while
    // 0 and 9 end up at pages 0 and 2.
    const int page = std::clamp(m_nMode - 1, 0, 2);
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheetFrame);
        // The frame only marks the sheet's place. Once the sheet is positioned there, the frame is
        // hidden and the sheet takes over its part in the resizing.
        if (kxw::Wnd* frame = GetDlgItem(kSheetFrame)) frame->ShowWindow(kxm::SW_HIDE);
        SetResizingCtrl(sheetBand, kSheetFrame, m_pSheet.get());
    }
    m_pSheet->SetActivePage(page);
    SetSize(m_nWidth, m_nHeight);
    // The dialog closes without saving through Escape or the close box only.
    if (kxw::Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    return focus;
}

void KxObjLayerDialog::OnOK()
{
    // Without a project or a sheet the dialog stays open and nothing is stored.
    if (!m_pBase || !m_pSheet) return;
    // The list pages write their edits back when they are left. The page still open has not been
    // left, so it has to be asked before the commit or its edits would be missing.
    m_pSheet->TakeOverActivePage();
    kxw::Trace(QStringLiteral("KxObjLayerDialog::OnOK(): Fetch data"));
    const int hidden = m_usage.CommitTo(*m_pBase);
    m_pBase->SetModified(1, nullptr, 0);
    if (hidden > 0 && !m_pBase->GetViewLayerVisible()) AskViewLayerVisibility(hidden);
    // Reads the visibility from the project and not from the working copies, so it must follow
    // CommitTo.
    ClearHiddenActivation();
    StoreAttributeVisibility();
    SaveSettings();
    EndDialog(IDOK);
}

void KxObjLayerDialog::AskViewLayerVisibility(int hidden)
{
    using namespace kxobjlayerdialog;
    KxFeedback& feedback = m_pFeedback ? *m_pFeedback : KxFeedback::Default();
    if (feedback.Ask(QString::fromLatin1(kxobjtypetexts::kModule), 0, kQuestionPicture, 0,
                     QString::fromUtf8(kHiddenQuestion), hidden) != 1)
        return;
    m_pBase->SetViewLayerVisible(1);
    if (KxDrawApp* app = KxDrawApp::GetDrawApp()) app->UpdateAllDocuments();
}

void KxObjLayerDialog::ClearHiddenActivation()
{
    // An active point goes before an active line. With neither, entry stays -1 and the range check
    // below leaves the activation untouched.
    std::int64_t entry = -1;
    if (const std::int64_t point = m_pBase->GetActivePoint(); point >= 0)
        entry = m_pBase->GetObjTypeIndex(point);
    else if (const KxCoorLine* line = m_pBase->GetActiveLine())
        entry = line->GetObjType();
    if (entry >= 0 && entry < m_pBase->GetObjTypeCount() && m_pBase->GetObjTypeVisibility(entry) == 0)
        m_pBase->ClearActivated();
}

void KxObjLayerDialog::StoreAttributeVisibility()
{
    const KxObjLayerPage3& page = m_pSheet->Attributes();
    m_pBase->SetAttrParameters(page.GetShown(), page.GetForm(), page.GetCloseGaps());
}

void KxObjLayerDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // In page order, so that k fits the factors, the widths and the key names alike.
    KxListCtrl* lists[] = {m_pSheet->ByType().GetList(), m_pSheet->ByLayer().GetList(),
                           m_pSheet->Attributes().GetList()};
    for (std::size_t k = 0; k < m_factors.size(); ++k) {
        // A page without a list keeps the factor and widths loaded at the start, and these are
        // saved again unchanged.
        if (!lists[k]) continue;
        m_factors[k] = lists[k]->GetFactor();
        m_widths[k] = lists[k]->GetColumnWidths();
    }
    // Back to counting from 1, the reverse of the step in OnInitDialog: page 2 is stored as 3.
    m_nMode = m_pSheet->GetActiveIndex() + 1;
    SaveINI(1);
}
