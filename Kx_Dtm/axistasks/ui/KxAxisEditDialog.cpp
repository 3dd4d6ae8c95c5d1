/*
 * Edits one alignment element by element on a working alignment held by m_panel; the collection is
 * changed on OK through KxAxisEdit::Commit. Typed values, list clicks and picks in the view first
 * change the panel, then the list and the controls are rewritten from it and NotifyChanged reports
 * the change. While the dialog writes its own controls m_bReady is 0, which makes the change
 * handlers return at once. An open start-shift child takes the point picks first and draws on top
 * of the preview.
 */
#include "axistasks/ui/KxAxisEditDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axistasks/KxAxisEdit.h"
#include "axistasks/KxAxisPanel.h"
#include "axistasks/ui/KxAxisElementPanel.h"
#include "axistasks/ui/KxStatAShiftDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxAccelTable.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <cmath>

namespace kxaxiseditdialog
{
const QString kSection = QStringLiteral("KxAxisEditDialog");
constexpr unsigned kLeftPress = 1;
constexpr double kChordTolerance = 0.5;
constexpr int kNameLength = 16;
const QString kColumns = QString::fromUtf8("Achselement  |A-Station   |Rechtswert  |Hochwert    |RiWi      |Radius A "
                                           "|Radius E |Länge   ");
const QString kPolylinePrompt = QString::fromUtf8("Zu holende Polylinie anklicken / Ende = ESC");
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;

/// The picture of element picking: an arrow pointing at an arc.
QImage PickImage()
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // Qt counts arc angles in sixteenths of a degree, so this is the quarter from 12 o'clock to 9
    // o'clock. The ellipse reaches to x = 24, beyond the 16-pixel image, but its drawn quarter
    // ends at about x = 13.
    painter.drawArc(QRect(2, 5, 22, 18), 90 * 16, 90 * 16);
    painter.drawLine(9, 1, 9, 9);
    painter.drawLine(9, 9, 6, 6);
    painter.drawLine(9, 9, 12, 6);
    return image;
}

/// The picture of polyline taking: a polyline of three sides with its vertices.
QImage PolylineImage()
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    const QPoint vertices[] = {{1, 12}, {5, 3}, {10, 10}, {14, 2}};
    painter.drawPolyline(vertices, 4);
    // A one-pixel pen draws a rectangle of size 2 as 3 by 3 pixels, so the shift by (1, 1) centres
    // it on the vertex: (5, 3) gives x 4 to 6 and y 2 to 4.
    for (const QPoint& vertex : vertices)
        painter.drawRect(QRect(vertex - QPoint(1, 1), QSize(2, 2)));
    return image;
}
} // namespace kxaxiseditdialog

KXW_REGISTER_RESOURCES(KxAxisEditDialog)
{
    using D = KxAxisEditDialog;
    using P = KxAxisElementPanel;
    kxw::Dlg d(D::kTemplateId, u"Achse bearbeiten / neu");
    d.font(u"Microsoft Sans Serif", 8)
        .size(385, 250)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 371, 90);
    d.group(16783, u"Element").at(7, 100, 371, 82);
    d.end();
    d.label(P::kNumber, u"1").at(13, 112, 20, 10);
    d.label(16785, u"&Typ").at(38, 113, 20, 8);
    d.dropList(P::kType).at(60, 111, 110, 120);
    d.dropList(P::kMode).at(175, 111, 110, 120);
    // Columns of the panel: x, y, direction, radius, length, then the station label.
    constexpr int kColumn[] = {30, 88, 146, 204, 262};
    constexpr int kFieldWidth = 54;
    d.label(16786, u"Rechtswert").at(kColumn[0], 128, kFieldWidth, 8);
    d.label(16787, u"Hochwert").at(kColumn[1], 128, kFieldWidth, 8);
    d.label(16788, u"RiWi").at(kColumn[2], 128, kFieldWidth, 8);
    d.label(P::kRadiusLabel, u"Radius").at(kColumn[3], 128, kFieldWidth, 8);
    d.label(16790, u"Länge").at(kColumn[4], 128, kFieldWidth, 8);
    d.label(16791, u"&A:").at(13, 140, 14, 8);
    // The start row takes the ids kFirstField + 0 to + 4, the end row + 5 to + 8 under the first
    // four columns; the length has no end value. The ids must stay consecutive, since the message
    // map catches the fields as one range.
    for (int i = 0; i < 5; ++i)
        d.edit(P::kFirstField + i).at(kColumn[i], 138, kFieldWidth, 12);
    d.label(P::kStartStation, u"S1").at(322, 140, 52, 8);
    d.label(16792, u"&E:").at(13, 156, 14, 8);
    for (int i = 0; i < 4; ++i)
        d.edit(P::kFirstField + 5 + i).at(kColumn[i], 154, kFieldWidth, 12);
    d.label(P::kEndStation, u"S2").at(322, 156, 52, 8);
    d.label(P::kClothoid, QString()).at(kColumn[4], 168, 60, 8);
    d.button(D::kNext, u">>").at(340, 110, 30, 14);
    d.button(D::kStartShift, u"Anfangsstation...").at(7, 190, 70, 14);
    d.edit(D::kStartStation, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(80, 190, 60, 12);
    d.label(16864, u"&Name").at(150, 192, 25, 8);
    d.edit(D::kName).at(178, 190, 80, 12);
    d.label(16795, u"&Beschreibung").at(7, 210, 50, 8);
    d.edit(D::kDescription).at(60, 208, 198, 12);
    // These two hidden labels just reserve a place: CreateToolBar reads their rectangle, destroys
    // them and puts a tool bar there.
    d.label(D::kPickBarPlace, QString(), kxw::tpl::Hidden).at(7, 226, 24, 16);
    d.label(D::kLineBarPlace, QString(), kxw::tpl::Hidden).at(34, 226, 24, 16);
    d.defButton(IDOK, u"OK").at(270, 228, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(328, 228, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, int(D::kNextTip), QString::fromUtf8("Nächstes Element"));
    r.AddString(module, int(D::kPickTip), QString::fromUtf8("Abschließen"));
    r.AddString(module, int(D::kLineTip), QString::fromUtf8("Polylinie holen"));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kPickBitmap), kxaxiseditdialog::PickImage());
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kLineBitmap), kxaxiseditdialog::PolylineImage());
    using namespace kxw;
    kxw::AccelTable keys;
    // Del and F8 are equivalent, and Ctrl extends the deletion to the following elements. The keys
    // work for the whole dialog, so the handlers check that the list has the focus.
    keys.Add(FVIRTKEY, quint16(kxm::VK_DELETE), D::kDeleteCommand)
        .Add(FVIRTKEY, quint16(kxm::VK_F8), D::kDeleteCommand)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_DELETE), D::kDeleteFollowingCommand)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_F8), D::kDeleteFollowingCommand);
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(D::kAccelerators), keys);
}

KXW_MAP(KxAxisEditDialog, KxTaskDialog)
    // The description edit shares id 16796; its notifications carry other codes than a command's.
    .onCommand(KxAxisEditDialog::kDeleteCommand, &KxAxisEditDialog::OnDeleteKey)
    .onCommand(KxAxisEditDialog::kDeleteFollowingCommand, &KxAxisEditDialog::OnDeleteFollowingKey)
    .onControlRange(kxm::EN_CHANGE, KxAxisElementPanel::kFirstField, KxAxisElementPanel::kLastField,
                    &KxAxisEditDialog::OnFieldChanged)
    .onControlRange(kxm::EN_SETFOCUS, KxAxisElementPanel::kFirstField, KxAxisElementPanel::kLastField,
                    &KxAxisEditDialog::OnFieldFocus)
    .onControl(kxm::CBN_SELENDOK, KxAxisElementPanel::kType, &KxAxisEditDialog::OnTypeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxAxisElementPanel::kType, &KxAxisEditDialog::OnTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisElementPanel::kMode, &KxAxisEditDialog::OnModeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxAxisElementPanel::kMode, &KxAxisEditDialog::OnModeChanged)
    .onControl(kxm::BN_CLICKED, KxAxisEditDialog::kNext, &KxAxisEditDialog::OnNext)
    .onControl(kxm::BN_CLICKED, KxAxisEditDialog::kStartShift, &KxAxisEditDialog::OnStartShift)
    .onCommand(KxAxisEditDialog::kPickElement, &KxAxisEditDialog::ToggleElementPick)
    .onCommand(KxAxisEditDialog::kTakePolyline, &KxAxisEditDialog::TogglePolylinePick)
    .onUpdateUI(KxAxisEditDialog::kPickElement, &KxAxisEditDialog::OnUpdatePickElement)
    .onUpdateUI(KxAxisEditDialog::kTakePolyline, &KxAxisEditDialog::OnUpdateTakePolyline)
    .on(kxm::ListClick, &KxAxisEditDialog::OnListClick)
    .on(kxm::TaskEnded, &KxAxisEditDialog::OnChildEnded);

// With an alignment the dialog edits a copy and keeps the index of the stored one for Commit and
// OnCancel; without one it starts a new alignment under the next free name.
KxAxisEditDialog::KxAxisEditDialog(KxCoorBase* base, KxAxesFacade& axes, const KxAxis* axis, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes)
{
    KxProject* project = axes.GetCoorBase();
    m_pBase = base;
    if (axis) {
        // Nothing stays activated in the project during the edit; OnCancel activates the alignment
        // again through m_index.
        if (project) project->ClearActivated();
        m_index = axes.GetAxis(axis);
        m_name = axis->GetName();
        m_description = axis->GetDescription();
        // All editing happens on this copy, so cancelling needs no undo of the geometry.
        m_panel = std::make_unique<KxAxisPanel>(KxAxis::CopyAxis(*axis, 0, 0.0), false);
    } else {
        m_name = axes.GetNextAxisName();
        KxRect extent;
        // The extent is passed on only when one was found; a null pointer tells NewAxis that there
        // is none.
        const bool any = KxAxisEdit::ProjectExtent(project, &axes, extent);
        m_panel = std::make_unique<KxAxisPanel>(KxAxisEdit::NewAxis(m_name, any ? &extent : nullptr), true);
    }
    m_pKeys = kxw::AccelTable::Load(kAccelerators);
    // OnInitDialog reads m_panel, so the panel has to exist before the window is created.
    Create(kTemplateId, parent);
    m_nWanted = kWantPoint;
}

KxAxisEditDialog::~KxAxisEditDialog()
{
    // Both children were given the panel's alignment, so they are destroyed here, before the
    // members go.
    m_child.reset();
    m_endedChild.reset();
    if (m_pList) m_pList->DeleteAllItems();
}

void KxAxisEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kDescription, m_description);
}

bool KxAxisEditDialog::OnInitDialog()
{
    // SaveLayout later sets these same three members and calls SaveINI(1) without naming the keys
    // again.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, kxaxiseditdialog::kSection);
    // The bands come before the tool bars, because CreateToolBar enters each bar into
    // m_bottomBand, which AddBands sets.
    AddBands();
    KxTaskDialog::OnInitDialog();
    CreateToolBar(m_pickBar, kPickBarPlace, kPickBitmap, kPickElement, kPickTip, true);
    CreateToolBar(m_lineBar, kLineBarPlace, kLineBitmap, kTakePolyline, kLineTip, HasPolylines());
    if (kxw::Wnd* next = GetDlgItem(kNext); next && next->GetWidget())
        next->GetWidget()->setToolTip(kxw::StringTable::Load(kNextTip));
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    if (auto* name = GetDlgItemAs<kxw::Edit>(kName)) name->SetLimitText(kxaxiseditdialog::kNameLength);
    auto list = std::make_unique<KxListCtrl>();
    // m_pList is set only when the control could be created; the other methods therefore test it
    // for null and go on without a list.
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        // A missing or non-positive stored factor falls back to 1.5.
        m_pList->SetTitle(kxaxiseditdialog::kColumns, m_factor > 0.0 ? m_factor : 1.5);
        m_pList->SetListMode(0, 0);
    }
    if (auto* type = GetDlgItemAs<kxw::ComboBox>(KxAxisElementPanel::kType))
        for (const QString& text : KxAxisPanel::TypeTexts())
            type->AddString(text);
    // Input counts from the moment the flag returns to 1. The calls after it may run with the flag
    // set, because ShowPanel does its own guarding.
    m_bReady = 0;
    UpdateData(false);
    SetTextOf(kStartStation, m_panel->StartStationText());
    m_bReady = 1;
    FillList();
    ShowPanel(0);
    // The stored size is applied last, when the bands know all controls. If either value is not
    // positive, the template's size stays.
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    InitDraw(1);
    return true;
}

// ---- Layout and tool bars --------------------------------------------------------------------------------------

void KxAxisEditDialog::AddBands()
{
    using P = KxAxisElementPanel;
    // The last argument says how a control follows the width: 2 lets it grow, as for the list, the
    // frame and the description, and 0 keeps its size.
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    // The panel keeps its size; its frame grows with the width and ">>" stays at its right edge.
    const int panel = AddResizingBand(0);
    for (const int id :
         {int(P::kNumber), 16785, int(P::kType), int(P::kMode), 16786, 16787, 16788, int(P::kRadiusLabel), 16790, 16791,
          16792, int(P::kStartStation), int(P::kEndStation), int(P::kClothoid)})
        AddResizingCtrl(panel, unsigned(id), 0);
    for (int id = P::kFirstField; id <= P::kLastField; ++id)
        AddResizingCtrl(panel, unsigned(id), 0);
    AddResizingCtrl(panel, 16783, 2);
    AddResizingCtrl(panel, kNext, 0);
    // Start station, name, description and the tool bars; the description grows, OK and Cancel keep to the right.
    m_bottomBand = AddResizingBand(0);
    // The two bar places are entered here as labels; CreateToolBar later replaces each entry with
    // the bar that takes the label's place.
    for (const int id :
         {int(kStartShift), int(kStartStation), 16864, int(kName), 16795, int(kPickBarPlace), int(kLineBarPlace)})
        AddResizingCtrl(m_bottomBand, unsigned(id), 0);
    AddResizingCtrl(m_bottomBand, kDescription, 2);
    AddResizingCtrl(m_bottomBand, IDOK, 0);
    AddResizingCtrl(m_bottomBand, IDCANCEL, 0);
}

// Replaces the placeholder label `place` with a flat bar of one checkable button. If the label is
// missing or the bar cannot be created, there is no button, and ToolButton's callers have to cope
// with null.
void KxAxisEditDialog::CreateToolBar(KxToolBarCtrl& bar, int place, unsigned bitmap, unsigned command, unsigned tip,
                                     bool enabled)
{
    using namespace kxaxiseditdialog;
    kxw::Wnd* label = GetDlgItem(place);
    if (!label) return;
    // The rectangle has to be read before the label is destroyed, and converted to client
    // coordinates, in which the bar is placed as a child of the dialog.
    const QRect rect = ScreenToClient(label->GetWindowRect());
    label->DestroyWindow();
    // The bar carries the id of its only command, so that it stands for its button among the controls.
    if (!bar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(command))) return;
    bar.MoveWindow(rect);
    const QSize size(kImageWidth, kImageHeight);
    bar.AddBitmap(KxToolBar::Normal, bitmap, 0, QColor(Qt::white), &size);
    bar.SetButtons({command});
    if (QAction* button = bar.FindButton(command)) {
        // The button stays pressed while its pick mode is on; UpdateToolButtons sets the check
        // from the mode flags.
        button->setCheckable(true);
        button->setToolTip(kxw::StringTable::Load(tip));
        button->setStatusTip(QString());
        button->setEnabled(enabled);
    }
    bar.EnableWindow(enabled);
    bar.AdaptSize();
    // The band still holds the id of the destroyed label, so the entry is pointed at the bar;
    // otherwise the bar would not follow a resize.
    if (m_bottomBand >= 0) SetResizingCtrl(m_bottomBand, unsigned(place), &bar);
}

// Null for any other command, and also when the bar has no such button.
QAction* KxAxisEditDialog::ToolButton(unsigned command) const
{
    if (command == kPickElement) return m_pickBar.FindButton(command);
    if (command == kTakePolyline) return m_lineBar.FindButton(command);
    return nullptr;
}

bool KxAxisEditDialog::HasPolylines() const
{
    KxProject* project = GetProject();
    return project && project->GetLineCount(0) > 0;
}

// Shows the flags on the buttons right after a toggle, without waiting for the next update
// request.
void KxAxisEditDialog::UpdateToolButtons()
{
    if (QAction* pick = ToolButton(kPickElement)) pick->setChecked(m_bPickElement != 0);
    if (QAction* line = ToolButton(kTakePolyline)) line->setChecked(m_bTakePolyline != 0);
}

void KxAxisEditDialog::OnUpdatePickElement(kxw::CmdUI* ui)
{
    ui->Enable(true);
    ui->SetCheck(m_bPickElement ? 1 : 0);
}

void KxAxisEditDialog::OnUpdateTakePolyline(kxw::CmdUI* ui)
{
    ui->Enable(HasPolylines());
    ui->SetCheck(m_bTakePolyline ? 1 : 0);
}

// ---- The panel ------------------------------------------------------------------------------------------------

void KxAxisEditDialog::TraceStep(const QString& step) const
{
    kxw::Trace(QStringLiteral("AxisDlg.%s: m_iType=%d m_iMode=%d m_iElNo=%Id"), step, m_panel->GetType(),
               m_panel->GetMode(), m_panel->Current());
}

void KxAxisEditDialog::TraceBuildStart() const
{
    kxw::Trace(QStringLiteral("AxisDlg.GetElement: m_iElNo=%Id"), m_panel->Current());
}

// Each type other than straight and arc is traced as SetCurve.
void KxAxisEditDialog::TraceBuildResult(bool built) const
{
    const int type = m_panel->GetType();
    const QString law = type == KxAxisPanel::kStraight ? QStringLiteral("SetLine")
                        : type == KxAxisPanel::kArc    ? QStringLiteral("SetCircle")
                                                       : QStringLiteral("SetCurve");
    kxw::Trace(QStringLiteral("AxisDlg.GetElement/%s: OK=%d"), law, built ? 1 : 0);
}

// `except` is the id of the field being typed in, whose text is left alone so that rewriting does
// not disturb the typing; 0 rewrites all fields.
void KxAxisEditDialog::ShowPanel(int except)
{
    // All fields written from the element.
    if (except == 0) TraceStep(QStringLiteral("AxisToPanel"));
    KxAxisElementPanel::Write(*this, m_bReady, *m_panel, except);
    // The earlier value is put back instead of a plain 1, so a call made while the handlers are
    // already off does not switch them on.
    const int was = m_bReady;
    m_bReady = 0;
    KxAxisElementPanel::WriteLists(*this, *m_panel);
    m_bReady = was;
    KxAxisElementPanel::ApplyStates(*this, *m_panel);
}

// Rebuilds the whole list. The row number equals the element's index and is stored with the item
// too, so a row can be used directly as an element number.
void KxAxisEditDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const std::vector<QString>& rows = m_panel->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_pList->InsertItem(int(i), rows[i], std::uint64_t(i));
    // An element without a row of its own, whose number is not below the row count, leaves the
    // list without a new selection.
    if (m_panel->Current() < std::int64_t(rows.size())) m_pList->SetCurSel(int(m_panel->Current()));
}

// Runs at each change of a field's text, so the element is rebuilt while the user types. Whether
// it could be built is only traced; the panel and the list are refreshed in both cases.
void KxAxisEditDialog::OnFieldChanged(unsigned controlId)
{
    if (!m_bReady) return;
    const int id = int(controlId);
    const int field = KxAxisElementPanel::FieldOf(id);
    if (field < 0) return;
    TraceBuildStart();
    TraceBuildResult(m_panel->SetText(static_cast<KxAxisPanel::Field>(field), GetTextOf(id)));
    ShowPanel(id);
    FillList();
    NotifyChanged(0, nullptr);
}

// Remembers whether an end-point field had the focus last. A click in the view comes later, and
// TakeTypedPoint uses this flag to decide which end of the element gets the point. Focus on other
// controls leaves the flag as it is.
void KxAxisEditDialog::OnFieldFocus(unsigned controlId)
{
    OnFocus();
    const int id = int(controlId);
    m_lastEndFocus =
        id == KxAxisElementPanel::IdOf(KxAxisPanel::kEndX) || id == KxAxisElementPanel::IdOf(KxAxisPanel::kEndY);
}

// Mapped to both CBN_SELENDOK and CBN_SELCHANGE, so one choice can call it twice; it has to bear a
// repeat with the same index.
void KxAxisEditDialog::OnTypeChanged()
{
    if (!m_bReady) return;
    ClearFocus();
    TraceBuildStart();
    TraceBuildResult(m_panel->SelectType(GetIndexOf(KxAxisElementPanel::kType)));
    ShowPanel(0);
    FillList();
    NotifyChanged(0, nullptr);
}

// Unlike a type change, this refreshes just the states of the controls: the field texts and the
// list are not rewritten and no change is reported. It too can run twice for one choice.
void KxAxisEditDialog::OnModeChanged()
{
    if (!m_bReady) return;
    ClearFocus();
    m_panel->SelectMode(GetIndexOf(KxAxisElementPanel::kMode));
    KxAxisElementPanel::ApplyStates(*this, *m_panel);
}

// When the panel cannot go on, the user is told and stays on the current element, with the typed
// values untouched.
void KxAxisEditDialog::OnNext()
{
    if (!m_bReady) return;
    kxw::Trace(QStringLiteral("AxisDlg.OnNext"));
    TraceStep(QStringLiteral("PanelToAxis"));
    if (!m_panel->Next()) {
        KxAxisEdit::TellNotBuilt(Feedback());
        return;
    }
    FillList();
    ShowPanel(0);
    NotifyChanged(0, nullptr);
}

void KxAxisEditDialog::GotoRow(int row)
{
    if (!m_bReady) return;
    bool beep = false;
    TraceStep(QStringLiteral("PanelToAxis"));
    // Rows and Current() count from 0, Goto counts from 1: a click on the third row arrives as row
    // 2 and becomes Goto(3). The display is then rebuilt from wherever the panel stands
    // afterwards.
    m_panel->Goto(row + 1, &beep);
    // The value 0xFFFFFFFF asks MessageBeep for the simple beep instead of a system sound.
    if (beep) kxw::Beep::Current().MessageBeep(0xFFFFFFFF);
    FillList();
    ShowPanel(0);
    NotifyChanged(0, nullptr);
}

void KxAxisEditDialog::DeleteCurrent(bool following)
{
    DeleteRow(int(m_panel->Current()), following);
}

// The row need not be the current one, since the context menu passes the row under the mouse. If
// the panel declines, nothing is redrawn or reported.
void KxAxisEditDialog::DeleteRow(int row, bool following)
{
    const bool done = following ? m_panel->DeleteFollowing(row) : m_panel->DeleteElement(row);
    if (!done) return;
    // The start station stands outside the element panel, so it is written here separately, with
    // the handlers off.
    m_bReady = 0;
    SetTextOf(kStartStation, m_panel->StartStationText());
    m_bReady = 1;
    FillList();
    ShowPanel(0);
    NotifyChanged(0, nullptr);
}

// The base handles the message first, and the accelerators are tried on key messages even if the
// base has already taken them. The message counts as handled when either of the two took it.
bool KxAxisEditDialog::PreTranslateMessage(kxw::Msg& msg)
{
    const bool dialog = KxTaskDialog::PreTranslateMessage(msg);
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= 0x109;
    const bool accelerator = key && m_pKeys && m_pKeys->TranslateAccelerator(this, msg);
    return dialog || accelerator;
}

bool KxAxisEditDialog::ListHasFocus() const
{
    if (!m_pList) return false;
    if (m_pList->HasFocus()) return true;
    // Before the window is active the list knows no focus yet; the dialog's focus widget tells.
    const QWidget* focus = GetWidget() ? GetWidget()->focusWidget() : nullptr;
    const QWidget* list = m_pList->GetWidget();
    // The focus may sit on a widget inside the list, so descendants count as well as the list
    // itself.
    return focus && list && (focus == list || list->isAncestorOf(focus));
}

// The accelerator fires wherever the focus is in the dialog; without this test Del in a text field
// would remove an element.
void KxAxisEditDialog::OnDeleteKey()
{
    if (ListHasFocus()) DeleteCurrent(false);
}

void KxAxisEditDialog::OnDeleteFollowingKey()
{
    if (ListHasFocus()) DeleteCurrent(true);
}

// A negative row means that no row was hit. A right click opens the menu for its row without
// making that row the current one.
void KxAxisEditDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    if (click.kind == kxw::ListClick::Right) {
        ShowRowMenu(click.row);
        return;
    }
    // A click on the row already being edited is ignored, so it does not rewrite the fields.
    if (click.row != m_panel->Current()) GotoRow(click.row);
}

// TPM_RETURNCMD makes the menu return the choice instead of sending a command. The row under the
// mouse can therefore be used, where the key handlers take the current one, and the IDCANCEL entry
// closes the menu without cancelling the dialog.
void KxAxisEditDialog::ShowRowMenu(int row)
{
    const QPoint at = QCursor::pos();
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kDeleteCommand, QString::fromUtf8("Element löschen"));
    menu.AppendMenu(kxw::MF_STRING, kDeleteFollowingCommand, QString::fromUtf8("Alle nachfolgenden löschen"));
    menu.AppendMenu(kxw::MF_STRING, IDCANCEL, QStringLiteral("Abbrechen\tESC"));
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, at.x(), at.y(), this);
    if (command == kDeleteCommand) DeleteRow(row, false);
    if (command == kDeleteFollowingCommand) DeleteRow(row, true);
}

// ---- Picks in the view ------------------------------------------------------------------------------------------

unsigned KxAxisEditDialog::Wanted()
{
    // An open child decides what may be picked; otherwise it is a line during polyline taking and
    // a point at other times.
    if (m_child) return m_child->Wanted();
    return m_bTakePolyline ? kWantLine : kWantPoint;
}

// Puts a point into the current element, at the end when an end field had the focus last. A result
// of 0 from the panel means that nothing was taken, so nothing is refreshed.
void KxAxisEditDialog::TakeTypedPoint(double x, double y)
{
    if (m_child) return;
    const int taken = m_panel->TakePoint(x, y, m_lastEndFocus != 0);
    if (!taken) return;
    ShowPanel(0);
    FillList();
    // After result 1 the input moves on to the end point, if type and mode have one. Two clicks in
    // a row thus work without touching the dialog: the first passes false and sets the flag, the
    // second passes true.
    if (taken == 1 && KxAxisPanel::GivesEndPoint(m_panel->GetType(), m_panel->GetMode())) {
        GotoCtrl(KxAxisElementPanel::IdOf(KxAxisPanel::kEndX), 0, 0, 0);
        // Set by hand as well, so that the next point goes to the end even if moving the focus
        // brings no notification.
        m_lastEndFocus = 1;
    }
    NotifyChanged(0, nullptr);
}

// Searches all project points one by one and returns the index of the nearest within the
// tolerance, or -1 if there is none or no project.
std::int64_t KxAxisEditDialog::NearestPoint(double x, double y, double tolerance) const
{
    KxProject* project = GetProject();
    std::int64_t nearest = -1;
    // The limit starts at the tolerance and shrinks with each hit. A point exactly at the
    // tolerance still counts, and of equally near ones the last wins: with tolerance 2 and
    // distances 1.5, 0.8, 0.8 the third is returned.
    double best = tolerance;
    for (std::int64_t i = 0; project && i < project->GetPointCount(); ++i) {
        // Both low bits must be set: a validity of 1 or 2 is skipped, 3 or 7 is accepted.
        if ((project->GetPointValidity(i) & 0x3) != 0x3) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        const double d = std::hypot(p.x - x, p.y - y);
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// The first active mode takes the click: child, element picking, polyline taking, then plain point
// input. Without a child a left click returns 1 even if it hits nothing, so it counts as used up.
int KxAxisEditDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxiseditdialog::kLeftPress) return 0;
    if (m_child) {
        const std::int64_t point = NearestPoint(x, y, tolerance);
        return point >= 0 ? m_child->CatchPoint(point) : 0;
    }
    if (m_bPickElement) {
        std::int64_t index = -1;
        int atStart = 0;
        double station = 0.0;
        if (m_panel->Axis().GetNearestHzElement(x, y, tolerance, &index, &atStart, &station) && index >= 0)
            GotoRow(int(index));
        return 1;
    }
    KxProject* project = GetProject();
    if (m_bTakePolyline) {
        const std::int64_t line = project ? project->FindNearestLine(x, y, tolerance) : -1;
        if (line >= 0) TakePolyline(line);
        return 1;
    }
    // The click snaps to a project point within the tolerance, which is also activated; farther
    // from all points the clicked coordinates are used as they are. An index of 0 or more implies
    // a project, so it is not tested again.
    const std::int64_t nearest = NearestPoint(x, y, tolerance);
    if (nearest >= 0) {
        const KxPoint3D p = project->GetPoint3D(nearest);
        x = p.x;
        y = p.y;
        project->ActivatePointAt(nearest);
    }
    TakeTypedPoint(x, y);
    return 1;
}

// Takes a point chosen by its index, with the same effect as a click on it except that the point
// is not activated here. An index out of range gives 0.
int KxAxisEditDialog::CatchPoint(std::int64_t index)
{
    if (m_child) return m_child->CatchPoint(index);
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    TakeTypedPoint(p.x, p.y);
    return 1;
}

// Lines are accepted only while polyline taking is on; 0 leaves the pick unused.
int KxAxisEditDialog::CatchLine(std::int64_t index)
{
    if (!m_bTakePolyline) return 0;
    return TakePolyline(index) ? 1 : 0;
}

bool KxAxisEditDialog::TakePolyline(std::int64_t line)
{
    KxProject* project = GetProject();
    if (!project || line < 0) return false;
    // Fetches the name and description typed so far; without this the later UpdateData(false)
    // would overwrite them with older values.
    UpdateData(true);
    const QString previous = m_name;
    // The line's name fills in only for a blank one, and a failed conversion puts the earlier name
    // back.
    if (m_name.trimmed().isEmpty()) m_name = project->GetLineName(line);
    auto axis = std::make_unique<KxAxis>(m_name);
    // A line that converts but yields no horizontal element is refused as well, since there would
    // be nothing to edit.
    if (!axis->CreateFromLine(*project, line, project->IsLineFull3D(line), 0.0, 0.0) ||
        axis->GetHzElementCount() == 0) {
        m_name = previous;
        UpdateData(false);
        return false;
    }
    // The geometry stays in the dialog as its preview; the collection changes only on OK.
    m_line = line;
    // The new alignment takes the place of all elements entered before, not just the current one.
    m_panel->ReplaceAxis(std::move(axis));
    m_bReady = 0;
    UpdateData(false);
    SetTextOf(kStartStation, m_panel->StartStationText());
    m_bReady = 1;
    // The toggle flips the mode, so it may be called only while the mode is on; otherwise a
    // successful take would start the mode again.
    if (m_bTakePolyline) TogglePolylinePick();
    FillList();
    ShowPanel(0);
    NotifyChanged(1, nullptr);
    return true;
}

// Entering the mode saves the current prompt and leaving it restores that prompt, so the two
// always have to alternate. m_nWanted is kept in step with what Wanted() returns without a child.
void KxAxisEditDialog::TogglePolylinePick()
{
    m_bTakePolyline = !m_bTakePolyline;
    if (m_bTakePolyline) {
        m_savedPrompt = m_strResult;
        m_strResult = kxaxiseditdialog::kPolylinePrompt;
    } else {
        m_strResult = m_savedPrompt;
    }
    m_nWanted = m_bTakePolyline ? kWantLine : kWantPoint;
    UpdateToolButtons();
}

// The mode stays on after a pick until the button is pressed again. It changes neither the prompt
// nor the wanted kind, and in CatchCoords it comes before polyline taking if both are on.
void KxAxisEditDialog::ToggleElementPick()
{
    m_bPickElement = !m_bPickElement;
    UpdateToolButtons();
}

// ---- The start-station shift ------------------------------------------------------------------------------------

void KxAxisEditDialog::OnStartShift()
{
    // One child at a time. The one that ended earlier was kept alive until now and is released
    // before the next is created.
    if (m_child) return;
    m_endedChild.reset();
    const QRect frame = GetWindowRect();
    // The child is given the dialog's left edge and mid-height as its position: a frame with top
    // 100 and height 400 gives y = 300.
    m_child = std::make_unique<KxStatAShiftDialog>(
        m_pBase, m_panel->Axis(), QPoint(frame.left(), frame.top() + frame.height() / 2), GetParent(), this);
}

kxw::LRESULT KxAxisEditDialog::OnChildEnded(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_child) return 0;
    const double shift = m_child->GetShift();
    // kNoShift means that the child ended without a shift, so the station stays; the child is put
    // away in either case.
    if (shift != KxStatAShiftDialog::kNoShift) {
        // The shift is added to the station shown in the field: 100 with a shift of 25 gives 125.
        // Text and alignment are both set, so that display and geometry agree.
        const double station = KxAxisTexts::ReadStation(GetTextOf(kStartStation)) + shift;
        m_panel->SetStartStationText(KxAxisTexts::FormatStation(station, 4, 1));
        m_panel->Axis().SetStartStation(station, 0);
        m_bReady = 0;
        SetTextOf(kStartStation, m_panel->StartStationText());
        m_bReady = 1;
        ShowPanel(0);
    }
    // The child is deleted later, once its end message has returned.
    m_endedChild = std::move(m_child);
    return 0;
}

// ---- Ending -------------------------------------------------------------------------------------------------

void KxAxisEditDialog::OnOK()
{
    // The dialog stays open while a process is running or when the controls cannot be read.
    if (IsProcessRunning() || !UpdateData(true)) return;
    TraceStep(QStringLiteral("PanelToAxis"));
    // The element still in the panel has to be taken over before the commit; if it cannot be
    // built, the user is told and can correct it.
    if (!m_panel->CommitCurrent()) {
        KxAxisEdit::TellNotBuilt(Feedback());
        return;
    }
    FillList();
    // Any result but kCommitted keeps the dialog open, with list and panel shown again from the
    // present state.
    if (KxAxisEdit::Commit(m_axes, m_index, *m_panel, m_name, m_description, Feedback()) != KxAxisEdit::kCommitted) {
        FillList();
        ShowPanel(0);
        return;
    }
    // m_line is set only by a successful TakePolyline, so this activates the line that the
    // alignment was made from.
    if (KxProject* project = GetProject(); project && m_line >= 0) project->ActivateLineAt(m_line);
    // The layout is read from the live window and list, so it is saved before the task ends.
    SaveLayout();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisEditDialog::OnCancel()
{
    // During polyline taking, cancelling leaves just that mode, as its prompt promises for ESC; a
    // second cancel closes the dialog.
    if (m_bTakePolyline) {
        TogglePolylinePick();
        return;
    }
    if (KxProject* project = GetProject(); project && m_index >= 0) project->ActivateAxis(m_index);
    SaveLayout();
    KxTaskDialog::OnCancel();
}

void KxAxisEditDialog::SaveLayout()
{
    // The client size, which SetSize takes back: the frame's size would make the window grow at every opening.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    // Without a list the factor loaded at the start is written back unchanged.
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
}

// The open child and the bars are taken down before the base finishes; a child that has already
// ended is left to the destructor.
void KxAxisEditDialog::PostNcDestroy()
{
    m_child.reset();
    m_pickBar.DestroyWindow();
    m_lineBar.DestroyWindow();
    KxTaskDialog::PostNcDestroy();
}

// ---- The preview ------------------------------------------------------------------------------------------------

void KxAxisEditDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc) return;
    const KxAxis& axis = m_panel->Axis();
    const std::vector<QString>& rows = m_panel->Rows();
    KxProject* project = GetProject();
    const double marker = project ? project->GetSizeOfItem(12) : 1.0;
    const auto drawElement = [&](std::int64_t i) {
        // Rows and elements share their index. An element without a row, or with an incomplete
        // one, is left out, because its geometry is not yet fully given.
        if (i >= std::int64_t(rows.size()) || !KxAxisPanel::IsRowComplete(rows[i])) return;
        const KxHzElement& element = *axis.GetHzElement(i);
        element.Draw(*dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), marker,
                     kxaxiseditdialog::kChordTolerance, 0.0);
    };
    // The other elements use the pen already in the context. The current one follows last in
    // `colour`, so it lies on top where elements touch.
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        if (i != m_panel->Current()) drawElement(i);
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    drawElement(m_panel->Current());
    // The context belongs to the caller and the child draws with it next, so the earlier pen is
    // put back.
    dc->SelectPen(previous);
    if (m_child) m_child->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}
