// KxRightView: life, the window, the shown sheet, its layers and the message map of the plan view.

#include "engine/ui/KxRightView.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "engine/ui/KxRightViewInput.h"
#include "engine/ui/KxSheetTasks.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxScrollView.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QImage>
#include <QRegion>
#include <QScrollBar>
#include <QSplitter>
#include <QWidget>

// Builds the plan view's widgets, swaps the sheet it shows and routes commands to their handlers.
// CreateView comes first: it makes the pane with the drawing window and its scroll bars, an
// arrangement KeepInPane restores when the window was moved elsewhere. A new sheet goes through
// SetSheet to RefreshLayers, which brings layer box, scroll sizes and picture in line with it.
// Commands try the inherited routing with the message map first, and OnCmdMsg offers what is left
// to the sheet tasks. The peephole lookups rest on the inherited focus and sheet pointers.
KxRightView::KxRightView()
{
    // These are inherited members, which the initializer list of a derived class cannot name, so
    // they are set in the body.
    m_bInDraw = 0;
    m_dUcsAngle = 0.0;
    m_bUcsDrawn = 0;
}

// m_pPane is a QPointer and reads null once Qt has destroyed the pane together with its parent, so
// the pane is not deleted twice.
KxRightView::~KxRightView()
{
    // A view made without a parent window owns its pane, which would else outlive it; the window goes with it.
    if (m_pPane && !m_pPane->parent()) delete m_pPane;
}

// Pairs messages and command ids with their handlers; onUpdateUI names the handler that sets the
// state of a command's menu item. Some updaters serve several commands: OnUpdateDeleteProfileLine,
// for one, governs 33173, 33168 and 33172 among others, so a changed condition there changes them
// all. An id with an updater but no onCommand entry, such as 33061, is not executed by this map.
KXW_MAP(KxRightView, kxw::Wnd)
    .on(kTaskRedrawMessage, &KxRightView::OnTaskRedraw)
    .on(kxm::TaskEnded, &KxRightView::OnTaskDialogEnded)
    .on(kElementsRedrawMessage, &KxRightView::OnElementsRedraw)
    .on(KxDrawCore::kElementsPickedMessage, &KxRightView::OnElementsPicked)
    .on(kxm::EndElementsDialog, &KxRightView::OnElementsDialogEnded)
    .onCommand(33028, &KxRightView::OnEditActiveElement)
    .onUpdateUI(33028, &KxRightView::OnUpdateActiveElement)
    .onCommand(33030, &KxRightView::OnEditProperties)
    .onCommand(33064, &KxRightView::OnNewPolyline)
    .onCommand(33057, &KxRightView::OnNewArea)
    .onCommand(33068, &KxRightView::OnNewSymbol)
    .onCommand(33070, &KxRightView::OnNewText)
    .onCommand(33016, &KxRightView::OnEditDelete)
    .onCommand(33004, &KxRightView::OnPrevSheet)
    .onCommand(33005, &KxRightView::OnNextSheet)
    .onCommand(33086, &KxRightView::OnNextPeephole)
    .onCommand(33080, &KxRightView::OnRemovePeephole)
    .onUpdateUI(33080, &KxRightView::OnUpdatePeepholeEdit)
    .onCommand(33081, &KxRightView::OnEditPeephole)
    .onUpdateUI(33081, &KxRightView::OnUpdatePeepholeEdit)
    .onCommand(33082, &KxRightView::OnFixPeephole)
    .onUpdateUI(33082, &KxRightView::OnUpdateFixPeephole)
    .onCommand(34443, &KxRightView::OnResetPeepholeLayers)
    .onUpdateUI(34443, &KxRightView::OnUpdatePeepholeExists)
    .onUpdateUI(33085, &KxRightView::OnUpdatePeepholeExists)
    .onUpdateUI(33091, &KxRightView::OnUpdatePeepholeScale)
    .onCommand(33084, &KxRightView::OnNewPeephole)
    .onUpdateUI(33084, &KxRightView::OnUpdateNewPeephole)
    .onUpdateUI(33061, &KxRightView::OnUpdateNewFrame)
    .onUpdateUI(33089, &KxRightView::OnUpdateSheetCuts)
    .onUpdateUI(33093, &KxRightView::OnUpdateSheetCuts)
    .onUpdateUI(33092, &KxRightView::OnUpdateProfileFrame)
    .onUpdateUI(33188, &KxRightView::OnUpdateAngleInPolyline)
    .onCommand(33010, &KxRightView::OnEditCopyGlobal)
    .onUpdateUI(33010, &KxRightView::OnUpdateEditCopy)
    .onCommand(33037, &KxRightView::OnEditCopySheet)
    .onUpdateUI(33037, &KxRightView::OnUpdateEditCopy)
    .onCommand(33014, &KxRightView::OnEditCutGlobal)
    .onUpdateUI(33014, &KxRightView::OnUpdateEditCopy)
    .onCommand(33053, &KxRightView::OnEditCutSheet)
    .onUpdateUI(33053, &KxRightView::OnUpdateEditCopy)
    .onCommand(33078, &KxRightView::OnEditPasteGlobal)
    .onUpdateUI(33078, &KxRightView::OnUpdateEditPasteGlobal)
    .onCommand(33038, &KxRightView::OnEditPasteSheet)
    .onUpdateUI(33038, &KxRightView::OnUpdateEditPasteSheet)
    .onCommand(33130, &KxRightView::OnSplines)
    .onCommand(33110, &KxRightView::OnRenameSymbol)
    .onCommand(33193, &KxRightView::OnPlanVars)
    .onCommand(33087, &KxRightView::OnProfileLayout)
    .onCommand(33201, &KxRightView::OnTransformWithDatum)
    .onUpdateUI(33201, &KxRightView::OnUpdateTransformUI)
    .onCommand(33202, &KxRightView::OnTransformWithParams)
    .onUpdateUI(33202, &KxRightView::OnUpdateTransformUI)
    .onCommand(33069, &KxRightView::OnNewWms)
    .onCommand(33119, &KxRightView::OnNewWms)
    .onCommand(33116, &KxRightView::OnSelectAll)
    .onUpdateUI(33116, &KxRightView::OnUpdateSelectAll)
    .onCommand(33006, &KxRightView::OnSelectNone)
    .onUpdateUI(33006, &KxRightView::OnUpdateSelectNone)
    .onCommand(33118, &KxRightView::OnSelectInvert)
    .onUpdateUI(33118, &KxRightView::OnUpdateSelectAll)
    .onCommand(33104, &KxRightView::OnRedraw)
    .onUpdateUI(33104, &KxRightView::OnUpdateRedraw)
    .onCommand(33142, &KxRightView::OnUndoOverPlans)
    .onUpdateUI(33142, &KxRightView::OnUpdateEditUndo)
    .onCommand(33100, &KxRightView::OnRedoOverPlans)
    .onUpdateUI(33100, &KxRightView::OnUpdateEditRedo)
    .onCommand(33128, &KxRightView::OnToggleSnap)
    .onUpdateUI(33128, &KxRightView::OnUpdateToggleSnap)
    .onCommand(33192, &KxRightView::OnToggleObjectSelect)
    .onUpdateUI(33192, &KxRightView::OnUpdateToggleObjectSelect)
    .onCommand(33088, &KxRightView::OnTogglePlanCoords)
    .onUpdateUI(33088, &KxRightView::OnUpdateTogglePlanCoords)
    .onCommand(33144, &KxRightView::OnToggleDeselect)
    .onUpdateUI(33144, &KxRightView::OnUpdateToggleDeselect)
    .onCommand(33052, &KxRightView::OnLockAll)
    .onUpdateUI(33052, &KxRightView::OnUpdateLockAll)
    .onCommand(33076, &KxRightView::OnToggleDragScroll)
    .onUpdateUI(33076, &KxRightView::OnUpdateDragScroll)
    .onCommand(33055, &KxRightView::OnNotBuilt)
    .onUpdateUI(33055, &KxRightView::OnUpdateEditPasteGlobal)
    .onCommand(33207, &KxRightView::OnNotBuilt)
    .onUpdateUI(33207, &KxRightView::OnUpdateEditPasteGlobal)
    .onCommand(33054, &KxRightView::OnNotBuilt)
    .onUpdateUI(33054, &KxRightView::OnUpdateEditPasteSheet)
    .onCommand(33206, &KxRightView::OnNotBuilt)
    .onUpdateUI(33206, &KxRightView::OnUpdateEditPasteSheet)
    .onCommand(33050, &KxRightView::OnNotBuilt)
    .onUpdateUI(33050, &KxRightView::OnUpdateReverseLine)
    .onCommand(33071, &KxRightView::OnNotBuilt)
    .onUpdateUI(33071, &KxRightView::OnUpdateMapWorldFile)
    .onCommand(33208, &KxRightView::OnExplodeLines)
    .onUpdateUI(33208, &KxRightView::OnUpdateRemoveArcs)
    .onCommand(33141, &KxRightView::OnRegenGaps)
    .onUpdateUI(33141, &KxRightView::OnUpdateSelectAll)
    .onCommand(33035, &KxRightView::OnGotoPoint)
    .onUpdateUI(33035, &KxRightView::OnUpdateSelectAll)
    .onCommand(33105, &KxRightView::OnRemoveArcs)
    .onUpdateUI(33105, &KxRightView::OnUpdateRemoveArcs)
    .onCommand(33073, &KxRightView::OnSaveWorldFiles)
    .onUpdateUI(33073, &KxRightView::OnUpdateSaveWorldFiles)
    .onUpdateUI(33130, &KxRightView::OnUpdateSplines)
    .onCommand(KxDrawView::kPrintPreviewCommand, &KxRightView::OnFilePrintPreview)
    .onCommand(KxDrawView::kPrintCommand, &KxRightView::OnFilePrint)
    .onCommand(KxDrawCore::kZoomAllCommand, &KxRightView::OnZoomAll)
    .onUpdateUI(KxDrawCore::kZoomAllCommand, &KxRightView::OnUpdateZoomAll)
    .onCommand(KxDrawCore::kZoomAllHorzCommand, &KxRightView::OnZoomAllHorz)
    .onUpdateUI(KxDrawCore::kZoomAllHorzCommand, &KxRightView::OnUpdateZoomAllAxis)
    .onCommand(KxDrawCore::kZoomAllVertCommand, &KxRightView::OnZoomAllVert)
    .onUpdateUI(KxDrawCore::kZoomAllVertCommand, &KxRightView::OnUpdateZoomAllAxis)
    .onCommand(KxDrawCore::kZoomInCommand, &KxRightView::OnZoomIn)
    .onUpdateUI(KxDrawCore::kZoomInCommand, &KxRightView::OnUpdateZoomIn)
    .onCommand(KxDrawCore::kViewScaleCommand, &KxRightView::OnViewScale)
    .onUpdateUI(KxDrawCore::kViewScaleCommand, &KxRightView::OnUpdateZoomAll)
    .onCommand(33162, &KxRightView::OnAddProfilePointsCommand)
    .onUpdateUI(33162, &KxRightView::OnUpdateAddProfilePoints)
    .onCommand(33165, &KxRightView::OnEditProfilePointCommand)
    .onUpdateUI(33165, &KxRightView::OnUpdateEditProfilePoint)
    .onCommand(33166, &KxRightView::OnDeleteStationPointsCommand)
    .onCommand(33175, &KxRightView::OnSaveStdProfileCommand)
    .onUpdateUI(33175, &KxRightView::OnUpdateDeleteProfileLine)
    .onUpdateUI(33166, &KxRightView::OnUpdateEditProfilePoint)
    .onCommand(33173, &KxRightView::OnDeleteProfileLineCommand)
    .onUpdateUI(33173, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33167, &KxRightView::OnNewProfileLine)
    .onUpdateUI(33167, &KxRightView::OnUpdateNewProfileLine)
    .onCommand(33197, &KxRightView::OnRenameProfileLineCommand)
    .onUpdateUI(33197, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33196, &KxRightView::OnDeleteProfilePointsCommand)
    .onUpdateUI(33196, &KxRightView::OnUpdateAddProfilePoints)
    .onCommand(33203, &KxRightView::OnDeleteInStation)
    .onCommand(33169, &KxRightView::OnEditProfileLineCommand)
    .onUpdateUI(33169, &KxRightView::OnUpdateEditProfileLine)
    .onCommand(33168, &KxRightView::OnCoverShiftProfileLineCommand)
    .onUpdateUI(33168, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33171, &KxRightView::OnProfileBoundary)
    .onUpdateUI(33171, &KxRightView::OnUpdateNewProfileLine)
    .onCommand(33198, &KxRightView::OnConnectHorizonsCommand)
    .onUpdateUI(33198, &KxRightView::OnUpdateConnectHorizons)
    .onCommand(33174, &KxRightView::OnAddStdProfileCommand)
    .onUpdateUI(33174, &KxRightView::OnUpdateAddStdProfile)
    .onCommand(33194, &KxRightView::OnTransferPlanId)
    .onUpdateUI(33194, &KxRightView::OnUpdateTransferPlanId)
    .onCommand(33172, &KxRightView::OnIntersectProfileLinesCommand)
    .onUpdateUI(33172, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33177, &KxRightView::OnRoundProfileLineCommand)
    .onUpdateUI(33177, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33191, &KxRightView::OnInterpolateProfilesCommand)
    .onUpdateUI(33191, &KxRightView::OnUpdateDeleteProfileLine)
    .onCommand(33199, &KxRightView::OnInsertStandardSection)
    .onUpdateUI(33199, &KxRightView::OnUpdateNewProfileLine)
    .onCommand(33200, &KxRightView::OnSaveStandardSection)
    .onUpdateUI(33200, &KxRightView::OnUpdateSaveStandardSection);

// The grid puts the window at row 0, column 0, the vertical bar to its right and the horizontal
// bar below it. The view is usable only after a true result; on failure no pane is left behind.
bool KxRightView::CreateView(kxw::Wnd* parent, int id)
{
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    m_pPane = new QWidget(parentWidget);
    auto* layout = new QGridLayout(m_pPane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* window = new QWidget(m_pPane);
    // Tells Qt that the window paints all its pixels itself, so Qt does not fill the background
    // first; painting therefore has to cover the whole client area.
    window->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* hBar = new QScrollBar(Qt::Horizontal, m_pPane);
    auto* vBar = new QScrollBar(Qt::Vertical, m_pPane);
    layout->addWidget(window, 0, 0);
    layout->addWidget(vBar, 0, 1);
    layout->addWidget(hBar, 1, 0);
    // The window and both bars are children of the pane, so deleting the pane removes them too.
    if (!Create(window, parent, id)) {
        delete m_pPane;
        m_pPane = nullptr;
        return false;
    }
    // Without tracking, Qt reports mouse moves only while a button is held down.
    window->setMouseTracking(true);
    // Lets the window take the keyboard focus by click as well as by Tab, which its key handling
    // depends on.
    window->setFocusPolicy(Qt::StrongFocus);
    SetScrollBarCtrls(hBar, vBar);
    // The plan view's input stands in front of the engine's and hands everything else on to it.
    m_pRightInput = new KxRightViewInput(this, Context());
    // Qt calls the filter installed last first, so this step has to follow Create for the plan
    // view to see events ahead of filters installed there.
    window->installEventFilter(m_pRightInput);
    // The second argument tells the bars apart: 0 for horizontal, 1 for vertical.
    m_pRightInput->ConnectViewBar(hBar, 0);
    m_pRightInput->ConnectViewBar(vBar, 1);
    return true;
}

// Works in two steps: the pane takes over the window's place in its present parent, then the
// window returns to the pane's grid. How the place is taken depends on whether a splitter, a
// layout or neither positions the window.
void KxRightView::KeepInPane()
{
    QWidget* window = GetWidget();
    QWidget* parent = window ? window->parentWidget() : nullptr;
    // Ends here before CreateView, for a window without a parent and for one still in its pane, so
    // a repeated call changes nothing.
    if (!m_pPane || !parent || parent == m_pPane) return;
    if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
        // Replacing by index keeps the window's position among the splitter's panes; the window
        // comes out without a parent until the grid adopts it below.
        splitter->replaceWidget(splitter->indexOf(window), m_pPane);
    } else if (QLayout* layout = parent->layout(); layout && layout->indexOf(window) >= 0) {
        // QLayout::replaceWidget returns the layout item of the replaced widget, which the caller
        // must delete; the window itself survives that.
        delete layout->replaceWidget(window, m_pPane);
    } else {
        // No layout manages the window here, so the pane copies its position and size by hand: a
        // window at (10, 20) of 300 by 200 gives a pane with the same values.
        m_pPane->setParent(parent);
        m_pPane->setGeometry(window->geometry());
    }
    // The static cast relies on CreateView having given the pane a QGridLayout; another layout
    // type there would break it.
    auto* grid = static_cast<QGridLayout*>(m_pPane->layout());
    grid->addWidget(window, 0, 0);
    // Qt hides a widget when its parent changes, so window and pane both have to be shown again.
    window->show();
    m_pPane->show();
}

// The engine has to hold the new sheet before the refresh, because the scroll sizes are worked out
// afterwards. The 0 makes the frame's layer box follow too.
void KxRightView::SetSheet(KxDrawSheet* sheet)
{
    KxDrawCore::SetSheet(sheet);
    RefreshLayers(0);
}

// A nonzero onlyView leaves the frame's layer box as it is. The scroll sizes are updated before
// the repaint is requested, so that the picture matches them.
void KxRightView::RefreshLayers(int onlyView)
{
    if (!onlyView) RefreshFrameLayers();
    UpdateScrollSizes();
    m_bEraseBkgnd = 0;
    InvalidateClient(nullptr, 0);
}

// A focused peephole wins whatever focusedOnly says. Without a focus the answer must be
// unambiguous: a sheet with one peephole yields that one, a sheet with none or with three yields
// null.
KxPeephole* KxRightView::GetPeephole(int focusedOnly)
{
    if (m_pFocusPeephole) return m_pFocusPeephole;
    if (focusedOnly || !m_pSheet || m_pSheet->GetPeepholeCount() != 1) return nullptr;
    return m_pSheet->GetPeephole(0);
}

// Hands out a snapshot of the view's current origin and scale; later scrolling or zooming does not
// reach it. The rotation starts at 0 for the receiver to set.
void KxRightView::GetFrameTransform(FrameTransform* transform) const
{
    transform->planLeft = m_dPlanLeft;
    transform->planTop = m_dPlanTop;
    transform->cmToPixelX = m_xCmToPixelFact;
    transform->cmToPixelY = m_yCmToPixelFact;
    transform->rotation = 0.0;
}

// Does nothing without a window or a clipboard. Otherwise the former clipboard contents are
// replaced.
void KxRightView::CopyViewToClipboard()
{
    QWidget* widget = GetWidget();
    QClipboard* clipboard = QApplication::clipboard();
    if (!widget || !clipboard) return;
    // grab() has the widget paint itself into a pixmap instead of reading the screen, so other
    // windows lying over the view do not appear in the picture.
    const QImage picture = widget->grab().toImage();
    const QRect client = GetClientRect();
    QImage copy;
    KxScrollView::MakeCopy(&picture, &copy, client, client);
    clipboard->clear();
    clipboard->setImage(copy);
}

void KxRightView::RefreshFrameLayers()
{
    // A parent frame that is missing or does not implement KxPlanFrameLink gives null in the cast,
    // and the refresh is skipped.
    if (auto* frame = dynamic_cast<KxPlanFrameLink*>(GetParentFrame())) frame->UpdateLayerBox(-1);
}

// The index counts within the peephole's own frame sheet, not within m_pSheet, so it stays right
// while a child sheet is being shown. Null or a peephole without a frame sheet gives -1, which
// callers must test before using it as an index.
int KxRightView::PeepholeIndex(KxPeephole* peephole)
{
    KxDrawSheet* frame = FrameSheetOf(peephole);
    return frame ? static_cast<int>(frame->GetPeepholeIndex(peephole)) : -1;
}

// Accepts null, and also gives null when the frame sheet is not a KxDrawSheet, so the helpers that
// build on it need just one test.
KxDrawSheet* KxRightView::FrameSheetOf(KxPeephole* peephole)
{
    return peephole ? dynamic_cast<KxDrawSheet*>(peephole->GetFrameSheet()) : nullptr;
}

int KxRightView::InFrameDesign(KxPeephole* peephole)
{
    KxDrawSheet* frame = FrameSheetOf(peephole);
    return frame && frame->HasFrameLayout() ? 1 : 0;
}

// Answers three kinds of call for a sheet task: a state update, a question about who would handle
// the command, and the command itself. True means the id was dealt with and routing ends.
bool KxRightView::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // The map goes first, so an id it handles keeps its own handler and updater even if
    // KxSheetTasks knows the id as well.
    if (KxDrawView::OnCmdMsg(id, code, ui, info)) return true;
    if (!KxSheetTasks::Find(id)) return false;
    if (code == kxw::CN_UPDATE_COMMAND_UI) {
        if (!ui) return false;
        ui->Enable(m_pSheet != nullptr);
        // Only a task that ends itself carries a check mark, set while it runs; for the others the
        // check state is left untouched.
        if (KxSheetTasks::EndsItsOwnTask(id)) ui->SetCheck(IsTaskRunning(id) ? 1 : 0);
        return true;
    }
    if (code != kxw::CN_COMMAND) return false;
    // With info given, the caller only asks for the handler: the view names itself as target and
    // starts no task.
    if (info) {
        info->target = this;
        return true;
    }
    StartSheetTask(id);
    return true;
}

// Deleting a null pointer has no effect, so a message arriving without a pick list merely
// repaints. The pointer is cleared at once, so that no later test finds a deleted dialog.
std::intptr_t KxRightView::OnElementsDialogEnded()
{
    delete m_pSelDialog;
    m_pSelDialog = nullptr;
    Invalidate(false);
    return 0;
}

// The feedback object gives CloseTaskDialog its way to ask the user. Its result is passed on
// unchanged, and a caller that gets 0 must not go on, as a task is still running.
int KxRightView::EndRunningTask()
{
    KxDialogFeedback feedback;
    return CloseTaskDialog(feedback);
}
