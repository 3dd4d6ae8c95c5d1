// KxSelCorrDialog: the window of the corridor selection, its list of lines and alignments, picking and preview.

#include "ptselect/ui/KxSelCorrDialog.h"

#include "api/KxAxes.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "api/KxCorridorAxisLink.h"
#include "ptselect/KxCorridorSelection.h"
#include "ptselect/KxLineCorridorPath.h"

#include <QPen>
#include <cmath>

namespace kxselcorrdialog
{
// Lists lines and alignments as possible corridor axes, previews the corridor edges of the ticked
// rows and selects or deselects the points inside. Each row carries a key, from which PathOfKey
// makes the geometry; TickedRows joins it with the stations in the row's cells and feeds both Draw
// and RunSearch, so preview and search use the same rows. Until OnInitDialog sets m_bReady,
// messages and picks are ignored. m_pList stays null when there is nothing to list, so code
// reached in that state has to test it.
const QString kSection = QStringLiteral("SelCorridorDialog");
// Both minimum sizes are dialog units; OnInitDialog converts them to pixels before comparing them
// with the stored size.
constexpr int kMinWidth = 210;
constexpr int kMinHeight = 140;
// The column numbers follow the order of the titles in kListTitles. The cells in FillRows and the
// edit titles in CreateList keep the same order, so moving a column means changing all four
// places.
constexpr int kTypeColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kStartColumn = 4;
constexpr int kEndColumn = 5;
constexpr int k3DColumn = 6;
/// Offsets (m) at or below this are not drawn as corridor edges.
constexpr double kLeastEdge = 0.001;
/// Angle step (rad) of arcs in the preview.
constexpr double kArcStep = 0.05;
} // namespace kxselcorrdialog

KXW_REGISTER_RESOURCES(KxSelCorrDialog)
{
    using D = KxSelCorrDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kListTitles,
                QStringLiteral("Typ       |Name       |Code |Beschreibung  |SMin    |SMax    |3D "));
    r.AddString(module, D::kTypeTexts, QStringLiteral("Linie|Achse"));
    r.AddString(module, D::kCancelText, QStringLiteral("&Abbrechen"));
    // The thick frame makes the window resizable, which the bands entered in OnInitDialog rely on.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Auswahl im Korridor")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(250, 180)
                            .style(kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 236, 98)
                            .group(D::kRangeGroup, u"Bereich")
                            .at(7, 110, 236, 44)
                            .label(D::kOffsetLabel, u"Abstand (links / rechts)")
                            .at(14, 124, 100, 8)
                            .edit(D::kLeftEdit)
                            .at(120, 122, 50, 12)
                            .edit(D::kRightEdit)
                            .at(180, 122, 50, 12)
                            .check(D::kHeightCheck, u"Delta-H (unten / oben)")
                            .at(14, 139, 100, 10)
                            .edit(D::kMinHeightEdit)
                            .at(120, 138, 50, 12)
                            .edit(D::kMaxHeightEdit)
                            .at(180, 138, 50, 12)
                            .end()
                            .progress(D::kProgressId)
                            .at(7, 162, 120, 10)
                            .defButton(IDOK, u"&Auswahl")
                            .at(135, 160, 52, 14)
                            .button(D::kDeselectId, u"A&bwahl")
                            .at(191, 160, 52, 14));
}

// The height limit fields have no entry: the preview depends on the height check box, not on the
// limits. OK has none either, as it arrives through the OnOK override.
KXW_MAP(KxSelCorrDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxSelCorrDialog::OnListClick)
    .on(kxm::ListCheck, &KxSelCorrDialog::OnListCheck)
    .on(kxm::ListChanged, &KxSelCorrDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxSelCorrDialog::kHeightCheck, &KxSelCorrDialog::OnHeightCheck)
    .onControl(kxm::BN_CLICKED, KxSelCorrDialog::kDeselectId, &KxSelCorrDialog::OnDeselect)
    .onControl(kxm::EN_CHANGE, KxSelCorrDialog::kLeftEdit, &KxSelCorrDialog::OnOffsetChange)
    .onControl(kxm::EN_CHANGE, KxSelCorrDialog::kRightEdit, &KxSelCorrDialog::OnOffsetChange);

KxSelCorrDialog::KxSelCorrDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxTaskDialog(kTemplateId, view), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    // Set before Create, because OnInitDialog uses the project without testing it.
    m_pBase = project;
    m_nWanted = kWantLine | kWantAxis;
    Create(kTemplateId, view);
}

KxSelCorrDialog::~KxSelCorrDialog() = default;

// Transfers nothing: OnInitDialog writes the fields by hand, and RunSearch and SaveSettings read
// them from the controls.
void KxSelCorrDialog::DoDataExchange(kxw::DataExchange&) {}

KxAxes* KxSelCorrDialog::Axes() const
{
    return m_pBase ? m_pBase->GetAxes(0) : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxSelCorrDialog::OnInitDialog()
{
    // Filling the edit fields below can raise EN_CHANGE; with the flag down the handlers send no
    // change notice for a half-built dialog.
    m_bReady = false;
    // The size of the fresh window is the starting value for WIDTH and HEIGHT.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    // Offsets are signed, left negative and right positive: these starting values describe a
    // corridor 20 m wide around the axis.
    m_strLeft = QStringLiteral("-10.0");
    m_strRight = QStringLiteral("10.0");
    m_bElev = 0;
    m_strHMin = QStringLiteral("-1.0");
    m_strHMax = QStringLiteral("1.0");
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    LoadINI(QStringLiteral("LEFT"), &m_strLeft);
    LoadINI(QStringLiteral("RIGHT"), &m_strRight);
    LoadINI(QStringLiteral("ELEV"), &m_bElev);
    LoadINI(QStringLiteral("HMIN"), &m_strHMin);
    LoadINI(QStringLiteral("HMAX"), &m_strHMax);
    LoadINI(1, kxselcorrdialog::kSection);
    // Bands are entered from top to bottom: the list, the range group, then progress bar and
    // buttons.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int range = AddResizingBand(0);
    for (const int id : {int(kRangeGroup), int(kOffsetLabel), int(kLeftEdit), int(kRightEdit), int(kHeightCheck),
                         int(kMinHeightEdit), int(kMaxHeightEdit)})
        AddResizingCtrl(range, unsigned(id), 1);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(kProgressId), int(IDOK), int(kDeselectId)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    // A stored size below the minimum is raised, each direction by itself, so a tiny stored width
    // does not affect a usable height.
    const QSize least = MapDialogRect(QRect(0, 0, kxselcorrdialog::kMinWidth, kxselcorrdialog::kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    SetDlgItemText(kLeftEdit, m_strLeft);
    SetDlgItemText(kRightEdit, m_strRight);
    SetDlgItemText(kMinHeightEdit, m_strHMin);
    SetDlgItemText(kMaxHeightEdit, m_strHMax);
    CheckDlgButton(kHeightCheck, m_bElev ? 1 : 0);
    const std::int64_t selected = m_pBase->GetSelPointCount();
    // Deselecting needs at least one selected point and selecting at least one unselected. With 5
    // of 5 points selected only "A&bwahl" is enabled, with 0 of 5 only "&Auswahl".
    if (kxw::Wnd* deselect = GetDlgItem(kDeselectId)) deselect->EnableWindow(selected > 0);
    if (kxw::Wnd* select = GetDlgItem(IDOK)) select->EnableWindow(selected < m_pBase->GetPointArray()->GetCount());
    KxAxes* axes = Axes();
    // Alignments count only when the axis link is there, since FillRows cannot list them without
    // it.
    const bool anyAxis = axes && KxCorridorAxisLink::Get() && axes->GetCount() > 0;
    if ((m_pBase->GetLineCount() > 0 || anyAxis) && CreateList()) {
        FillRows();
        // Must follow FillRows, as it looks at the ticks and the 3D column; it can take back the
        // height tick loaded from ELEV.
        ApplyHeightRule();
        InitDraw(0);
    }
    // Needed for the case without a list, in which ApplyHeightRule was not called.
    EnableHeightEdits();
    if (kxw::Wnd* progress = GetDlgItem(kProgressId)) progress->ShowWindow(kxm::SW_HIDE);
    m_bReady = true;
    return true;
}

bool KxSelCorrDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    // The member is set only after the control was created, so a non-null m_pList is a usable
    // list.
    if (!list->Create(kListId, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kxw::LoadString(kListTitles), 1.0);
    m_pList->SetColumnWidths(m_strColWidths);
    m_pList->SetListMode(1, 0);
    m_pList->SetDisplayStyle(1);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        const bool numeric = column == kxselcorrdialog::kStartColumn || column == kxselcorrdialog::kEndColumn;
        m_pList->SetSortModus(column, numeric ? 3 : 2, 1);
    }
    // Only the two station columns have an edit title. What the user enters there narrows the
    // row's range, because TickedRows reads the stations back from the cells.
    m_pList->EnableEdit(QStringLiteral("||||Anfangsstation|Endstation|"), nullptr, 2, 0, 0);
    return true;
}

QString KxSelCorrDialog::FormatStation(double station) const
{
    // ReadStation makes the same choice between link and plain form, so the text written here
    // matches the reader that later takes it from the cell.
    KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
    return link ? link->FormatStation(station, 1) : KxCorridorAxisLink::PlainStation(station, 1);
}

double KxSelCorrDialog::ReadStation(const QString& text) const
{
    KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
    return link ? link->ReadStation(text) : KxCorridorAxisLink::ReadPlainStation(text);
}

void KxSelCorrDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    // value() gives an empty text for a missing part, so a string with fewer parts does no harm
    // here.
    const QStringList types = kxw::LoadString(kTypeTexts).split(u'|');
    const QString lineType = types.value(0);
    const QString axisType = types.value(1);
    const KxCoorLine* activeLine = m_pBase->GetActiveLine();
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line) continue;
        const QStringList cells{lineType,
                                line->GetName(0).trimmed(),
                                m_pBase->GetObjTypeCode(line->GetObjType()).trimmed(),
                                m_pBase->GetObjTypeDesc(line->GetObjType()),
                                FormatStation(0.0),
                                FormatStation(line->GetLength()),
                                line->IsFull3D() ? QStringLiteral("x") : QString()};
        // The active line starts ticked even when it is not selected, so the dialog opens with a
        // proposal.
        const bool ticked = line->IsSelected() || line == activeLine;
        m_pList->InsertItem(m_pList->GetItemCount(), cells.join(separator), std::uint64_t(k), ticked ? 1 : 0,
                            m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
    KxAxes* axes = Axes();
    KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
    if (!axes || !link) return;
    const std::int64_t activeAxis = m_pBase->GetActiveAxis();
    for (std::int64_t k = 0; k < axes->GetCount(); ++k) {
        double first = 0.0, last = 0.0;
        // An alignment without a station range gets no row, so here too row numbers and indices
        // can differ.
        if (!link->GetStationRange(*axes, k, &first, &last)) continue;
        const QStringList cells{axisType,
                                axes->GetName(k).trimmed(),
                                QString(),
                                link->GetDescription(*axes, k),
                                FormatStation(first),
                                FormatStation(last),
                                axes->HasGradient(k) ? QStringLiteral("x") : QString()};
        const bool ticked = link->IsSelected(*axes, k) || k == activeAxis;
        // Adding kAxisKey keeps alignments apart from lines in one key space: alignment 2 gets
        // kAxisKey + 2. Line indices have to stay below kAxisKey.
        m_pList->InsertItem(m_pList->GetItemCount(), cells.join(separator), kAxisKey + std::uint64_t(k), ticked ? 1 : 0,
                            link->GetViewState(*axes, k));
    }
}

// ---- Controls -------------------------------------------------------------------------------------------------

void KxSelCorrDialog::EnableHeightEdits()
{
    const bool on = IsDlgButtonChecked(kHeightCheck) == 1;
    for (const int id : {int(kMinHeightEdit), int(kMaxHeightEdit)})
        if (kxw::Wnd* edit = GetDlgItem(id)) edit->EnableWindow(on);
}

void KxSelCorrDialog::ApplyHeightRule()
{
    // The search ends at the first ticked row with a mark in the 3D column; without a list the
    // result stays false.
    bool any3D = false;
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && !any3D; ++row)
        any3D = m_pList->GetCheck(row) == 1 && !m_pList->GetItemText(row, kxselcorrdialog::k3DColumn).isEmpty();
    // Without a ticked 3D row there are no heights to compare with, so the test is switched off in
    // the control and in the member alike.
    if (!any3D) {
        CheckDlgButton(kHeightCheck, 0);
        m_bElev = 0;
    }
    // Ticking a 3D row again enables the box but does not bring back its former tick.
    if (kxw::Wnd* box = GetDlgItem(kHeightCheck)) box->EnableWindow(any3D);
    EnableHeightEdits();
}

void KxSelCorrDialog::OnHeightCheck()
{
    m_bElev = IsDlgButtonChecked(kHeightCheck) == 1 ? 1 : 0;
    EnableHeightEdits();
    if (m_bReady) NotifyChanged(0, nullptr);
}

void KxSelCorrDialog::OnOffsetChange()
{
    // Draw reads the offsets from the fields itself, so the notice alone is enough to update the
    // preview.
    if (m_bReady) NotifyChanged(0, nullptr);
}

void KxSelCorrDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Clicks outside the rows are dropped before the row number is used to fetch a key.
    if (!m_bReady || !m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const std::uint64_t key = m_pList->GetKey(click.row);
    // Keys below kAxisKey are line indices; the others give the alignment index once kAxisKey is
    // taken off.
    if (key < kAxisKey)
        m_pBase->ActivateLine(m_pBase->GetLine(std::int64_t(key)));
    else
        m_pBase->ActivateItem(KxCoorSelection::kActiveAxis, std::int64_t(key - kAxisKey));
    NotifyChanged(0, nullptr);
}

void KxSelCorrDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bReady) return;
    // The changed tick may have added the first 3D row or removed the last one.
    ApplyHeightRule();
    NotifyChanged(0, nullptr);
}

void KxSelCorrDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (m_bReady) NotifyChanged(0, nullptr);
}

int KxSelCorrDialog::RowOfKey(std::uint64_t key) const
{
    // A missing list is answered like a missing key, and PickRow takes any negative row as not
    // found.
    return m_pList ? m_pList->SeekIndexOfKey(key) : -1;
}

int KxSelCorrDialog::PickRow(std::uint64_t key)
{
    const int row = RowOfKey(key);
    if (row < 0) return 0;
    // GetKeyState is negative while the key is held down, so Ctrl toggles the tick and a plain
    // pick leaves it alone.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) == 1 ? 0 : 1);
        ApplyHeightRule();
    }
    // The current row is the one Draw shows in the active colour, hence the notice after it.
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxSelCorrDialog::CatchLine(std::int64_t index)
{
    if (index < 0 || !m_bReady) return 0;
    return PickRow(std::uint64_t(index));
}

int KxSelCorrDialog::CatchAxis(std::int64_t index)
{
    if (index < 0 || !m_bReady) return 0;
    return PickRow(kAxisKey + std::uint64_t(index));
}

int KxSelCorrDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_bReady || flags != 1) return 0;
    const std::int64_t line = m_pBase->GetNearestLine(x, y, tolerance, -1);
    // Lines go before alignments: where both lie within the tolerance the line is picked, and
    // alignments are searched only when no line is near.
    if (line >= 0) return CatchLine(line);
    KxAxes* axes = Axes();
    const std::int64_t axis = axes ? axes->GetNearestItem(x, y, tolerance, -1) : -1;
    return axis >= 0 ? CatchAxis(axis) : 0;
}

// ---- Search ---------------------------------------------------------------------------------------------------

std::unique_ptr<KxCorridorPath> KxSelCorrDialog::PathOfKey(std::uint64_t key) const
{
    // The result is null for a line that no longer exists and for an alignment without axes or
    // link; Draw leaves such rows out.
    if (key < kAxisKey) {
        KxCoorLine* line = m_pBase->GetLine(std::int64_t(key));
        return line ? KxLineCorridorPath::FromLine(*line) : nullptr;
    }
    KxAxes* axes = Axes();
    KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
    return axes && link ? link->MakePath(*axes, std::int64_t(key - kAxisKey)) : nullptr;
}

std::vector<KxSelCorrDialog::TickedRow> KxSelCorrDialog::TickedRows() const
{
    // Each entry owns its path, so the geometry lives exactly as long as the returned vector.
    // Paths are built anew on every call, for each redraw as well.
    std::vector<TickedRow> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetCheck(row) != 1) continue;
        const std::uint64_t key = m_pList->GetKey(row);
        // The stations come from the cells, not from the path, so that limits edited by the user
        // take effect.
        rows.push_back(TickedRow{row, key, PathOfKey(key),
                                 ReadStation(m_pList->GetItemText(row, kxselcorrdialog::kStartColumn)),
                                 ReadStation(m_pList->GetItemText(row, kxselcorrdialog::kEndColumn))});
    }
    return rows;
}

void KxSelCorrDialog::ShowRunning(bool running)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
        bar->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    // While a search runs the OK button serves as the cancel button: its click goes through OnOK
    // to RunSearch, which then asks about aborting.
    SetDlgItemText(IDOK, running ? kxw::LoadString(kCancelText) : QStringLiteral("&Auswahl"));
    if (running)
        StartProcess(0u, 0);
    else
        EndProcess(0);
}

int KxSelCorrDialog::ShowProcess(double percent)
{
    if (!IsProcessRunning()) return 1;
    // Rounded to the nearest step of the 0 to 100 range: 49.6 is shown as 50.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) bar->SetPos(int(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxSelCorrDialog::RunSearch(int select)
{
    // Either button pressed during a search ends up here, so a second search cannot start inside
    // the first.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_pList) return;
    KxCorridorSelection::Options options;
    options.left = GetDoubleOf(kLeftEdit);
    options.right = GetDoubleOf(kRightEdit);
    options.heightTest = IsDlgButtonChecked(kHeightCheck) == 1;
    options.hMin = GetDoubleOf(kMinHeightEdit);
    options.hMax = GetDoubleOf(kMaxHeightEdit);
    m_bElev = options.heightTest ? 1 : 0;
    // The selection below receives bare pointers to these paths. The vector is declared first and
    // so outlives it; it must not be cleared or refilled before Run returns.
    std::vector<TickedRow> rows = TickedRows();
    KxCorridorSelection selection(*m_pBase, Feedback(), kTemplateId);
    selection.SetOptions(options);
    for (TickedRow& row : rows)
        selection.AddRow(KxCorridorSelection::Row{row.path.get(), row.sMin, row.sMax,
                                                  m_pList->GetItemText(row.row, kxselcorrdialog::kTypeColumn),
                                                  m_pList->GetItemText(row.row, kxselcorrdialog::kNameColumn)});
    const KxCorridorSelection::Check check = selection.CheckInput();
    // Bad input keeps the dialog open and puts the focus on the first field of the pair concerned.
    if (check == KxCorridorSelection::kBadOffsets) GotoDlgCtrl(GetDlgItem(kLeftEdit));
    if (check == KxCorridorSelection::kBadHeights) GotoDlgCtrl(GetDlgItem(kMinHeightEdit));
    if (check != KxCorridorSelection::kInputOk) return;
    ShowRunning(true);
    const KxCorridorSelection::Result result = selection.Run(select);
    ShowRunning(false);
    // With no point matched the dialog stays open and the settings keep their stored values, so
    // the user can change the corridor and try again.
    if (result.matched == 0) return;
    // Reads size, column widths and fields from the live window and therefore comes before the
    // base OnOK.
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxSelCorrDialog::OnOK()
{
    RunSearch(1);
}

void KxSelCorrDialog::OnDeselect()
{
    RunSearch(0);
}

void KxSelCorrDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a list the widths loaded at the start are kept and written back unchanged.
    if (m_pList) m_strColWidths = m_pList->GetColumnWidths();
    m_strLeft = GetDlgItemText(kLeftEdit);
    m_strRight = GetDlgItemText(kRightEdit);
    m_strHMin = GetDlgItemText(kMinHeightEdit);
    m_strHMax = GetDlgItemText(kMaxHeightEdit);
    m_bElev = IsDlgButtonChecked(kHeightCheck) == 1 ? 1 : 0;
    SaveINI(1);
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxSelCorrDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double)
{
    if (!dc || !m_bReady || !m_pList) return;
    // Taken from the fields at every redraw, so the preview follows the typing before anything is
    // confirmed.
    const double left = GetDoubleOf(kLeftEdit);
    const double right = GetDoubleOf(kRightEdit);
    // Written as a negated comparison so that equal offsets, a reversed pair and NaN all end here:
    // 10 and -10 draw nothing.
    if (!(left < right)) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Without layers both colours fall back to the one passed in, and the current row no longer
    // stands out.
    const QColor current = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    const QColor others = kxw::ColorFromRef(layers ? layers->GetSelColor() : colour);
    const bool heights = IsDlgButtonChecked(kHeightCheck) == 1;
    // Kept so that the dotted pen does not stay selected for whatever is drawn on this context
    // afterwards.
    const QPen viewPen = dc->GetPen();
    for (const TickedRow& row : TickedRows()) {
        if (!row.path) continue;
        double from = row.sMin, to = row.sMax;
        double first = 0.0, last = 0.0;
        // With the height test on, the edges are cut to the range the path reports: a row from 0
        // to 500 on a path from 20 to 450 is drawn from 20 to 450. Without the test the row's own
        // stations stand.
        if (heights && row.path->HasGradient() && row.path->GetStationRange(&first, &last)) {
            from = std::max(from, first);
            to = std::min(to, last);
        }
        dc->SelectPen(QPen(row.row == m_pList->GetCurSel() ? current : others, 1, Qt::DotLine));
        for (const double offset : {left, right}) {
            // An edge on the axis itself is left out: offsets 0 and 10 give one dotted line for
            // the row, -10 and 10 give two.
            if (std::abs(offset) <= kxselcorrdialog::kLeastEdge) continue;
            const auto curve = row.path->OffsetCurve(offset, from, to, kxselcorrdialog::kArcStep);
            // An empty curve draws nothing. The first point only moves the pen, so the left edge
            // is not joined to the right one or to the next row.
            for (std::size_t k = 0; k < curve.size(); ++k) {
                const QPoint at = GetDrawPoint(curve[k].first, curve[k].second, pixelX, orgX, pixelY, orgY);
                if (k == 0)
                    dc->MoveTo(at);
                else
                    dc->LineTo(at);
            }
        }
    }
    dc->SelectPen(viewPen);
}

// ---- End ------------------------------------------------------------------------------------------------------

void KxSelCorrDialog::PostNcDestroy()
{
    // The list is emptied and released first, and no member is touched after the base call.
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    KxTaskDialog::PostNcDestroy();
}
