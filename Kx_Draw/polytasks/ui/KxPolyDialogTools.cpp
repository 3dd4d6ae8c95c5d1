// KxPolyDialog: the vertical tool bar, the keys, the commands on the point list, and the sub-dialogs that feed
// points into the list (line part selection, relative coordinates, automatic point chain).
//
// A sub-dialog tells its end by message 1045 from its own PostNcDestroy; it is deleted only after that message
// has returned, since its handler is still on the stack while this dialog reads its result.

#include "api/ui/KxPolyDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxAccelTable.h"
#include "platform/KxImageList.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "polytasks/KxPolyRowText.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "polytasks/ui/KxPolyEntryDialog.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <array>

namespace kxpolydialogtools
{
// One string holds all the tips, separated by bars in the order of kTipOrder. It shares its number
// with a command, which does no harm as strings and commands are looked up separately.
constexpr unsigned kTipsString = 11503;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
// Pixels; a narrower placeholder in the dialog is widened to this, so that an image of 16 pixels
// fits with its border.
constexpr int kMinBarWidth = 24;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                  // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u;  // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;
/// The commands in the order of the parts of the tips string.
constexpr std::array<unsigned, 12> kTipOrder = {11500, 11501, 11523, 11502, 11504, 11506,
                                                11507, 11518, 11509, 11505, 11510, 11511};
/// The command of each button index of EnableToolBar.
constexpr std::array<unsigned, 11> kButtonCommands = {11500, 11501, 11502, 11504, 11505, 11506,
                                                      11507, 11509, 11511, 11518, 11523};
// These four are positions in the image strip. The two toggles below show their state by changing
// the image and not by staying pressed.
constexpr int kBeepOnImage = 9;
constexpr int kBeepOffImage = 10;
constexpr int kEnsureVisibleOnImage = 11;
constexpr int kEnsureVisibleOffImage = 12;

/// The fourteen button images: a glyph each on white (transparent).
QImage ToolBarImages()
{
    // The position in this array is the image number used by InitToolBarCtrl and the constants
    // above, so glyphs may be appended but not reordered.
    static const char16_t* const glyphs[14] = {u"L", u"P", u"A", u"\u00D7", u"\u2205", u"\u25CB", u"T",
                                               u"\u25A1", u"\u2713", u"\u266A", u"\u00B7", u"\u25CE", u"\u25CC",
                                               u"R"};
    // One strip of 14 * 16 = 224 by 15 pixels, in which image i starts at x = 16 * i.
    QImage strip(14 * kImageWidth, kImageHeight, QImage::Format_RGB32);
    // White is also the colour that InitToolBarCtrl names when it adds the strip, so the
    // background has to be exactly this white.
    strip.fill(Qt::white);
    QPainter painter(&strip);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < 14; ++i)
        painter.drawText(QRect(i * kImageWidth, 0, kImageWidth, kImageHeight), Qt::AlignCenter,
                         QString::fromUtf16(glyphs[i]));
    return strip;
}

// Delete and F8 do the same, as do their Ctrl forms. Without Ctrl they send 11503, which neither
// table above lists: the key has a command of its own because OnDeleteKey first checks the focus.
kxw::AccelTable Accelerators()
{
    using namespace kxw;
    kxw::AccelTable table;
    table.Add(FVIRTKEY | FCONTROL, 'I', 11500)
        .Add(FVIRTKEY | FCONTROL, 'S', 11509)
        .Add(FVIRTKEY | FCONTROL, 'L', 11506)
        .Add(FVIRTKEY | FCONTROL, 'B', 11505)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_DELETE), 11504)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_F8), 11504)
        .Add(FVIRTKEY, quint16(kxm::VK_DELETE), 11503)
        .Add(FVIRTKEY, quint16(kxm::VK_F8), 11503)
        .Add(FVIRTKEY, quint16(kxm::VK_F10), 11511)
        .Add(FVIRTKEY, quint16(kxm::VK_F11), 11518);
    return table;
}
} // namespace kxpolydialogtools

KXW_REGISTER_RESOURCES(KxPolyDialogTools)
{
    using namespace kxpolydialogtools;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Twelve parts for the twelve entries of kTipOrder. A bar inside a tip would shift all the
    // tips after it.
    r.AddString(module, int(kTipsString),
                QString::fromUtf8("Linie einfügen (Strg+I)|Mehrere Punkte einfügen|Linie automatisch aus kürzesten "
                                  "Distanzen|Lösche selektierte Punkte (Entf)|Alles löschen (Strg+Entf)|Abschließen "
                                  "(Strg+L)|Kreis / Bogen|Bogen tangential zum vorherigen Segment (F11)|Polylinie "
                                  "schließen (Strg+S)|Warnton (Strg+B)|Punkt ins Fenster holen|Relative Koordinaten "
                                  "eingeben (F10)"));
    r.Add(module, kxw::ResourceType::Bitmap, int(KxPolyDialog::kToolBarBitmap), ToolBarImages());
    r.Add(module, kxw::ResourceType::Accelerator, int(KxPolyDialog::kAccelerators), Accelerators());
}

// Moving or resizing the window clears the rubber band. The delete button and the delete key
// arrive at different handlers, of which the second leads to the first.
KXW_MAP(KxPolyDialog, KxTaskDialog)
    .onCommand(KxPolyDialog::kImportCommand, &KxPolyDialog::OnImport)
    .onCommand(KxPolyDialog::kInsertCommand, &KxPolyDialog::OnInsert)
    .onCommand(KxPolyDialog::kDeleteCommand, &KxPolyDialog::OnDelete)
    .onCommand(KxPolyDialog::kDeleteKeyCommand, &KxPolyDialog::OnDeleteKey)
    .onCommand(KxPolyDialog::kDeleteAllCommand, &KxPolyDialog::OnDeleteAll)
    .onCommand(KxPolyDialog::kBeepCommand, &KxPolyDialog::OnBeep)
    .onCommand(KxPolyDialog::kLockCommand, &KxPolyDialog::OnLock)
    .onCommand(KxPolyDialog::kCircleCommand, &KxPolyDialog::OnCircle)
    .onCommand(KxPolyDialog::kEndLineCommand, &KxPolyDialog::OnEndLine)
    .onCommand(KxPolyDialog::kEnsureVisibleCommand, &KxPolyDialog::OnEnsureVisible)
    .onCommand(KxPolyDialog::kEnterCoordsCommand, &KxPolyDialog::OnEnterCoords)
    .onCommand(KxPolyDialog::kTanArcCommand, &KxPolyDialog::OnTanArc)
    .onCommand(KxPolyDialog::kAutoLineCommand, &KxPolyDialog::OnAutoLine)
    .on(kxm::ListChanged, &KxPolyDialog::OnListChanged)
    .on(kxm::ListClick, &KxPolyDialog::OnListClick)
    .on(kxm::TaskEnded, &KxPolyDialog::OnEndSubDialog)
    .on(kxm::TakeCoords, &KxPolyDialog::OnTakeCoords)
    .on(kxm::WM_MOVE, &KxPolyDialog::OnWindowMoved)
    .on(kxm::WM_SIZE, &KxPolyDialog::OnWindowMoved);

// ---- Tool bar ---------------------------------------------------------------------------------------------------

QString KxPolyDialog::ToolTipOf(unsigned command)
{
    // The place of the command in kTipOrder is the number of its part: 11502 stands at place 3 and
    // gets the fourth text, the one for deleting the selected points. An unlisted command gets an
    // empty tip.
    const auto& order = kxpolydialogtools::kTipOrder;
    const auto found = std::find(order.begin(), order.end(), command);
    if (found == order.end()) return {};
    return kxw::StringTable::Load(kxpolydialogtools::kTipsString).section(u'|', int(found - order.begin()),
                                                                           int(found - order.begin()));
}

void KxPolyDialog::InitToolBarCtrl(unsigned placeholder)
{
    using namespace kxpolydialogtools;
    kxw::Wnd* control = GetDlgItem(int(placeholder));
    if (!control) return;
    // The rectangle must be read before the placeholder is destroyed, as the tool bar takes over
    // both its place and its id.
    QRect place = ScreenToClient(control->GetWindowRect());
    place.setWidth(std::max(place.width(), kMinBarWidth));
    control->DestroyWindow();
    // If the bar cannot be created, the dialog goes on without it; the helpers below cope with
    // buttons that are not found.
    if (!m_ToolBar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(placeholder))) return;
    m_ToolBar.MoveWindow(place);
    if (auto* bar = qobject_cast<QToolBar*>(m_ToolBar.GetWidget())) bar->setOrientation(Qt::Vertical);
    m_ToolBar.AddBitmaps(KxToolBar::Normal, kToolBarBitmap, 0, QColor(Qt::white));
    // Buttons and images are parallel lists. Whatever adds a command must add its image in the
    // same step, or all later buttons show the wrong picture.
    QList<uint> buttons{kImportCommand, kInsertCommand, kAutoLineCommand, kDeleteCommand, kDeleteAllCommand};
    QList<int> images{0, 1, 2, 3, 4};
    if (m_bArcsEnabled) {
        // The optional buttons depend on flags that must be set before this call, since the set of
        // buttons is built once here.
        buttons << kCircleCommand << kTanArcCommand;
        images << 5 << 6;
    }
    if (m_bCloseAllowed) {
        buttons << kEndLineCommand;
        images << 7;
    }
    buttons << kLockCommand;
    images << 8;
    if (m_bBeepButton) {
        buttons << kBeepCommand;
        images << (m_bBeepOn ? kBeepOnImage : kBeepOffImage);
    }
    if (m_bEnsureVisibleButton) {
        buttons << kEnsureVisibleCommand;
        images << (m_bEnsureVisibleOn ? kEnsureVisibleOnImage : kEnsureVisibleOffImage);
    }
    if (m_bProjectMode) {
        buttons << kEnterCoordsCommand;
        images << 13;
    }
    m_ToolBar.SetButtons(buttons);
    for (int i = 0; i < buttons.size(); ++i) {
        QAction* button = m_ToolBar.FindButton(buttons[i]);
        if (!button) continue;
        button->setToolTip(ToolTipOf(buttons[i]));
        button->setStatusTip(QString());
        // Needs the bitmaps added above, because the icon is taken from the bar's image list.
        SetButtonImage(buttons[i], images[i]);
    }
    // A button must be checkable before SetButtonPressed can show it as pressed. The tangent and
    // coordinates buttons may be absent, hence the test.
    for (const unsigned toggle : {kLockCommand, kTanArcCommand, kEnterCoordsCommand, kAutoLineCommand})
        if (QAction* button = m_ToolBar.FindButton(toggle)) button->setCheckable(true);
    m_ToolBar.AdaptSize();
    // Picking a part of a line makes sense only if the coordinate base contains a line.
    EnableToolBar(kImportButton, m_pBase && m_pBase->GetLineCount() > 0 ? 1 : 0);
    RefreshButtons();
    RefreshTangentButton();
}

// The number is remembered even if the button or its image is not there, so GetButtonImage returns
// what was last asked for. A number beyond the list leaves the old icon in place.
void KxPolyDialog::SetButtonImage(unsigned command, int image)
{
    m_ButtonImages[command] = image;
    QAction* button = m_ToolBar.FindButton(command);
    kxw::ImageList* list = m_ToolBar.GetImageList(KxToolBar::Normal);
    if (!button || !list || image >= list->GetImageCount()) return;
    button->setIcon(QIcon(list->GetImage(image)));
}

int KxPolyDialog::GetButtonImage(unsigned command) const
{
    // -1 means that no image was ever set for the command.
    const auto found = m_ButtonImages.find(command);
    return found == m_ButtonImages.end() ? -1 : found->second;
}

void KxPolyDialog::SetButtonPressed(unsigned command, bool pressed)
{
    if (QAction* button = m_ToolBar.FindButton(command)) button->setChecked(pressed);
}

// Takes a position in kButtonCommands and not a command id; position 5, for example, stands for
// command 11506. Positions outside the table are ignored.
void KxPolyDialog::EnableToolBar(int button, int enable)
{
    const auto& commands = kxpolydialogtools::kButtonCommands;
    if (button < 0 || button >= int(commands.size())) return;
    // A disabled button can no longer be released by the user, so the mode ends with it. Otherwise
    // clicked points would go on getting tangent arcs.
    if (button == kTanArcButton && !enable && m_bTangentArcMode) {
        m_bTangentArcMode = 0;
        SetButtonPressed(kTanArcCommand, false);
    }
    if (QAction* action = m_ToolBar.FindButton(commands[size_t(button)])) action->setEnabled(enable != 0);
}

// ---- Keys and toggles --------------------------------------------------------------------------------------------

bool KxPolyDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // The base class sees the message first, but its answer does not stop the handling of Shift
    // and the accelerators below.
    const bool dialog = KxTaskDialog::PreTranslateMessage(msg);
    const bool shift = int(msg.wParam) == kxm::VK_SHIFT;
    // Replace mode lasts while Shift is held. It needs two points, so that a neighbour exists for
    // the rubber band, and a selected point row, as the entry row holds nothing to replace.
    if (msg.message == kxm::WM_KEYDOWN && shift && !m_bReplaceMode && PointRowCount() >= 2 && !m_bLockMode &&
        SelectedRow() < EntryRow()) {
        m_bReplaceMode = 1;
        // The view repaints, and DrawMarkers adds the circle round the point to be replaced; the
        // release of the key removes it in the same way.
        NotifyChanged(0, nullptr);
    } else if (msg.message == kxm::WM_KEYUP && shift && m_bReplaceMode) {
        m_bReplaceMode = 0;
        NotifyChanged(0, nullptr);
    }
    // The Windows keyboard messages run from WM_KEYDOWN, 0x100, to 0x109; nothing else is offered
    // to the accelerator table.
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= 0x109;
    const bool accelerator = key && m_pAccelerators && m_pAccelerators->TranslateAccelerator(this, msg);
    return dialog || accelerator;
}

void KxPolyDialog::OnBeep()
{
    m_bBeepOn = !m_bBeepOn;
    SetButtonImage(kBeepCommand, m_bBeepOn ? kxpolydialogtools::kBeepOnImage : kxpolydialogtools::kBeepOffImage);
}

void KxPolyDialog::OnEnsureVisible()
{
    m_bEnsureVisibleOn = !m_bEnsureVisibleOn;
    SetButtonImage(kEnsureVisibleCommand, m_bEnsureVisibleOn ? kxpolydialogtools::kEnsureVisibleOnImage
                                                             : kxpolydialogtools::kEnsureVisibleOffImage);
}

void KxPolyDialog::OnLock()
{
    m_bLockMode = !m_bLockMode;
    SetButtonPressed(kLockCommand, m_bLockMode != 0);
    // In lock mode MoveRubberBand returns before it updates the band, so the last one would stay
    // on the screen if it were not cleared here.
    if (m_bLockMode) EraseRubberBand();
}

// A plain toggle. OnCircle also calls it to leave the mode, and for that reason tests first that
// the mode is on.
void KxPolyDialog::OnTanArc()
{
    m_bTangentArcMode = !m_bTangentArcMode;
    SetButtonPressed(kTanArcCommand, m_bTangentArcMode != 0);
}

// ---- Commands on the list ------------------------------------------------------------------------------------

void KxPolyDialog::OnDelete()
{
    if (!m_pPointList) return;
    std::vector<int> selected;
    // Collected before any deletion, as removing rows disturbs the selection. The entry row is
    // left out and cannot be deleted.
    for (int row = 0; row < EntryRow(); ++row)
        if (m_pPointList->IsSelected(row)) selected.push_back(row);
    if (selected.empty()) return;
    // From the bottom up, so that the numbers still to come stay valid: with rows 2 and 4
    // selected, row 4 goes first and row 2 is still row 2.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        // The segment that led to the deleted point now leads to the one after it, and its arc no
        // longer fits.
        if (*row > 0) ClearArc(*row - 1);
        DeleteRow(*row);
    }
    // The row that moved up into the first gap, or the entry row if nothing follows.
    SelectRow(std::min(selected.front(), EntryRow()));
    RefreshButtons();
    if (ListToLine(0)) {
        // Tangent mode is suspended for the repaint and then restored as it was, without touching
        // the button.
        const int tangent = m_bTangentArcMode;
        m_bTangentArcMode = 0;
        UpdatePreview();
        m_bTangentArcMode = tangent;
    }
    ListChanged();
    RefreshTangentButton();
    // The point from which the relative coordinates are measured may just have been deleted.
    RebaseCoordsDialog();
}

void KxPolyDialog::OnDeleteKey()
{
    // Delete pressed while another control has the focus must not remove points.
    if (m_pPointList && m_pPointList->HasFocus()) OnDelete();
}

void KxPolyDialog::OnDeleteAll()
{
    if (!m_pPointList || PointRowCount() == 0) return;
    // Makes OnListChanged ignore the changes made here. It is a counter and not a flag, so nested
    // edits do not release the guard too early.
    ++m_nOwnEdits;
    m_pPointList->DeleteAllItems();
    --m_nOwnEdits;
    m_BuiltRows.clear();
    m_nFirstChangedRow = 0;
    // The list must end in an entry row even when it has no points; the selection and the
    // insertion of points depend on it.
    AppendEntryRow();
    SelectRow(0);
    // These commands need at least one point. Switching off the tangent button also ends tangent
    // mode.
    for (const int button : {kDeleteButton, kDeleteAllButton, kTanArcButton, kEnterCoordsButton, kAutoLineButton})
        EnableToolBar(button, 0);
    EnableToolBar(kEndLineButton, CanEndLine());
    ListToLine(0);
    NotifyChanged(0, nullptr);
    ListChanged();
    // The dialog is open, so this call closes it: no point is left to measure from.
    if (m_pCoordsDialog) OnEnterCoords();
}

void KxPolyDialog::OnEndLine()
{
    if (!CanEndLine()) return;
    // Closing means entering the first point once more at the end. The dialog is accepted only if
    // the list really took it.
    SelectRow(EntryRow());
    if (CatchPoint(GetPtIndex(0, 0))) OnOK();
}

void KxPolyDialog::OnRefresh()
{
    // The old value is restored instead of setting 1, so a call made while the dialog is not yet
    // initialised does not mark it as ready.
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    if (ListToLine(0)) UpdatePreview();
    KxDialog::m_nInitialised = initialised;
}

void KxPolyDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    // Only edits by the user pass: not the filling of the dialog, not the cells written during a
    // drag, and not changes counted in m_nOwnEdits.
    if (!m_pPointList || !KxDialog::m_nInitialised || m_bDragging || m_nOwnEdits > 0) return;
    // An edit of the list itself: the edited row follows its (perhaps changed) name.
    const int row = m_pPointList->GetCurSel();
    if (row >= 0 && row < m_pPointList->GetItemCount()) {
        const std::int64_t point = m_pBase ? m_pBase->GetPointIndex(Cell(row, 0).trimmed()) : -1;
        const std::int64_t keyed = std::int64_t(m_pPointList->GetKey(row)) - 1;
        // The typed name is unknown but the row had a point, so its old name is put back. In a row
        // without a point the text is left as typed.
        if (point < 0 && keyed >= 0) {
            m_pPointList->SetItemText(row, 0, PointName(keyed));
        } else if (point >= 0) {
            // The name may now mean another point, so the key, the height and the code have to
            // follow it; later steps go by the key and not by the text.
            m_pPointList->SetKey(row, std::uint64_t(point + 1));
            if (m_nColumnCount >= 4) {
                if (m_bShowHeights) m_pPointList->SetItemText(row, 1, PointHeight(point));
                m_pPointList->SetItemText(row, KxPolyRowText::CodeColumn(m_nColumnCount), PointCode(point));
            }
        }
    }
    MarkListChanged(0);
    WithoutPointWish([this] { OnRefresh(); });
}

void KxPolyDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    // The line is rebuilt before the preview here too; the coordinates dialog then gets the
    // clicked row as its new base.
    WithoutPointWish([this] {
        if (ListToLine(0)) UpdatePreview();
    });
    RebaseCoordsDialog();
    RefreshTangentButton();
}

// ---- Sub-dialogs --------------------------------------------------------------------------------------------------

KxPoint3D KxPolyDialog::Point3DOfRow(int row)
{
    const std::int64_t point = GetPtIndex(row, 0);
    if (point < 0 || !m_pBase) return KxPoint3D();
    KxPoint3D position = m_pBase->GetPoint3D(point);
    // Bit 4 of the validity says that the height is known. Without it the height is set to 1e100,
    // the mark for no value, so that it cannot be taken for a real one.
    if (!(m_pBase->GetPointValidity(point) & 4u)) position.z = 1e100;
    return position;
}

void KxPolyDialog::RebaseCoordsDialog()
{
    if (!m_pCoordsDialog) return;
    int base = SelectedRow();
    // The entry row holds no point, so the last point serves as base: with points in rows 0 to 3
    // and the entry row 4 selected, it is row 3.
    if (base == EntryRow()) base = EntryRow() - 1;
    // The arc of the segment that arrives at the base is stored in the row before it. The first
    // point has none and gets an empty arc and an empty previous point.
    const KxPolyArcs::Arc arc = base > 0 ? RowArc(base - 1) : KxPolyArcs::Arc{};
    m_pCoordsDialog->SetBase(Point3DOfRow(base), base > 0 ? Point3DOfRow(base - 1) : KxPoint3D(), arc.radius,
                             KxPolyRowText::TypeText(arc.longArc));
}

void KxPolyDialog::OnImport()
{
    if (HasSubDialog() || !m_pBase) return;
    const QPoint position = GetWindowRect().topLeft() + QPoint(12, 44);
    m_pLineSelDialog = std::make_unique<KxLineSelDialog>(m_pBase, GetParent(), this, position, m_bReduction, m_pDatum,
                                                         m_bShowHeights);
    // Given back when the dialog ends: two by EndLineSelection, the automatic line by
    // OnEndSubDialog once there are points.
    for (const int button : {kImportButton, kInsertButton, kAutoLineButton}) EnableToolBar(button, 0);
}

void KxPolyDialog::OnInsert()
{
    if (HasSubDialog() || !m_pBase) return;
    const QRect own = GetWindowRect();
    m_pPointEntryDialog =
        std::make_unique<KxPolyEntryDialog>(QPoint(own.left() - 10, own.bottom() - 140), m_pBase, this, GetParent());
}

bool KxPolyDialog::HasSubDialog() const
{
    // An ended dialog has been moved to m_EndedChildren and does not count here, although it still
    // exists for a moment.
    return m_pLineSelDialog || m_pCoordsDialog || m_pAutoLineDialog || m_pPointEntryDialog;
}

void KxPolyDialog::OnEnterCoords()
{
    // The command is a toggle: if the dialog is open, it is deleted at once and no end message is
    // awaited.
    if (m_pCoordsDialog) {
        m_pCoordsDialog.reset();
        NotifyChanged(0, nullptr);
        SetButtonPressed(kEnterCoordsCommand, false);
        RefreshTangentButton();
        return;
    }
    if (m_pLineSelDialog || m_pAutoLineDialog || m_pPointEntryDialog || !m_pBase || PointRowCount() == 0) {
        // The click has already changed the state of the checkable button, so a refusal has to
        // release it again.
        SetButtonPressed(kEnterCoordsCommand, false);
        return;
    }
    int base = SelectedRow();
    if (base == EntryRow()) base = EntryRow() - 1;
    const KxPolyArcs::Arc arc = base > 0 ? RowArc(base - 1) : KxPolyArcs::Arc{};
    m_pCoordsDialog = std::make_unique<KxPolyEnterCoordsDlg>(
        m_pBase, Point3DOfRow(base), base > 0 ? Point3DOfRow(base - 1) : KxPoint3D(), arc.radius,
        KxPolyRowText::TypeText(arc.longArc), this, GetParent(), m_bReduction, m_pDatum);
    SetButtonPressed(kEnterCoordsCommand, true);
    // No tangent arcs while coordinates are entered; this also ends tangent mode if it was on.
    EnableToolBar(kTanArcButton, 0);
}

void KxPolyDialog::OnAutoLine()
{
    if (HasSubDialog() || !m_pBase || PointRowCount() == 0) {
        // Sets the button back to the true state: pressed only if the automatic line itself is the
        // open dialog.
        SetButtonPressed(kAutoLineCommand, m_pAutoLineDialog != nullptr);
        return;
    }
    // Remembered because EndAutoLine must insert behind this row even if the selection has changed
    // by then.
    m_nAutoLineRow = SelectedRow();
    if (m_nAutoLineRow == EntryRow()) m_nAutoLineRow = EntryRow() - 1;
    const std::int64_t start = GetPtIndex(m_nAutoLineRow, 0);
    double bearing = 0.0;
    if (m_nAutoLineRow > 0) {
        // The direction in which the existing line arrives at the start point, taking an arc into
        // account. From the first row, or if no direction can be found, it stays 0.
        bearing = KxPolyArcs::TangentBearing(PlanOf(GetPtIndex(m_nAutoLineRow - 1, 0)), RowArc(m_nAutoLineRow - 1),
                                             PlanOf(start));
        if (bearing == 1e100) bearing = 0.0;
    }
    // The dialog gets the current line as a plain pointer; the ownership stays with m_pLine.
    m_pAutoLineDialog = std::make_unique<KxAutoLineDialog>(m_pBase, this, GetParent(), start, bearing, m_pLine.get());
    SetButtonPressed(kAutoLineCommand, true);
}

void KxPolyDialog::EndLineSelection()
{
    // Without a line, nothing is loaded and only the clean-up below takes place. The line is read
    // while the dialog still exists.
    if (KxCoorLine* line = m_pLineSelDialog->GetLine()) {
        LoadLinePart(line, m_pLineSelDialog->IsReversed());
        UpdatePreview();
    }
    // The move leaves the member empty, so the notification below already repaints with this
    // dialog's own markers and band.
    m_EndedChildren.push_back(std::move(m_pLineSelDialog));
    ListChanged();
    NotifyChanged(1, nullptr);
    SetFocus();
    EnableToolBar(kImportButton, 1);
    EnableToolBar(kInsertButton, 1);
}

void KxPolyDialog::EndCoordsDialog()
{
    m_EndedChildren.push_back(std::move(m_pCoordsDialog));
    SetButtonPressed(kEnterCoordsCommand, false);
    NotifyChanged(1, nullptr);
}

void KxPolyDialog::EndAutoLine()
{
    // The chain passes into the ownership of this function and is deleted at the end of the block,
    // after LoadLinePart has used it.
    if (std::unique_ptr<KxCoorLine> chain{m_pAutoLineDialog->GetResultLine()}) {
        KxPointArray* points = m_pBase->GetPointArray();
        for (std::int64_t vertex = 0; vertex < chain->GetVertexCount(); ++vertex)
            points->SetUserData(chain->GetIndexOfVertex(vertex), 1, 2);
        const int selected = SelectedRow();
        // The chain belongs behind the selected point, so the insertion place moves on by one,
        // unless it is already the entry row.
        if (selected != EntryRow()) SelectRow(selected + 1);
        LoadLinePart(chain.get(), 0);
        UpdatePreview();
    } else {
        std::int64_t point = -1, start = -1;
        // No chain was built, but a single chosen point can still be taken; it goes directly
        // behind the remembered start row.
        if (m_pAutoLineDialog->GetSingleCheckedPoint(&point, &start) && m_nAutoLineRow >= 0) {
            const int row = m_nAutoLineRow + 1;
            InsertRow(row, GetListLineFromPoint(point, m_nAutoLineRow), point);
            // The start row now leads to the inserted point, so the arc it had towards its old
            // successor is dropped.
            ClearArc(m_nAutoLineRow);
            RefreshButtons();
            if (ListToLine(0)) UpdatePreview();
            SelectRow(row);
        }
    }
    m_EndedChildren.push_back(std::move(m_pAutoLineDialog));
    ListChanged();
    NotifyChanged(1, nullptr);
    SetFocus();
    EnableToolBar(kImportButton, 1);
    EnableToolBar(kInsertButton, 1);
    SetButtonPressed(kAutoLineCommand, false);
    // Releases the mouse button lock on the list, whichever way the dialog ended.
    if (m_pPointList) m_pPointList->SetLButtonLock(0);
}

int KxPolyDialog::EndPointEntry()
{
    // A copy of its own, so the indices do not depend on the dialog, which is handed over in the
    // next line.
    const std::vector<std::int64_t> points = m_pPointEntryDialog->GetIndices();
    m_EndedChildren.push_back(std::move(m_pPointEntryDialog));
    if (points.empty() || !m_pPointList) return 0;
    // The first point entered into an empty list gives the line its object type, without the
    // attributes of the point. The flag makes this happen only once.
    if (!m_bTypeFromFirstPoint && PointRowCount() == 0) {
        tag_OBJINFO info;
        m_pBase->GetPointArray()->GetInfo(points.front(), &info);
        info.attributes.clear();
        KxObjectTypes::CopyObjInfo(&m_LineInfo, info);
        UpdateObjectType();
        m_bTypeFromFirstPoint = 1;
    }
    int row = SelectedRow();
    // Points keep the order of entry. With row 2 selected and two points they become rows 2 and 3,
    // the old row 2 becomes row 4, and the arc of row 1 is cleared.
    for (const std::int64_t point : points) {
        InsertRow(row, GetListLineFromPoint(point, -1), point);
        if (row > 0) ClearArc(row - 1);
        ++row;
    }
    SelectRow(EntryRow());
    RefreshButtons();
    if (ListToLine(0)) UpdatePreview();
    ListChanged();
    NotifyChanged(1, nullptr);
    return 1;
}

kxw::LRESULT KxPolyDialog::OnEndSubDialog(kxw::WPARAM, kxw::LPARAM)
{
    // At most one sub-dialog is open, so the member that is set tells which one has ended. If
    // there is none, the message is ignored.
    if (m_pLineSelDialog) EndLineSelection();
    else if (m_pPointEntryDialog) EndPointEntry();
    else if (m_pCoordsDialog) EndCoordsDialog();
    else if (m_pAutoLineDialog) EndAutoLine();
    else return 0;
    // A sub-dialog may have supplied the first points of an empty list, and these commands become
    // usable only then.
    if (PointRowCount() > 0)
        for (const int button : {kDeleteButton, kDeleteAllButton, kEnterCoordsButton, kAutoLineButton})
            EnableToolBar(button, 1);
    RefreshTangentButton();
    EnableToolBar(kEndLineButton, CanEndLine());
    // Serves as the context of the timer. If this dialog is destroyed first, so is the object, and
    // Qt drops the call that would otherwise use a dangling this.
    if (!m_pReaper) m_pReaper = std::make_unique<QObject>();
    QTimer::singleShot(0, m_pReaper.get(), [this] { m_EndedChildren.clear(); });
    return 0;
}

kxw::LRESULT KxPolyDialog::OnTakeCoords(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pCoordsDialog || !m_pBase || !m_pPointList) return 0;
    QString name;
    double x = 0.0, y = 0.0, z = 1e100;
    tag_OBJINFO info;
    const std::uint32_t validity = m_pCoordsDialog->GetNewPoint(&name, &x, &y, &z, &info);
    // Zero means that the sub-dialog has no usable point; nothing has been changed up to here.
    if (!validity) return 0;
    // From here to the end, points and clicks reported by the view are kept from the coordinates
    // dialog. The paths below all lead to the reset at the end.
    m_bTakingPoint = 1;
    const int selected = SelectedRow();
    const bool afterPoint = selected < EntryRow();
    // The new point was measured from the selected one and therefore goes behind it. With the
    // entry row selected, it is appended.
    if (afterPoint) SelectRow(selected + 1);
    if (m_pBase->GetObjTypeIndex(&info) >= 0) {
        // One character longer than the longest name and filled with zeros, so the cut name always
        // ends in a zero.
        char16_t buffer[KxPointArray::kNameLength + 1] = {};
        const QString cut = name.left(KxPointArray::kNameLength);
        std::copy(cut.utf16(), cut.utf16() + cut.size(), buffer);
        KxDialogFeedback feedback(this);
        // Editing is released only for adding the point, and the previous state is put back
        // whether or not that worked.
        const int locked = m_pBase->LockEdit(0);
        // Without bit 4 the z value may still be the 1e100 mark, so 0.0 is passed instead, and the
        // validity tells that there is no height.
        const std::int64_t point = m_pBase->AddNewPoint(buffer, x, y, (validity & 4u) ? z : 0.0, validity, info, 1,
                                                        nullptr, 0, feedback);
        m_pBase->LockEdit(locked);
        if (point >= 0) {
            m_pBase->ActivatePoint(point);
            const int row = SelectedRow();
            InsertRow(row, GetListLineFromPoint(point, -1), point);
            if (row > 0) ClearArc(row - 1);
            // Either way the new point becomes the next base: it is selected itself, or it is the
            // last point before the entry row. The base must therefore be set after this line.
            SelectRow(afterPoint ? row : EntryRow());
            RefreshButtons();
            RebaseCoordsDialog();
            if (ListToLine(0)) UpdatePreview();
            WithoutPointWish([this] { NotifyChanged(0, nullptr); });
            m_pBase->RefreshView(6);
        }
    }
    m_bTakingPoint = 0;
    return 0;
}
