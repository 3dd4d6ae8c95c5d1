// KxSymbolDialog: template, strings, the working copy with its scopes and the drawing control.

#include "engine/ui/KxSymbolDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecords.h"
#include "drawing/KxDrawTransforms.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "engine/ui/KxSymbolImportDialog.h"
#include "framework/ui/KxCommandIcons.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxDataSetEdits.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <utility>

KXW_REGISTER_RESOURCES(KxSymbolDialog)
{
    using namespace kxw::tpl;
    using D = KxSymbolDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // The buttons of the tool bars show these pictures.
    KxCommandIcons::Register(r, module,
                             {{D::kInsertLine, "kx-dtm-line"},
                              {D::kInsertSymbol, "insert-object"},
                              {D::kInsertText, "insert-text"},
                              {D::kUndo, "edit-undo"},
                              {D::kRedo, "edit-redo"},
                              {D::kNew, "document-new"},
                              {D::kCopy, "edit-copy"},
                              {D::kRename, "accessories-text-editor"},
                              {D::kDelete, "edit-delete"}});
    add(D::kInsertLine, "Linie einfügen");
    add(D::kInsertSymbol, "Symbol einfügen");
    add(D::kInsertText, "Text einfügen");
    add(D::kUndo, "Rückgängig machen");
    add(D::kRedo, "Wiederherstellen");
    add(D::kNew, "Neues Symbol");
    add(D::kDelete, "Symbol löschen");
    add(D::kRename, "Umbenennen");
    add(D::kCopy, "Symbol kopieren");
    add(D::kCopyCaption, "Symbol kopieren");
    add(D::kNewCaption, "Neues Symbol");
    add(D::kRenameCaption, "Symbol umbenennen");
    add(D::kUndoWarning, "Achtung: Wenn Sie die veränderten Symbole übernehmen, können die bisherigen Änderungen in "
                         "den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|A&bbrechen");
    add(D::kDeleteQuestion, "Wollen Sie das Symbol %s wirklich löschen?|&Ja|&Lieber nicht");
    add(D::kTemporaryQuestion,
        "Das temporäre Symbol %s wurde verändert.\nWollen Sie das Symbol permanent im Bereich '%s' speichern?\n\n"
        "(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung verloren)|&Ja|&Nein");
    add(D::kScopeNames, "|Global|Regional|Lokal|Temporär");
    add(D::kReferenced, "Das Symbol '%s' kann nicht gelöscht werden, da es im Symbol '%s' referenziert wird!\n\n"
                        "Bitte bearbeiten oder löschen Sie zuerst das Symbol '%s'.");
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Symbol-Editor")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(260, 250)
                            .dropList(D::kList, Style(kxw::ws::VScroll) | TabStop)
                            .at(7, 7, 100, 120)
                            .label(D::kSymbolBar, u"Bar2", Hidden)
                            .at(110, 6, 70, 14)
                            .group(-1, u"Speicherort")
                            .at(186, 2, 67, 62)
                            .radio(D::kTemporaryRadio, u"&Temporär", Group | TabStop)
                            .at(192, 13, 58, 10)
                            .radio(D::kLocalRadio, u"&Lokal")
                            .at(192, 25, 58, 10)
                            .radio(D::kRegionalRadio, u"&Regional")
                            .at(192, 37, 58, 10)
                            .radio(D::kGlobalRadio, u"&Global")
                            .at(192, 49, 58, 10)
                            .end()
                            .group(-1, u"Bearbeiten")
                            .at(7, 24, 100, 24)
                            .label(D::kEditBar, u"Bar1", Hidden)
                            .at(12, 32, 90, 14)
                            .end()
                            .check(D::kGrid, u"&Zeige Gitter")
                            .at(110, 34, 70, 10)
                            .label(D::kCursorX, QString())
                            .at(7, 52, 60, 8)
                            .label(D::kCursorY, QString())
                            .at(70, 52, 60, 8)
                            .picture(D::kControlFrame, kxw::ws::SsBlackFrame, Hidden)
                            .at(7, 66, 246, 156)
                            .button(D::kDxfImport, u"&DXF-Import...")
                            .at(7, 230, 60, 14)
                            .defButton(IDOK, u"OK")
                            .at(142, 230, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(203, 230, 50, 14));
}

KXW_MAP(KxSymbolDialog, KxDialog)
    .onControl(kxm::CBN_DROPDOWN, KxSymbolDialog::kList, &KxSymbolDialog::OnListDropDown)
    .onControl(kxm::CBN_CLOSEUP, KxSymbolDialog::kList, &KxSymbolDialog::OnListCloseUp)
    .onControl(kxm::CBN_SELCHANGE, KxSymbolDialog::kList, &KxSymbolDialog::OnListSelected)
    .onTimer(&KxSymbolDialog::OnTimer)
    .onControlRange(kxm::BN_CLICKED, KxSymbolDialog::kTemporaryRadio, KxSymbolDialog::kGlobalRadio, &KxSymbolDialog::OnScope)
    .onCommandRange(KxSymbolDialog::kInsertLine, KxSymbolDialog::kInsertText, &KxSymbolDialog::OnInsert)
    .onCommandRange(KxSymbolDialog::kUndo, KxSymbolDialog::kRedo, &KxSymbolDialog::OnUndoRedo)
    .onCommand(KxSymbolDialog::kNew, &KxSymbolDialog::OnNew)
    .onCommand(KxSymbolDialog::kCopy, &KxSymbolDialog::OnCopy)
    .onCommand(KxSymbolDialog::kRename, &KxSymbolDialog::OnRename)
    .onCommand(KxSymbolDialog::kDelete, &KxSymbolDialog::OnDelete)
    .onCommand(KxSymbolDialog::kGrid, &KxSymbolDialog::OnGrid)
    .onUpdateUI(KxSymbolDialog::kDxfImport, &KxSymbolDialog::OnUpdateDxfImport)
    .onControl(kxm::BN_CLICKED, KxSymbolDialog::kDxfImport, &KxSymbolDialog::OnDxfImport)
    .on(kxm::WM_KICKIDLE, &KxSymbolDialog::OnIdle)
    .onUpdateUIRange(KxSymbolDialog::kInsertLine, KxSymbolDialog::kInsertText, &KxSymbolDialog::OnUpdateWrite)
    .onUpdateUIRange(KxSymbolDialog::kDelete, KxSymbolDialog::kCopy, &KxSymbolDialog::OnUpdateWrite)
    .onUpdateUI(KxSymbolDialog::kControlFrame, &KxSymbolDialog::OnUpdateWrite)
    .onUpdateUI(KxSymbolDialog::kUndo, &KxSymbolDialog::OnUpdateUndo)
    .onUpdateUI(KxSymbolDialog::kRedo, &KxSymbolDialog::OnUpdateRedo);

namespace kxsymboldialog
{
const QString kSection = QStringLiteral("SymbolDialog");
const QString kModule = QStringLiteral("SymbDlg");
constexpr unsigned kListTimer = 1;
constexpr unsigned kListTimerMs = 100;
constexpr unsigned kWarningPicture = 1085;
constexpr int kBuiltInLast = 99;
/// The sheet's place of the insertion point: elements are shifted by it when shown and back when stored.
constexpr double kShift = 1.0;
constexpr double kSheetSize = 2.0;

KxSymbol* SymbolOf(const KxDataSet* set)
{
    return set ? static_cast<KxSymbol*>(set->GetData()) : nullptr;
}

void Shift(tagDRAWDESC* head, double dx, double dy)
{
    for (tagDRAWDESC* e = head; e; e = e->pNext)
        KxDrawTransforms::ShiftElement(e, dx, dy, 0.0, 1, 0);
}

/// Sheet parameters: origin (-1, -1), unit axes, 2 x 2.
void SheetParams(double params[8])
{
    const double values[8] = {-kShift, -kShift, 1.0, 0.0, 0.0, 1.0, kSheetSize, kSheetSize};
    std::copy(values, values + 8, params);
}
} // namespace kxsymboldialog

KxSymbolDialog::KxSymbolDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent)
    , m_pFeedback(feedback ? feedback : &KxFeedback::Default())
{
    // A copy takes the elements, not the lines read from the files: the application's table is expanded first, or
    // the copy (and what OK saves of it) would lose every symbol's geometry.
    KxSymbols* application = KxCoreServices::Get().GetSymbols();
    if (application) {
        application->ExpandGeometry();
        m_pWorking = application->CopySymbols();
    }
    if (m_pWorking) m_pWorking->SetFeedback(m_pFeedback);
}

KxSymbolDialog::~KxSymbolDialog()
{
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
}

KxSymbols* KxSymbolDialog::TakeSymbols(int detach)
{
    if (!detach) return m_pWorking.get();
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
    return m_pWorking.release();
}

bool KxSymbolDialog::OnInitDialog()
{
    using namespace kxsymboldialog;
    m_strName.clear();
    m_nGrid = 1;
    LoadINI(QStringLiteral("SYMBOLNO"), &m_strName);
    LoadINI(QStringLiteral("GRIDDRAW"), &m_nGrid);
    LoadINI(1, kSection);
    KxDialog::OnInitDialog();
    if (!m_pWorking) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_editBar.CreateInPlace(*this, kEditBar, {kInsertLine, kInsertSymbol, kInsertText, kUndo, kRedo});
    m_symbolBar.CreateInPlace(*this, kSymbolBar, {kNew, kCopy, kRename, kDelete});
    m_scopes.Mark(*m_pWorking);
    SubclassDlgItem(kList, &m_list);
    m_list.SetRightAlign(1);
    FillList();
    m_rcControl = GetRectOf(kControlFrame);
    // Without its drawing area the editor cannot show or store anything: it ends at once and changes nothing.
    m_pControl = std::make_unique<KxSymbolGridCtrl>();
    if (!m_pControl->Initialize(kControlFrame, this, KxDrawCtrl::kExClientEdge, 0, 1)) {
        m_pControl.reset();
        EndDialog(IDCANCEL);
        return false;
    }
    KxDrawData* data = m_pControl->GetDrawData();
    m_nExact = data ? data->GetExact(0) : 0;
    if (data) data->SetExact(1, 0);
    m_pControl->SetBkColor(0xFFFFFFu);
    m_pControl->SetLineTypeByLayer(0);
    double params[8];
    SheetParams(params);
    KxDrawSheet* sheet = m_pControl->StartSheet(params, 0, 1);
    if (sheet) sheet->SetSymbols(m_pWorking.get());
    m_pControl->CalcZoomFactors();
    m_bInitialized = 1;
    SelectByName(m_strName);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    m_pControl->AllowInitialZoom();
    UpdateData(false);
    RedrawControl();
    return false;
}

void KxSymbolDialog::DoDataExchange(kxw::DataExchange& dx)
{
    const int putting = m_bPutting;
    m_bPutting = 1;
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kGrid, m_nGrid);
    m_bPutting = putting;
}

QAction* KxSymbolDialog::ToolButton(unsigned id) const
{
    if (QAction* button = m_editBar.FindButton(id)) return button;
    return m_symbolBar.FindButton(id);
}

void KxSymbolDialog::FillList()
{
    m_list.Fill(*m_pWorking, [](const KxDataSet& set) {
        const KxSymbol* symbol = kxsymboldialog::SymbolOf(&set);
        return symbol && !symbol->IsInternal();
    });
}

void KxSymbolDialog::SelectByName(const QString& name)
{
    if (m_list.SelectNameOrFirst(name)) OnSymbolChanged();
}

void KxSymbolDialog::OnSymbolChanged()
{
    using namespace kxsymboldialog;
    if (!m_pControl) return;
    const int index = m_list.Reselect([this] { StoreSymbol(); });
    if (index < 0) return;
    m_strName = m_list.GetLBText(index);
    m_pCurrent = m_list.EntryAt(index);
    m_pShown = SymbolOf(m_pCurrent);
    m_scopes.Check(m_pCurrent ? m_pCurrent->GetScope() : 0);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    LoadSheet();
    UpdateData(false);
    RedrawControl();
}

void KxSymbolDialog::LoadSheet()
{
    using namespace kxsymboldialog;
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!sheet) return;
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->Clear(1);
    if (m_pShown) {
        tagDRAWDESC* copy = KxDrawRecords::CopyElementList(m_pShown->GetDrawItems());
        Shift(copy, kShift, kShift);
        sheet->SetElements(copy);
    }
    sheet->SetSize(kSheetSize, kSheetSize);
    m_pControl->ZoomToPlanRect(KxRect(0.35, 0.35, 1.65, 1.65), 0);
    kxw::Trace(QStringLiteral("KxSymbolDialog.OnSymbolChanged - ZoomRect: left=%f, bottom=%f, top=%f, right=%f"), 0.35,
               0.35, 1.65, 1.65);
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->SetModified(0);
}

void KxSymbolDialog::StoreSymbol()
{
    using namespace kxsymboldialog;
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!m_pShown || !m_pCurrent || !sheet || !sheet->GetModified()) return;
    AskTemporary();
    tagDRAWDESC* edited = KxDrawRecords::CopyElementList(sheet->GetElements());
    if (sheet->GetElements() && !edited) return;
    Shift(edited, -kShift, -kShift);
    tagDRAWDESC* kept = m_pShown->GetDrawItems() ? KxDrawRecords::CopyElementList(m_pShown->GetDrawItems()) : nullptr;
    m_pShown->DeleteDrawItems();
    if (!edited || m_pShown->AddDrawItem(edited, 1, m_pFeedback)) {
        KxDrawRecords::DeleteDrawItems(kept, 1);
        m_pWorking->SetModified(1);
        return;
    }
    // Refused (the symbol would contain itself): the previous elements go back, the sheet keeps the edits.
    KxDrawRecords::DeleteDrawItems(edited, 1);
    if (kept) m_pShown->AddDrawItem(kept, 0, m_pFeedback);
}

void KxSymbolDialog::AskTemporary()
{
    using namespace kxsymboldialog;
    KxDataSet* kept = KxDataSetEdits::KeepTemporary(*m_pWorking, m_pCurrent, {*m_pFeedback, kModule, kTemplateId},
                                                    kTemporaryQuestion, kScopeNames);
    if (!kept) return;
    m_pCurrent = kept;
    m_pShown = SymbolOf(m_pCurrent);
    FillList();
    m_list.SelectString(-1, m_pCurrent->GetName());
    m_scopes.Check(m_pCurrent->GetScope());
    m_scopes.Enable(*m_pWorking, m_pCurrent);
}

int KxSymbolDialog::CanEditCurrent() const
{
    return m_pShown && m_pCurrent && m_pWorking->CanWriteToScope(m_pCurrent->GetScope()) ? 1 : 0;
}

void KxSymbolDialog::RedrawControl()
{
    using namespace kxsymboldialog;
    if (!m_pControl || !m_bInitialized) return;
    m_pControl->SetGrid(0.0, 0.0, kSheetSize, kSheetSize, 0.1, 0.1, m_nGrid);
    m_pControl->SetCircle(kShift, kShift, 0.5, m_nGrid);
    if (QWidget* widget = m_pControl->GetWidget()) widget->update();
}

void KxSymbolDialog::OnListDropDown()
{
    SetTimer(kxsymboldialog::kListTimer, kxsymboldialog::kListTimerMs);
}

void KxSymbolDialog::OnListCloseUp()
{
    KillTimer(kxsymboldialog::kListTimer);
    OnSymbolChanged();
    if (m_pControl) m_pControl->SetFocus();
}

void KxSymbolDialog::OnListSelected()
{
    OnSymbolChanged();
}

void KxSymbolDialog::OnTimer(unsigned id)
{
    if (id == kxsymboldialog::kListTimer && m_list.HighlightsOther(m_pCurrent)) OnSymbolChanged();
}

void KxSymbolDialog::OnScope(unsigned id)
{
    if (!m_pCurrent) return;
    UpdateData(true);
    KxDataSet* chosen = KxDataSetEdits::InOtherScope(*m_pWorking, *m_pCurrent, m_scopes.ScopeOf(id));
    if (!chosen) return;
    StoreSymbol();
    const QString name = m_pCurrent->GetName();
    KxDataSetEdits::ShowInstead(*m_pWorking, *m_pCurrent, *chosen);
    // The edits went into the symbol that was shown; the chosen one is shown without storing again.
    ShowAfresh(name);
}

void KxSymbolDialog::ShowAfresh(const QString& name)
{
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    FillList();
    SelectByName(name);
}

void KxSymbolDialog::OnNew()
{
    using namespace kxsymboldialog;
    QStringList reserved;
    for (int number = -99; number <= kBuiltInLast; ++number) reserved << kxw::Format(QStringLiteral("%d"), number);
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kNewCaption), m_strName, -1,
                                                                 &KxSymbol::MakeDxfName, &reserved, this);
    if (!set) return;
    auto symbol = std::make_unique<KxSymbol>(set->GetName());
    // The new symbol shows the built-in symbol 1 at its insertion point.
    tagDRAWDESC* mark = KxMakeTableSymbolItem(m_pWorking->GetSymbol(1), 0.0, 0.0, 1.0, 0.0);
    if (!mark) return;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) mark->pLayer = layers->GetLayer(0, 0);
    symbol->AddDrawItem(mark, 0, m_pFeedback);
    symbol->SetSymbolDC(m_pWorking->GetSymbolDC());
    const QString name = set->GetName();
    if (!KxDataSetEdits::AddVisible(*m_pWorking, *set, std::move(symbol))) return;
    FillList();
    SelectByName(name);
}

void KxSymbolDialog::OnCopy()
{
    using namespace kxsymboldialog;
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kCopyCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    StoreSymbol();
    std::unique_ptr<KxSymbol> copy(KxSymbol::CopySymbol(m_pShown));
    if (!copy) return;
    const QString name = set->GetName();
    copy->SetName(name);
    if (!KxDataSetEdits::AddVisible(*m_pWorking, *set, std::move(copy))) return;
    FillList();
    SelectByName(name);
}

void KxSymbolDialog::OnRename()
{
    using namespace kxsymboldialog;
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kRenameCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    StoreSymbol();
    KxSymbol* symbol = m_pShown;
    if (!KxDataSetEdits::Rename(*m_pWorking, *m_pCurrent, *set)) return;
    if (symbol) symbol->SetName(set->GetName());
    ShowAfresh(set->GetName());
}

void KxSymbolDialog::OnDelete()
{
    using namespace kxsymboldialog;
    if (!m_pCurrent || !m_pShown) return;
    const QString name = m_pCurrent->GetName();
    if (const KxSymbol* user = m_pWorking->HasNested(m_pShown)) {
        m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kReferenced, name, user->GetName(), user->GetName());
        return;
    }
    if (m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kDeleteQuestion, name) != 1) return;
    const int index = std::max(0, m_list.GetCurSel());
    m_pWorking->DeleteDataSet(m_pCurrent, 1);
    m_pWorking->SetModified(1);
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    LoadSheet();
    FillList();
    if (m_list.GetCount() > 0) SelectByName(m_list.NameNear(index));
    else m_scopes.Enable(*m_pWorking, m_pCurrent);
    RedrawControl();
}

void KxSymbolDialog::OnGrid()
{
    UpdateData(true);
    RedrawControl();
}

void KxSymbolDialog::OnInsert(unsigned id)
{
    if (!m_pControl || !CanEditCurrent()) return;
    if (id == kInsertLine) m_pControl->NewPolyline(nullptr, 0.0, 0.0, 0);
    else if (id == kInsertSymbol) m_pControl->NewSymbol(nullptr, 0.0, 0.0, 0);
    else m_pControl->NewText(nullptr, 0.0, 0.0, 0);
}

void KxSymbolDialog::OnUndoRedo(unsigned id)
{
    if (!m_pControl) return;
    if (id == kUndo) m_pControl->OnEditUndo();
    else m_pControl->OnEditRedo();
    RedrawControl();
}

void KxSymbolDialog::OnIdle()
{
    KxDialog::OnKickIdle();
    m_editBar.UpdateButtons(this);
    m_symbolBar.UpdateButtons(this);
    if (m_pControl) m_pControl->EnableWindow(CanEditCurrent() != 0);
    double coords[2] = {0.0, 0.0};
    const int inside = m_pControl && m_pControl->GetCursorCoords(coords);
    SetTextOf(kCursorX, inside ? kxw::Format(QStringLiteral("%.4f"), coords[0]) : QString());
    SetTextOf(kCursorY, inside ? kxw::Format(QStringLiteral("%.4f"), coords[1]) : QString());
}

void KxSymbolDialog::OnUpdateWrite(kxw::CmdUI* ui)
{
    ui->Enable(CanEditCurrent() != 0);
}

void KxSymbolDialog::OnUpdateDxfImport(kxw::CmdUI* ui)
{
    ui->Enable(m_pWorking != nullptr);
}

void KxSymbolDialog::OnDxfImport()
{
    if (!m_pWorking) return;
    StoreSymbol();
    // The import works on a second copy, so that a cancelled or failed import leaves the working copy as it was.
    std::unique_ptr<KxSymbols> imported = m_pWorking->CopySymbols();
    if (!imported) return;
    imported->SetFeedback(m_pFeedback);
    KxSymbolImportDialog dialog(imported.get(), this, m_pFeedback);
    if (dialog.DoModal() != IDOK) {
        imported->SetFeedback(nullptr);
        return;
    }
    // The sheet shows the old copy's symbol until the list shows the new one: the old copy goes last.
    std::unique_ptr<KxSymbols> old = std::exchange(m_pWorking, std::move(imported));
    old->SetFeedback(nullptr);
    m_pWorking->SetModified(1);
    if (KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr) sheet->SetSymbols(m_pWorking.get());
    ShowAfresh(m_strName);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    RedrawControl();
}

void KxSymbolDialog::OnUpdateUndo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanUndo());
}

void KxSymbolDialog::OnUpdateRedo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanRedo());
}

bool KxSymbolDialog::PreTranslateMessage(kxw::Msg& msg)
{
    const int scope = m_pCurrent && !m_strName.isEmpty() ? m_scopes.RightPressed(msg) : 0;
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    StoreSymbol();
    const QString name = m_strName;
    if (m_pWorking->EditLocation(name, scope, msg.pt, this)) ShowAfresh(name);
    return true;
}

void KxSymbolDialog::RestoreExact()
{
    if (KxDrawData* data = m_pControl ? m_pControl->GetDrawData() : nullptr) data->SetExact(m_nExact, 0);
}

void KxSymbolDialog::OnOK()
{
    using namespace kxsymboldialog;
    UpdateData(true);
    StoreSymbol();
    const int saved = KxDataSetEdits::SaveOnOk(*m_pWorking, KxCoreServices::Get().GetSymbols(), m_bUndoWarning,
                                               {*m_pFeedback, kModule, kTemplateId}, kUndoWarning);
    if (saved == 0) OnCancel();
    if (saved <= 0) return;
    RestoreExact();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxSymbolDialog::OnCancel()
{
    RestoreExact();
    EndDialog(IDCANCEL);
}
