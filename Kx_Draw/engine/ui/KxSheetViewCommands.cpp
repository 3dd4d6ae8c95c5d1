// KxSheetView: the context menu, the sheet properties and renaming.

#include "engine/ui/KxSheetView.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetViewTexts.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "api/KxProfileSet.h"
#include "sheet/KxSheetSetup.h"
#include "sheet/ui/KxSheetPropertiesDialog.h"
#include "utilities/KxStrings.h"

#include <vector>

// ---- Context menu ------------------------------------------------------------------------------------------

int KxSheetView::IsOutOfOrder()
{
    // Compares the keys of neighbouring rows only: 0, 1, 2 passes, while 0, 2, 1 gives 1 at row 2.
    // A gap such as 0, 2, 3 still counts as document order. With no row or a single one the loop
    // does not run.
    for (int item = 1; item < GetItemCount(); ++item)
        if (GetKey(item) < GetKey(item - 1)) return 1;
    return 0;
}

void KxSheetView::BuildSheetMenu(kxw::Menu& menu)
{
    // All captions come from one string split at "|", so the index given to `add` is a position in
    // that string (0 to 12). Separators have no entry there; a caption inserted in the middle
    // shifts the indices of those behind it.
    const QString texts = kxsheetview::Text(kxsheetview::kMenuTexts);
    const auto part = [&texts](int index) { return StrPart(texts, index, u'|'); };
    const auto add = [&menu, &part](unsigned id, int index, bool grayed) {
        menu.AppendMenu(kxw::MF_STRING | (grayed ? kxw::MF_GRAYED : 0u), id, part(index));
    };
    KxDrawDoc* doc = GetDrawDoc();
    // True only with a document, which is why IsProfileBar below is called without another null
    // check. An empty document leaves new, load and cancel in the menu.
    const bool sheets = doc && doc->GetSheetCount(-1) > 0;
    const bool selected = GetCurSel() >= 0;
    add(kMenuNewSheet, 0, false);
    add(kMenuLoad, 1, false);
    if (sheets) {
        menu.AppendMenu(kxw::MF_SEPARATOR);
        add(kMenuProperties, 2, !selected);
        add(kMenuDeletePlan, 3, !selected);
        add(kMenuDeleteSelected, 4, GetCheckedCount() < 1);
        add(kMenuRemoveAll, 5, false);
        menu.AppendMenu(kxw::MF_SEPARATOR);
        add(kMenuCheckAll, 6, false);
        add(kMenuUncheckAll, 7, false);
        add(kMenuInvertChecks, 8, false);
        if (doc->IsProfileBar()) {
            menu.AppendMenu(kxw::MF_SEPARATOR);
            add(kMenuConnectedProfiles, 9, false);
            add(kMenuSeparateProfiles, 10, false);
        }
    }
    // Tests the rows and not the document, so the item is offered just while removing the sorting
    // would move something.
    if (GetItemCount() > 1 && IsOutOfOrder()) {
        menu.AppendMenu(kxw::MF_SEPARATOR);
        add(kMenuRemoveSorting, 11, false);
    }
    menu.AppendMenu(kxw::MF_SEPARATOR);
    // Cancel has id 0, the same value TrackSheetMenu gives for a dismissed menu; OnSheetMenu
    // ignores both in its default case.
    add(0, 12, false);
}

unsigned KxSheetView::TrackSheetMenu(kxw::Menu& menu, const QPoint& screen)
{
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message, so
    // the choice reaches OnSheetMenu only through this return value.
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
    return chosen > 0 ? unsigned(chosen) : 0;
}

void KxSheetView::OnRButtonDown(kxw::WPARAM flags, kxw::LPARAM point)
{
    // The default handling comes first so that a selection moved by the click is already in place.
    // OnSelChanged then makes that row's sheet current before the menu is built for it.
    DefWindowProc(kxm::WM_RBUTTONDOWN, flags, point);
    OnSelChanged(0, 0);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    BuildSheetMenu(menu);
    // The casts to short keep the sign of the packed coordinates: 0xFFFF becomes -1, not 65535.
    const QPoint client(short(point & 0xFFFF), short((point >> 16) & 0xFFFF));
    OnSheetMenu(TrackSheetMenu(menu, ClientToScreen(client)));
}

void KxSheetView::OnSheetMenu(unsigned id)
{
    // Posted, not sent: the command runs from the message queue after the mouse handler has
    // returned. Without a parent window the choice has no effect.
    const auto post = [this](unsigned command) {
        if (kxw::Wnd* parent = GetParent()) parent->PostMessage(kxm::WM_COMMAND, kxw::WPARAM(command), 0);
    };
    switch (id) {
    case kMenuNewSheet: post(kNewSheetCommand); break;
    case kMenuLoad: post(kLoadDrawingsCommand); break;
    case kMenuProperties: post(kPropertiesCommand); break;
    case kMenuDeletePlan: post(kDeletePlanCommand); break;
    case kMenuDeleteSelected: post(kDeleteSelectedCommand); break;
    case kMenuRemoveAll: post(kRemoveAllCommand); break;
    // From here on the items act on the list directly, without a command to the parent.
    case kMenuCheckAll: OnSelectAll(); break;
    case kMenuUncheckAll: OnUnselectAll(); break;
    case kMenuInvertChecks: OnSelectInvert(); break;
    case kMenuConnectedProfiles: CheckProfiles(1); break;
    case kMenuSeparateProfiles: CheckProfiles(0); break;
    case kMenuRemoveSorting: {
        // The selection is remembered by key because the rebuild moves the rows and makes the
        // first sheet current. With keys 2, 0, 1 and row 0 selected, key 2 is saved and found
        // again at row 2. With no selection, or a key no longer found, row 0 is taken.
        const int selected = GetCurSel();
        const bool hadSelection = selected >= 0;
        const std::uint64_t key = hadSelection ? GetKey(selected) : 0;
        OnInitialUpdate();
        const int item = hadSelection ? SeekIndexOfKey(key) : 0;
        SetSheetIndex(item >= 0 ? item : 0);
        break;
    }
    default: break;
    }
}

// ---- Sheet properties and renaming -------------------------------------------------------------------------

int KxSheetView::PropertiesItem() const
{
    // A single row is meant even when it is not selected.
    if (GetItemCount() == 1) return 0;
    return GetCurSel();
}

QPoint KxSheetView::ItemBoxPosition(int item)
{
    EnsureVisible(item, false);
    QRect rect;
    GetItemRect(item, &rect, kxw::LVIR_BOUNDS);
    const QRect screen = ClientToScreen(rect);
    // Right and bottom are computed from the size, since QRect::right() and bottom() lie one pixel
    // short of the edge. The point is a third of the way across and a quarter of the way down:
    // left 100, right 400, top 40, bottom 60 give (200, 45).
    const int left = screen.left();
    const int top = screen.top();
    const int right = screen.left() + screen.width();
    const int bottom = screen.top() + screen.height();
    return QPoint((right + 2 * left) / 3, (bottom + 3 * top) / 4);
}

int KxSheetView::EditSheetProperties()
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc || GetItemCount() == 0) return 0;
    const int item = PropertiesItem();
    KxDrawSheet* sheet = SheetOfItem(item);
    if (!sheet) return 0;
    std::vector<KxDrawSheet*> sheets;
    // The dialog receives all sheets in document order, whatever the order of the rows, and the
    // edited sheet separately.
    for (int index = 0; index < doc->GetSheetCount(-1); ++index) sheets.push_back(doc->GetSheet(index));
    KxSheetPropertiesDialog dialog(ItemBoxPosition(item), sheets, sheet, this);
    if (dialog.DoModal() != IDOK) return 0;

    double params[6] = {};
    QString name;
    int flags = dialog.GetResult(params, name);
    int layoutMode = 0;
    QString layoutFile;
    KxProfileSet* profiles = sheet->GetProfileSet();
    if (profiles) flags = dialog.GetLayout(layoutMode, layoutFile);
    if (flags & KxSheetSetup::kNameChanged) {
        sheet->SetName(name);
        SetItemText(item, 0, name);
    }
    if (flags & KxSheetSetup::kScaleChanged) {
        // The undo object may be null; when there is one, the whole rescaling goes into a single
        // group, which must be closed again below.
        KxDrawUndo* undo = sheet->GetUndo(1);
        if (undo) undo->StartGroup(0, 0);
        const double oldX = sheet->GetXScale();
        const double oldY = sheet->GetYScale();
        // The order matters: PlanToUtm has to run under the old parameters and UtmToPlan under the
        // new ones, with SetTransParameters between them. The old scales must also be read before
        // that call.
        sheet->PlanToUtm(0);
        sheet->SetTransParameters(params, 1);
        const double newX = sheet->GetXScale();
        const double newY = sheet->GetYScale();
        sheet->UtmToPlan(0);
        // Text positions are scaled by old over new: from 2.0 to 4.0 the factor is 0.5. A new
        // scale of zero skips the step, as it would divide by zero.
        if (newX != 0.0 && newY != 0.0) sheet->ScaleTextPositions(oldX / newX, oldY / newY, 1);
        if (undo) undo->CloseGroup();
    }
    if ((flags & KxSheetSetup::kLayoutChanged) && profiles) profiles->SetLayoutFile(layoutMode, layoutFile);
    // A changed name alone needs no repaint of the plan, only the row text set above.
    if (flags & (KxSheetSetup::kScaleChanged | KxSheetSetup::kLayoutChanged)) {
        if (KxRightView* plan = KxDrawDocViews::RightView(*doc)) {
            plan->m_bEraseBkgnd = 1;
            plan->InvalidateClient(nullptr, 1);
        }
    }
    return 1;
}

int KxSheetView::RenameSheet()
{
    if (GetItemCount() == 0) return 0;
    const int item = PropertiesItem();
    KxDrawSheet* sheet = SheetOfItem(item);
    if (!sheet) return 0;
    KxMiniDialog box(ItemBoxPosition(item), kxsheetview::Text(kxsheetview::kRenamePrompt), sheet->GetName(), this,
                     kxsheetview::kNameLength);
    box.SetHelpID(kxsheetview::kRenameHelp);
    if (box.DoModal() == IDOK) {
        sheet->SetName(box.GetText());
        // The row takes the name back from the sheet, so that it shows what the sheet actually
        // holds. Cancelling skips both steps but still returns 1.
        SetItemText(item, 0, sheet->GetName());
    }
    return 1;
}
