// KxProFrameDialog: template, start, settings, the test sheet, the commands, OK and Cancel.

#include "sheet/ui/KxProFrameDialog.h"

#include "app/KxDataFiles.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawDocViewLink.h"
#include "engine/ui/KxDrawView.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxFramePlacement.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "sheet/ui/KxProLayoutDialog.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

namespace kxproframedialog
{
// The section under which the dialog's settings are read.
const QString kSection = QStringLiteral("ProFrameDialog");
constexpr int kScope = 2;
// Start value of the factor, set before the saved settings are read.
constexpr double kFactor = 1.25;
constexpr unsigned kStandardFrameFile = 13;
constexpr unsigned kFrameLayerPicture = 1090;
constexpr unsigned kLoadHelp = 12500;
const QString kDefaultName = QStringLiteral("Profilrahmen");
const QString kTestSheetName = QStringLiteral("Testvorschau");
// A format for QString::asprintf that takes two doubles, the outer width and height, in this
// order.
const QString kPlanSize = QStringLiteral("%.2f x %.2f cm");
/// The corner marks of the test sheet: symbol 99 of size 0.1.
constexpr int kMarkSymbol = 99;
// The marks are tiny because they serve to give the test sheet its extent, at two opposite
// corners.
constexpr double kMarkSize = 0.1;

// May return null; callers test it and then do without the stored rows.
KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxproframedialog

KXW_REGISTER_RESOURCES(KxProFrameDialog)
{
    using namespace kxw::tpl;
    using D = KxProFrameDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg dialog(D::kTemplateId, u"Profilrahmen");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(237, 262)
        .style(kxw::ws::ThickFrame)
        .label(12531, u"&Name")
        .at(7, 9, 60, 8)
        .edit(D::kNameEdit)
        .at(70, 7, 160, 12)
        .label(12532, u"Layer")
        .at(7, 25, 60, 8)
        .picture(D::kLayerPreview, kxw::ws::SsBlackFrame)
        .at(70, 23, 160, 14)
        .button(D::kLayoutButton, u"&Vorgabe...")
        .at(7, 41, 56, 14)
        .label(D::kRowsLabel, u"")
        .at(70, 44, 160, 8)
        .check(D::kAdaptCheck, u"Planbreite anpassen auf ganzzahlige Faltung")
        .at(7, 59, 223, 10)
        .radio(D::kAutomaticRadio, u"&Automatisch", Group)
        .at(7, 74, 60, 10)
        .radio(D::kFromFileRadio, u"aus Da&tei")
        .at(7, 86, 60, 10)
        .edit(D::kFileEdit, u"", Style(kxw::ws::EsReadOnly) | Group)
        .at(70, 85, 110, 12)
        .button(D::kLoadButton, u"&Laden...")
        .at(184, 84, 46, 14)
        .placeholder(D::kList, kxw::Kind::ListView)
        .at(7, 102, 223, 92);
    // The value controls shared with the base go in at height 200, between the list, which ends at
    // 102 + 92 = 194, and the draft box at 222.
    KxFrameDialog::AddValueControls(dialog, 200);
    dialog.check(D::kDraftCheck, u"&Entwurf")
        .at(7, 222, 60, 10)
        .label(12533, u"Plangröße:")
        .at(7, 244, 44, 8)
        .label(D::kPlanSizeLabel, u"")
        .at(52, 244, 120, 8)
        .defButton(IDOK, u"OK")
        .at(180, 241, 50, 14);
    r.AddDialog(module, dialog);
}

// Commands not listed here fall to the map of KxFrameDialog. The mouse press goes through
// OnLayerClick so that the page preview can be restored afterwards.
KXW_MAP(KxProFrameDialog, KxFrameDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxProFrameDialog::OnLayerClick)
    .onCommand(KxProFrameDialog::kLayoutButton, &KxProFrameDialog::OnLayoutRows)
    .onCommand(KxFrameDialog::kAutomaticRadio, &KxProFrameDialog::OnAutomatic)
    .onCommand(KxFrameDialog::kFromFileRadio, &KxProFrameDialog::OnFromFile)
    .onCommand(KxFrameDialog::kLoadButton, &KxProFrameDialog::OnLoadFile)
    .onCommand(KxFrameDialog::kDraftCheck, &KxProFrameDialog::OnDraft)
    .onControl(kxm::EN_CHANGE, KxFrameDialog::kNameEdit, &KxProFrameDialog::OnNameChanged);

// Create comes last because OnInitDialog relies on the feedback and on m_remaining. Until it picks
// the remembered sheet, the last sheet of the list is the working sheet.
KxProFrameDialog::KxProFrameDialog(kxw::Wnd* view, KxDrawDoc* document, const std::vector<KxDrawSheet*>& sheets,
                                   KxFeedback& feedback)
    : KxFrameDialog(kTemplateId, view, document, nullptr)
{
    SetFeedback(&feedback);
    for (KxDrawSheet* sheet : sheets) {
        SetSheet(sheet);
        m_remaining.push_back(sheet);
    }
    Create(kTemplateId, view);
}

// After OK or Cancel the test sheet is already gone and RemoveTestSheet returns at once. Otherwise
// this removes it from the document.
KxProFrameDialog::~KxProFrameDialog()
{
    m_pPreview.reset();
    // The windows may be going themselves: none is activated from here.
    RemoveTestSheet(true, false);
}

// Collects the sheets ticked in the document's sheet list, as far as they are profile plans or
// cross sections. The result is empty if there is no list, and indices without a sheet are passed
// over.
std::vector<KxDrawSheet*> KxProFrameDialog::ProfileSheets(KxDrawDoc& document)
{
    std::vector<KxDrawSheet*> profiles;
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!link || !link->HasSheetList(document)) return profiles;
    KxIntArray checked;
    link->CheckedSheets(document, &checked, 1, 0);
    for (std::int64_t i = 0; i < checked.GetSize(); ++i) {
        KxDrawSheet* sheet = document.GetSheet(int(checked[i]));
        if (sheet && (sheet->GetType() == kSheetProfilePlan || sheet->GetType() == kSheetCrossSection))
            profiles.push_back(sheet);
    }
    return profiles;
}

// Returns null if there is no document, no ticked profile sheet or no window. A failed Create
// shows up as the absent window handle, and the half-built task is then destroyed on return.
std::unique_ptr<KxProFrameDialog> KxProFrameDialog::Start(KxDrawView* view, KxFeedback& feedback)
{
    KxDrawDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return nullptr;
    const std::vector<KxDrawSheet*> sheets = ProfileSheets(*document);
    if (sheets.empty()) return nullptr;
    auto task = std::make_unique<KxProFrameDialog>(view, document, sheets, feedback);
    task->SetTaskID(kTaskId);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// ---- Opening ----------------------------------------------------------------------------------------------------

bool KxProFrameDialog::OnInitDialog()
{
    using namespace kxproframedialog;
    // The defaults go in before the LoadINI calls, which receive the address of the same members.
    m_dFactor = kFactor;
    m_strToLoad = GetFileNameOf(kStandardFrameFile);
    m_strLayer = kxframetexts::Text(kxframetexts::kStampLayer);
    m_strName = kDefaultName;
    m_bAdapt = 0;
    m_nFromFile = 0;
    m_bDraft = 0;
    m_dMaxHeight = 0.0;
    m_bAlign = 0;
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("PARAM"), &m_nFromFile);
    KxDialog::LoadINI(QStringLiteral("TOLOAD"), &m_strToLoad);
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_strLayer);
    KxDialog::LoadINI(QStringLiteral("NAME"), &m_strName);
    KxDialog::LoadINI(QStringLiteral("HMAX"), &m_dMaxHeight);
    KxDialog::LoadINI(QStringLiteral("COLALIGN"), &m_bAlign);
    LoadINI(kScope, kSection);
    // The saved layer name is looked up on the sheet and replaced by the name that the layer
    // itself carries.
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        if (const KxLayer* layer = layers->GetLayer(m_strLayer, 1)) m_strLayer = layer->GetName();
    const QFileInfo toLoad(m_strToLoad);
    const bool fileThere = toLoad.isFile() && toLoad.size() > 0;
    // A saved choice of "from file" is dropped if the file has gone or is empty.
    if (!fileThere) m_nFromFile = 0;
    // The wish is set aside and the member held at 0 until the file is really loaded.
    // TakeFrameFile sets it to 1, so the radio buttons below show what happened and not what was
    // saved.
    const int fromFile = m_nFromFile;
    m_nFromFile = 0;

    // The edit lock is taken on the sheet that is current now: it is the working sheet again when the task ends.
    m_pRemembered = m_pDocument ? m_pDocument->GetSheet(-1) : nullptr;
    // Without a current sheet, the first of the profile sheets takes this part.
    if (!m_pRemembered && !m_remaining.empty()) m_pRemembered = m_remaining.front();
    if (m_pRemembered) SetSheet(m_pRemembered);
    // The client size before the bands are added and the base is opened is the lower limit for the
    // saved size: a saved width of 300 with a client width of 400 gives 400.
    const QRect client = GetClientRect();
    AddBands();
    if (!KxFrameDialog::OnInitDialog()) return false;
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max(m_nWidth, client.width()), std::max(m_nHeight, client.height()));
    if (m_pSheet) m_pSheet->LockEdit(0);
    if (kxw::Wnd* radio = GetDlgItem(kFromFileRadio)) radio->EnableWindow(fileThere);
    FillLineTypes();
    FillSymbols();
    BuildList(kxframedlg::kProfileFrameRows);
    if (KxPersistence* persist = Persist()) KxProfileRows::LoadRows(*persist, m_rows);
    // The layout needs at least one row to work with, so an empty store gives one default row.
    if (m_rows.empty()) m_rows.push_back(PROFROW{});
    ShowRows();
    if (fromFile) TakeFrameFile(m_strToLoad);
    CheckRadioButton(kAutomaticRadio, kFromFileRadio, m_nFromFile ? kFromFileRadio : kAutomaticRadio);
    SetDlgItemText(kFileEdit, m_strToLoad);
    // The test sheet is measured from m_placement.adapted, so the layout and the adaption have to
    // be done before it is made.
    LayOut();
    AdaptRect();
    MakeTestSheet();
    // From here on, changes of the name field count as typed; the texts set above were ignored by
    // OnNameChanged.
    m_bReady = true;
    UpdateLayout(0);
    ShowPlanSize();
    InitDraw(0);
    OnListClick();
    ShowLayerPreview();
    return true;
}

// Three bands from top to bottom: the first keeps its height, the middle one with the list takes
// up the extra height, and the last is the base's value band, to which the draft box, the plan
// size and OK are added.
void KxProFrameDialog::AddBands()
{
    const int top = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : {kNameEdit, kLayerPreview, kLayoutButton, kRowsLabel, kAdaptCheck, kAutomaticRadio,
                        kFromFileRadio, kFileEdit, kLoadButton})
        AddResizingCtrl(top, id, 0);
    const int list = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(list, kList, 2);
    const int bottom = AddValueBand();
    for (unsigned id : {kDraftCheck, kPlanSizeLabel, unsigned(IDOK)})
        AddResizingCtrl(bottom, id, 0);
}

// The base exchanges its own fields first; this adds the three that belong to this dialog.
void KxProFrameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxFrameDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameEdit, m_strName);
    kxw::DDX_Check(dx, kAdaptCheck, m_bAdapt);
    kxw::DDX_Check(dx, kDraftCheck, m_bDraft);
}

void KxProFrameDialog::ShowRows()
{
    SetDlgItemText(kRowsLabel, KxProLayoutDialog::FormatRows(m_rows, m_bAlign));
}

// Has to be called after each new layout, since the label does not follow the outer size by
// itself.
void KxProFrameDialog::ShowPlanSize()
{
    SetDlgItemText(kPlanSizeLabel,
                   QString::asprintf(qPrintable(kxproframedialog::kPlanSize), OuterWidth(), OuterHeight()));
}

// ---- The test sheet ---------------------------------------------------------------------------------------------

void KxProFrameDialog::MakeTestSheet()
{
    using namespace kxproframedialog;
    if (!m_pDocument || !m_pParams || m_pTestSheet) return;
    SetPageSize();
    KxDrawSheet* sheet = m_pDocument->StartSheet(m_sheetParams, 0, kSheetPlanFrame, kTestSheetName, -1);
    if (!sheet) return;
    const KxRect inner = KxProfileRows::GetPlanRect(m_placement.adapted, *m_pParams, 0);
    sheet->AddSymbol(kMarkSymbol, inner.left, inner.bottom, kMarkSize, 0.0);
    const KxRect outer = KxProfileRows::GetPlanRect(m_placement.adapted, *m_pParams, 1);
    const double r1 = kxframevalues::R(*m_pParams, 1), r4 = kxframevalues::R(*m_pParams, 4);
    const double r5 = kxframevalues::R(*m_pParams, 5), r7 = kxframevalues::R(*m_pParams, 7);
    // The second mark lies inside the outer size by two pairs of parameter values. With an outer
    // width of 100, r4 = 1 and r1 = 2, its x is 97.
    sheet->AddSymbol(kMarkSymbol, outer.Width() - (r4 + r1), outer.Height() - (r7 + r5), kMarkSize, 0.0);
    m_pDocument->EndSheet();
    // The pointer is kept if the document still lists the sheet after EndSheet. If not, the dialog
    // goes on without a test sheet.
    m_pTestSheet = m_pDocument->GetSheetIndex(sheet) >= 0 ? sheet : nullptr;
    if (!m_pTestSheet) return;
    if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get()) link->RefreshSheetList(*m_pDocument);
    // The document's current sheet and the dialog's working sheet are separate settings, and both
    // have to point to the test sheet.
    m_pDocument->SetSheetIndex(m_pDocument->GetSheetIndex(m_pTestSheet), 1, nullptr, 0);
    ActivateDrawFrame();
    SetSheet(m_pTestSheet);
}

// Does nothing if the view has no frame link.
void KxProFrameDialog::ActivateDrawFrame()
{
    const kxw::Wnd* view = GetParent();
    if (KxPlanFrameLink* frame = view ? KxPlanFrameLink::Of(view->GetWidget()) : nullptr)
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
}

// Deletes the test sheet. With restore, the remembered sheet becomes current in the document
// again; with activate, its window also comes to the front. Repeated calls do no harm.
void KxProFrameDialog::RemoveTestSheet(bool restore, bool activate)
{
    if (!m_pTestSheet || !m_pDocument) return;
    KxDrawSheet* test = m_pTestSheet;
    // Cleared before the deletion, so that a call arriving meanwhile finds nothing left to remove.
    m_pTestSheet = nullptr;
    // The working sheet never outlives the document's sheet: the remembered one takes its place first.
    if (m_pSheet == test) SetSheet(m_pRemembered);
    const int index = m_pDocument->GetSheetIndex(test);
    // The document may have dropped the sheet already; then there is nothing to delete.
    if (index >= 0) {
        KxIntArray indices;
        indices.Add(index);
        m_pDocument->DeleteSheets(indices);
        if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get()) link->RefreshSheetList(*m_pDocument);
    }
    // The index is looked up after the deletion, because removing a sheet can shift those behind
    // it. A negative index means that the remembered sheet is gone, and the current one stays.
    const int remembered = m_pDocument->GetSheetIndex(m_pRemembered);
    if (!restore || remembered < 0) return;
    m_pDocument->SetSheetIndex(remembered, 1, nullptr, 0);
    if (activate) ActivateDrawFrame();
}

// ---- Commands ---------------------------------------------------------------------------------------------------

void KxProFrameDialog::Relayout()
{
    LayOut();
    Adapt();
    ShowPlanSize();
}

// The rows, the greatest height and the alignment are taken over together after OK; on Cancel no
// new layout is made.
void KxProFrameDialog::OnLayoutRows()
{
    if (!m_pParams) return;
    KxProLayoutDialog dialog(this, m_pFeedback);
    dialog.SetRows(&m_rows, m_dMaxHeight, kxframevalues::R(*m_pParams, 22), m_bAlign);
    if (dialog.DoModal() != IDOK) return;
    m_dMaxHeight = dialog.GetRows(m_rows, &m_bAlign);
    ShowRows();
    Relayout();
}

// Returns to the built-in parameters and drops the elements loaded from a frame file before the
// pages are laid out again.
void KxProFrameDialog::OnAutomatic()
{
    if (!m_pParams) return;
    m_nFromFile = 0;
    m_pParams->InitParameters(0, 0);
    ParamsToList();
    OnListClick();
    DeleteFrameElements();
    Relayout();
}

// On failure it returns 0 with m_nFromFile and m_strToLoad unchanged. It neither sets the radio
// buttons nor lays out the pages, which is left to the callers; OnInitDialog does both later.
int KxProFrameDialog::TakeFrameFile(const QString& fileName)
{
    if (!LoadFrameFile(fileName)) return 0;
    m_nFromFile = 1;
    m_strToLoad = fileName;
    ParamsToList();
    return 1;
}

void KxProFrameDialog::OnFromFile()
{
    if (!TakeFrameFile(m_strToLoad)) {
        // The click has already moved the radio button, so after a failed load it is set back to
        // the mode still in force.
        CheckRadioButton(kAutomaticRadio, kFromFileRadio, m_nFromFile ? kFromFileRadio : kAutomaticRadio);
        return;
    }
    Relayout();
}

void KxProFrameDialog::OnLoadFile()
{
    using namespace kxproframedialog;
    KxFileDialog dialog(1, QStringLiteral("FRM"), m_strToLoad, KxFileDialog::kFileMustExist,
                        kxframedlg::Text(kxframedlg::kFrameFilter), this);
    dialog.m_pTitle = kxframedlg::Text(kxframedlg::kLoadTitle);
    dialog.SetHelpID(kLoadHelp);
    if (dialog.DoModal() != IDOK) {
        NotifyChanged(1, nullptr);
        return;
    }
    if (!TakeFrameFile(dialog.GetPathName())) return;
    // The radio button may have been disabled at the start for want of a file; now there is one to
    // go back to.
    if (kxw::Wnd* radio = GetDlgItem(kFromFileRadio)) radio->EnableWindow(true);
    CheckRadioButton(kAutomaticRadio, kFromFileRadio, kFromFileRadio);
    SetDlgItemText(kFileEdit, m_strToLoad);
    Relayout();
    NotifyChanged(1, nullptr);
}

void KxProFrameDialog::OnDraft()
{
    m_bDraft = IsDlgButtonChecked(kDraftCheck);
    // The layout is renewed just when there are placeholders.
    if (m_nPlaceholders > 0) UpdateLayout(0);
}

// The preview is renewed with each typed change of the name; before the dialog is ready, the texts
// it sets itself are ignored.
void KxProFrameDialog::OnNameChanged()
{
    if (!m_bReady) return;
    m_strName = GetDlgItemText(kNameEdit);
    UpdateLayout(0);
}

void KxProFrameDialog::OnLayerClick(kxw::WPARAM keys, kxw::LPARAM point)
{
    // The base's layer choice shows a plan frame's preview: the page's comes back in its place.
    OnLButtonDown(keys, point);
    UpdateLayout(0);
}

// ---- OK and Cancel ----------------------------------------------------------------------------------------------

void KxProFrameDialog::OnOK()
{
    using namespace kxproframedialog;
    if (!m_pDocument || !m_pParams) return;
    // A layer reserved for frames is refused. The layer choice opens at once and the dialog stays
    // open, with the test sheet still in place.
    if (KxFramePlacement::IsFrameLayer(ElementLayer())) {
        Feedback().Ask(kxframedlg::Module(), 0, kFrameLayerPicture, 0, kxframedlg::Text(kxframedlg::kFrameLayer),
                       kxsheet::Text(kxsheet::kFrameLayer), kxsheet::Text(kxsheet::kGridLayer));
        OnLayer();
        UpdateLayout(0);
        return;
    }
    if (!UpdateData(true)) return;
    m_bBusy = true;
    // The preview and the test sheet go before the pages are built, so the document holds no
    // temporary sheet by then and the remembered sheet is the working sheet again.
    m_pPreview.reset();
    RemoveTestSheet(true, true);
    BuildPages();
    m_pDocument->SetSheetSelection(0, 0, 0);
    // Makes the last sheet of the document current, after BuildPages has run.
    m_pDocument->SetSheetIndex(m_pDocument->GetSheetCount(-1) - 1, 1, nullptr, 0);
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        SelectLayerInBox(layers->GetLayer(ElementLayer(), 1), Feedback());
    // Settings and rows are stored once the pages are built; a refused layer or a failed
    // UpdateData returns earlier and stores nothing.
    SaveParams();
    if (KxPersistence* persist = Persist()) KxProfileRows::SaveRows(*persist, m_rows, Feedback());
    EndTask();
    // Calls the OnOK of KxDrawDialog directly and so passes over the one of KxFrameDialog, as the
    // work of this OK is done above.
    KxDrawDialog::OnOK();
}

void KxProFrameDialog::OnCancel()
{
    // The settings are restored first; then the preview goes before the test sheet, in the same
    // order as in OnOK, and the base closes the dialog last.
    RestoreSettings();
    m_pPreview.reset();
    RemoveTestSheet(true, true);
    KxFrameDialog::OnCancel();
}
