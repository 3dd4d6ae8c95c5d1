// KxSymbolDialog: template, strings, the working copy with its scopes and the drawing control.

#include "engine/ui/KxSymbolDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "engine/ui/KxSymbolImportDialog.h"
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

// Puts the dialog's strings and its template into the module's resources. The string ids are used
// again by the shared editor code and by RefusesDelete, so the number and order of the %s places
// are part of the contract with the callers.
KXW_REGISTER_RESOURCES(KxSymbolDialog)
{
    using namespace kxw::tpl;
    using D = KxSymbolDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    KxDataSetEditorDialog::RegisterShared(r, module, KxDataSetEditorDialog::IdsOf<D>(0));
    add(D::kNew, "Neues Symbol");
    add(D::kDelete, "Symbol löschen");
    add(D::kCopy, "Symbol kopieren");
    add(D::kCopyCaption, "Symbol kopieren");
    add(D::kNewCaption, "Neues Symbol");
    add(D::kRenameCaption, "Symbol umbenennen");
    // In the question texts "|" separates the message from the captions of its buttons, and "&"
    // marks the access key.
    add(D::kUndoWarning, "Achtung: Wenn Sie die veränderten Symbole übernehmen, können die bisherigen Änderungen in "
                         "den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|A&bbrechen");
    add(D::kDeleteQuestion, "Wollen Sie das Symbol %s wirklich löschen?|&Ja|&Lieber nicht");
    add(D::kTemporaryQuestion,
        "Das temporäre Symbol %s wurde verändert.\nWollen Sie das Symbol permanent im Bereich '%s' speichern?\n\n"
        "(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung verloren)|&Ja|&Nein");
    add(D::kReferenced, "Das Symbol '%s' kann nicht gelöscht werden, da es im Symbol '%s' referenziert wird!\n\n"
                        "Bitte bearbeiten oder löschen Sie zuerst das Symbol '%s'.");
    const D::Ids ids = D::IdsOf<D>(D::kSymbolBar);
    kxw::Dlg d = D::EditorTemplate(ids, u"Symbol-Editor", QSize(260, 250), 100, 110, 186, 58);
    D::AddControlRows(d, ids, QPoint(110, 34), QRect(7, 66, 246, 156));
    d.button(D::kDxfImport, u"&DXF-Import...").at(7, 230, 60, 14);
    d.defButton(IDOK, u"OK").at(142, 230, 50, 14).button(IDCANCEL, u"Abbrechen").at(203, 230, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSymbolDialog, KxDataSetEditorDialog::SharedMap<KxSymbolDialog>)
    .onUpdateUI(KxSymbolDialog::kDxfImport, &KxSymbolDialog::OnUpdateDxfImport)
    .onControl(kxm::BN_CLICKED, KxSymbolDialog::kDxfImport, &KxSymbolDialog::OnDxfImport)
    .on(kxm::WM_KICKIDLE, &KxSymbolDialog::OnIdle);

namespace kxsymboldialog
{
/// The sheet's place of the insertion point: elements are shifted by it when shown and back when stored.
constexpr double kShift = 1.0;
// Twice the shift, which puts the insertion point in the middle of the sheet: symbol coordinates
// from -1 to 1 fall on 0 to 2. An element point (0.25, -0.5) is shown at (1.25, 0.5).
constexpr double kSheetSize = 2.0;

/// Sheet parameters: origin (-1, -1), unit axes, 2 x 2.
void SheetParams(double params[8])
{
    const double values[8] = {-kShift, -kShift, 1.0, 0.0, 0.0, 1.0, kSheetSize, kSheetSize};
    std::copy(values, values + 8, params);
}
} // namespace kxsymboldialog

KxSymbolDialog::Ids KxSymbolDialog::MakeIds()
{
    Ids ids = IdsOf<KxSymbolDialog>(kSymbolBar);
    ids.module = QStringLiteral("SymbDlg");
    ids.section = QStringLiteral("SymbolDialog");
    ids.nameKey = QStringLiteral("SYMBOLNO");
    ids.rightAlign = 1;
    ids.builtInLast = 99;
    ids.makeDxfName = &KxSymbol::MakeDxfName;
    return ids;
}

KxSymbolDialog::KxSymbolDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDataSetEditorOf(MakeIds(), parent, feedback)
{
    // A copy takes the elements, not the lines read from the files: the application's table is expanded first, or
    // the copy (and what OK saves of it) would lose every symbol's geometry.
    if (KxSymbols* application = KxCoreServices::Get().GetSymbols()) {
        application->ExpandGeometry();
        // Editing happens on this copy, apart from the application's table. Without an application
        // table there is no working copy, which is why the import and its button test Working().
        AdoptWorking(application->CopySymbols());
    }
}

KxSymbols* KxSymbolDialog::TakeSymbols(int detach)
{
    return TakeStore(detach);
}

const KxData* KxSymbolDialog::Application() const
{
    return KxCoreServices::Get().GetSymbols();
}

KxSymbol* KxSymbolDialog::ShownSymbol() const
{
    return Shown();
}

void KxSymbolDialog::StartSheet()
{
    double params[8];
    kxsymboldialog::SheetParams(params);
    KxDrawSheet* sheet = m_pControl->StartSheet(params, 0, 1);
    // Ties the sheet to the table being edited, not to the application's. The link has to be
    // renewed whenever the working copy is replaced, as OnDxfImport does.
    if (sheet) sheet->SetSymbols(Store());
}

void KxSymbolDialog::ShowCurrent()
{
    LoadSheet();
    UpdateData(false);
    RedrawControl();
}

void KxSymbolDialog::LoadSheet()
{
    KxDataSetEditorDialog::LoadSheet();
    // The traced numbers are written out here and do not come from Frame(); a change of the zoom
    // rectangle there must be repeated here.
    kxw::Trace(QStringLiteral("KxSymbolDialog.OnSymbolChanged - ZoomRect: left=%f, bottom=%f, top=%f, right=%f"), 0.35,
               0.35, 1.65, 1.65);
}

bool KxSymbolDialog::AddEntryElements(tagDRAWDESC* chain, bool edited)
{
    // Needs a shown symbol, as the pointer is used without a test.
    return ShownSymbol()->AddDrawItem(chain, edited ? 1 : 0, m_pFeedback);
}

KxDataSetEditorDialog::SheetFrame KxSymbolDialog::Frame() const
{
    using namespace kxsymboldialog;
    // The zoom rectangle is the insertion point plus and minus 0.65 (1 - 0.65 = 0.35, 1 + 0.65 =
    // 1.65), so the view opens on the inner part of the sheet.
    return {{kShift, kShift}, {kSheetSize, kSheetSize}, KxRect(0.35, 0.35, 1.65, 1.65)};
}

void KxSymbolDialog::RedrawControl()
{
    using namespace kxsymboldialog;
    // Can be reached before the control exists or the dialog is initialized; there is nothing to
    // draw then.
    if (!m_pControl || !m_bInitialized) return;
    m_pControl->SetGrid(0.0, 0.0, kSheetSize, kSheetSize, 0.1, 0.1, m_nGrid);
    // The circle lies around the insertion point at (1, 1) and follows the same m_nGrid switch as
    // the grid.
    m_pControl->SetCircle(kShift, kShift, 0.5, m_nGrid);
    if (QWidget* widget = m_pControl->GetWidget()) widget->update();
}

bool KxSymbolDialog::AddNew(KxDataSet& set)
{
    auto symbol = std::make_unique<KxSymbol>(set.GetName());
    // The new symbol shows the built-in symbol 1 at its insertion point.
    tagDRAWDESC* mark = KxMakeTableSymbolItem(Store()->GetSymbol(1), 0.0, 0.0, 1.0, 0.0);
    // Leaves before anything is added to the store, so a failure here creates no entry.
    if (!mark) return false;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) mark->pLayer = layers->GetLayer(0, 0);
    symbol->AddDrawItem(mark, 0, m_pFeedback);
    // The new symbol shares the symbol DC of the store it is about to join. After the move in the
    // next line `symbol` is empty, so settings have to be made before it.
    symbol->SetSymbolDC(Store()->GetSymbolDC());
    return KxDataSetEdits::AddVisible(*Store(), set, std::move(symbol));
}

bool KxSymbolDialog::AddCopy(KxDataSet& set)
{
    std::unique_ptr<KxSymbol> copy(KxSymbol::CopySymbol(ShownSymbol()));
    if (!copy) return false;
    // The name is set before the copy is added, so that it enters the store under the name of its
    // data set and not that of its source.
    copy->SetName(set.GetName());
    return KxDataSetEdits::AddVisible(*Store(), set, std::move(copy));
}

bool KxSymbolDialog::RefusesDelete()
{
    const KxSymbol* shown = ShownSymbol();
    // With no symbol shown there is nothing to delete, which counts as a refusal without a
    // message.
    if (!shown) return true;
    // HasNested yields a symbol that uses the shown one, or null when deletion may go on. Deleting
    // a used symbol would leave a reference to a missing entry.
    const KxSymbol* user = Store()->HasNested(shown);
    if (!user) return false;
    // The three names fill the text in order: for A used in B it says that A cannot be deleted,
    // that B refers to it, and that B must be edited or deleted first.
    m_pFeedback->Ask(m_ids.module, kTemplateId, kWarningPicture, 0, kReferenced, m_pCurrent->GetName(),
                     user->GetName(), user->GetName());
    return true;
}

void KxSymbolDialog::OnIdle()
{
    UpdateBars();
    double coords[2] = {0.0, 0.0};
    // Both fields are emptied when the cursor is outside or no control exists; otherwise they show
    // four decimals, 1.25 as "1.2500".
    const int inside = m_pControl && m_pControl->GetCursorCoords(coords);
    SetTextOf(kCursorX, inside ? kxw::Format(QStringLiteral("%.4f"), coords[0]) : QString());
    SetTextOf(kCursorY, inside ? kxw::Format(QStringLiteral("%.4f"), coords[1]) : QString());
}

void KxSymbolDialog::OnUpdateDxfImport(kxw::CmdUI* ui)
{
    ui->Enable(Working() != nullptr);
}

void KxSymbolDialog::OnDxfImport()
{
    if (!Working()) return;
    // Brings the edits on the sheet into the working copy first; the import's copy is taken from
    // it and would otherwise lack them.
    StoreShown();
    // The import works on a second copy, so that a cancelled or failed import leaves the working copy as it was.
    std::unique_ptr<KxSymbols> imported = Store()->CopySymbols();
    if (!imported) return;
    imported->SetFeedback(m_pFeedback);
    KxSymbolImportDialog dialog(imported.get(), this, m_pFeedback);
    if (dialog.DoModal() != IDOK) {
        // The feedback is detached before the rejected copy is destroyed on return.
        imported->SetFeedback(nullptr);
        return;
    }
    // The sheet shows the old copy's symbol until the list shows the new one: the old copy goes last.
    std::unique_ptr<KxData> old = ReplaceWorking(std::move(imported));
    // Store() now yields the imported table. The sheet's symbol table, the shown entry and the
    // scopes are moved over to it below, while `old` keeps the former table alive until the
    // function ends.
    Store()->SetModified(1);
    if (KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr) sheet->SetSymbols(Store());
    // Looks the entry up again by name, because the symbols of the new copy are different objects
    // from those shown so far.
    ShowAfresh(m_strName);
    m_scopes.Enable(*Store(), m_pCurrent);
    RedrawControl();
}
