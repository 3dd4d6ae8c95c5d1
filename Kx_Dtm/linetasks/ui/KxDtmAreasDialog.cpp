// KxDtmAreasDialog: the areas task - template, the line list with its titles, catching lines, and the OK run that
// checks every ticked line before it forces and lists the areas.

#include "linetasks/ui/KxDtmAreasDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmAreaSeriesList.h"
#include "linetasks/KxDtmLineTouchingPoints.h"
#include "linetasks/ui/KxDtmAreaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QPen>

#include <algorithm>

namespace kxdtmareasdialog
{
constexpr unsigned kLineTitles = 16260;
constexpr unsigned kQuestion = 1080;
constexpr unsigned kInformation = 1055;
constexpr unsigned kNotClosed = 16273;
constexpr const char* kSection = "DtmAreasDialog";
/// The height tolerance (m) of the areas' conversion: the lines keep their own heights, only the plan counts.
constexpr double kHeightTolerance = 1000.0;
/// Answers "&Ja" and "&Einverstanden".
constexpr std::int64_t kYes = 1;
} // namespace kxdtmareasdialog

KXW_REGISTER_RESOURCES(KxDtmAreasDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmAreasDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The parts are the columns in the order in which FillLineList joins its texts: name, title,
    // code, number of vertices.
    r.AddString(module, int(kxdtmareasdialog::kLineTitles),
                QStringLiteral("Name der Linie     |Titel       |Code  |Punkte"));
    r.AddString(module, int(D::kNothingChecked),
                QString::fromUtf8("Es wurde keine Linie ausgewählt.\n\nDie gewünschten Linien sind mit einem Häkchen "
                                  "zu versehen."));
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("DGM-Flächen berechnen"));
    d.font(u"Microsoft Sans Serif", 8).size(250, 180);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kLinePlace, kxw::Kind::ListView).at(4, 4, 242, 70);
    d.label(D::kTitleLabel, u"&Titel").at(4, 80, 30, 10);
    d.edit(D::kTitleEdit, QString(), TabStop).at(36, 78, 210, 12);
    d.check(D::kInsertCheck,
            u"&Linien automatisch umleiten, wenn ein DGM - Punkt die Linie tangiert mit Abstand kleiner (m)", TabStop)
        .at(4, 94, 196, 20);
    d.edit(D::kToleranceEdit, QString(), TabStop).at(204, 98, 42, 12);
    d.check(D::kVisibleTriangles, u"&Nur sichtbare Dreiecke verwenden", TabStop).at(4, 118, 160, 10);
    d.button(D::kDatumButton, u"&Korrektion...", TabStop).at(4, 134, 60, 14);
    d.dropList(D::kLevelList, TabStop).at(68, 135, 110, 60);
    d.group(D::kProtocolGroup, u"&Protokoll").at(4, 152, 150, 24);
    // Group starts the radio group here, and the Group on OK ends it. DDX_Radio counts from this
    // button, which gives m_nProtocol 0 for short and 1 for detailed.
    d.radio(D::kShortProtocol, u"&Kurz", Group).at(12, 162, 50, 10);
    d.radio(D::kDetailedProtocol, QString::fromUtf8("&Ausführlich")).at(70, 162, 70, 10);
    d.end();
    d.defButton(IDOK, u"OK", Group).at(192, 160, 54, 14);
    r.AddDialog(module, d);
}

// The two list messages are not tied to a control id, so their handlers compare the sender's
// window handle with the line list.
KXW_MAP(KxDtmAreasDialog, KxDtmLineDialog)
    .onCommand(KxDtmAreasDialog::kDatumButton, &KxDtmAreasDialog::OnDatum)
    .onControl(kxm::EN_CHANGE, KxDtmAreasDialog::kTitleEdit, &KxDtmAreasDialog::OnTitleChanged)
    .onControl(kxm::BN_CLICKED, KxDtmAreasDialog::kShortProtocol, &KxDtmAreasDialog::OnProtocol)
    .onControl(kxm::BN_CLICKED, KxDtmAreasDialog::kDetailedProtocol, &KxDtmAreasDialog::OnProtocol)
    .on(kxm::ListClick, &KxDtmAreasDialog::OnListClick)
    .on(kxm::ListCheck, &KxDtmAreasDialog::OnListCheck);

KxDtmAreasDialog::KxDtmAreasDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxDtmLineDialog(kTemplateId, parent, base, dtm, kPlainLine)
{
    SetHelpID(kTemplateId);
    m_nWanted = kWantLine;
    Create(kTemplateId, parent);
}

KxDtmAreasDialog::~KxDtmAreasDialog()
{
    if (m_pLineList) m_pLineList->DeleteAllItems();
}

bool KxDtmAreasDialog::OnInitDialog()
{
    // The size at the start goes into the fields first, as the value they hold before WIDTH and
    // HEIGHT are bound to them.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("LEVEL"), &m_nLevel);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    // The factor scales the column titles in CreateLineList, so it has to be loaded before that
    // call. SaveListSettings reads it back from the list.
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QString::fromLatin1(kxdtmareasdialog::kSection));
    AddBands();
    KxDtmLineDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // FillLineList does nothing without the list, so the list is created first. Filling also
    // selects a starting row and shows its title.
    CreateLineList();
    FillLineList();
    CheckDlgButton(kInsertCheck, m_bInsert);
    SetDlgItemText(kToleranceEdit, m_strTolerance);
    CheckDlgButton(kVisibleTriangles, m_bVisibleTriangles);
    CheckDlgButton(kShortProtocol, m_nProtocol == 0);
    CheckDlgButton(kDetailedProtocol, m_nProtocol == 1);
    SubclassDlgItem(kLevelList, &m_LevelBox);
    KxDtmAreaDialog::FillLevelCombo(m_LevelBox, Project(), m_nLevel);
    InitDraw(0);
    return true;
}

void KxDtmAreasDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDtmLineDialog::DoDataExchange(dx);
    if (GetDlgItem(kTitleEdit)) kxw::DDX_Text(dx, kTitleEdit, m_strRowTitle);
    if (GetDlgItem(kVisibleTriangles)) kxw::DDX_Check(dx, kVisibleTriangles, m_bVisibleTriangles);
    // Only the first button of the group is named; the exchange finds the second one through the
    // group and stores its position, 0 or 1.
    if (GetDlgItem(kShortProtocol)) kxw::DDX_Radio(dx, kShortProtocol, m_nProtocol);
}

void KxDtmAreasDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kLinePlace, 2);
    const int title = AddResizingBand(0);
    AddResizingCtrl(title, kTitleLabel, 0);
    AddResizingCtrl(title, kTitleEdit, 2);
    const int insert = AddResizingBand(0);
    AddResizingCtrl(insert, kInsertCheck, 2);
    AddResizingCtrl(insert, kToleranceEdit, 0);
    const int visible = AddResizingBand(0);
    AddResizingCtrl(visible, kVisibleTriangles, 2);
    const int datum = AddResizingBand(0);
    AddResizingCtrl(datum, kDatumButton, 0);
    AddResizingCtrl(datum, kLevelList, 2);
    const int protocol = AddResizingBand(0);
    for (const int id : {kProtocolGroup, kShortProtocol, kDetailedProtocol})
        AddResizingCtrl(protocol, unsigned(id), 0);
    AddResizingCtrl(protocol, IDOK, 0);
}

void KxDtmAreasDialog::CreateLineList()
{
    auto list = std::make_unique<KxListCtrl>();
    // On failure m_pLineList stays null, and the other methods test for that before they use the
    // list.
    if (!list->Create(kLinePlace, this, nullptr)) return;
    m_pLineList = std::move(list);
    m_pLineList->SetTitle(Text(kxdtmareasdialog::kLineTitles), m_dFactor);
    m_pLineList->SetSortModus(kNameColumn, 2, 1);
    m_pLineList->SetSortModus(kTitleColumn, 2, 1);
    m_pLineList->SetSortModus(kCodeColumn, 3, 1);
    m_pLineList->SetDisplayStyle(1);
    m_pLineList->SetListMode(1, 0);
    m_pLineList->AllowSelMenu(1, nullptr);
}

// Offers only lines that can bound an area on the existing model: more than two vertices, and no
// vertex that would need a new model point. The height tolerance of 1000 m keeps differences in
// height from excluding a line.
void KxDtmAreasDialog::FillLineList()
{
    KxProject* project = Project();
    if (!m_pLineList || !project || !m_pModel) return;
    const QChar separator(m_pLineList->GetSeparator());
    const std::int64_t lines = project->GetLineCount(0);
    for (std::int64_t line = 0; line < lines; ++line) {
        const std::vector<std::int64_t> vertices = VerticesOfLine(line);
        // A line with two vertices is dropped by the first test, so the costlier model lookup is
        // not made for it.
        if (vertices.size() <= 2 || NeedsNewModelPoints(vertices, kxdtmareasdialog::kHeightTolerance)) continue;
        const QString text = QStringList{project->GetLineName(line).trimmed(), QString(), project->GetLineCode(line),
                                         QString::number(vertices.size())}
                                 .join(separator);
        // The key is the project's line index. Sorting moves rows, so LineOf and RowOfLine
        // translate through the key and a row number must not be kept as a line number.
        m_pLineList->InsertItem(m_pLineList->GetItemCount(), text, std::uint64_t(line), 0);
    }
    const int active = RowOfLine(project->GetActiveLineIndex());
    // The active line is preselected if it is listed. Otherwise a row is chosen only when the
    // project has exactly one line and it qualified: five lines with one listed and none active
    // give -1.
    const int row = active >= 0 ? active : (lines == 1 && m_pLineList->GetItemCount() == 1 ? 0 : -1);
    if (row >= 0) {
        // The check is set before ShowListLine starts the drawing, because Draw shows an unticked
        // current line dotted.
        m_pLineList->SetCheck(row, 1);
        m_pLineList->SetCurSel(row);
        ShowListLine(row);
    }
    // With row -1 this empties the title field and makes it read-only.
    ShowRowTitle(row, row >= 0);
}

// Returns the vertices in line order with repeats kept, so a closed line has its first point again
// at the end. An index out of range gives an empty result.
std::vector<std::int64_t> KxDtmAreasDialog::VerticesOfLine(std::int64_t line) const
{
    std::vector<std::int64_t> vertices;
    KxProject* project = Project();
    if (!project || line < 0 || line >= project->GetLineCount(0)) return vertices;
    const std::int64_t count = project->GetLineVertexCount(line);
    vertices.reserve(std::size_t(count));
    for (std::int64_t n = 0; n < count; ++n)
        vertices.push_back(project->GetLineVertex(line, n));
    return vertices;
}

// Gives -1 for a row outside the list or without a list, which the callers take as no line.
std::int64_t KxDtmAreasDialog::LineOf(int row) const
{
    return row < 0 || !m_pLineList || row >= m_pLineList->GetItemCount() ? -1 : std::int64_t(m_pLineList->GetKey(row));
}

int KxDtmAreasDialog::RowOfLine(std::int64_t line) const
{
    // The negative test comes before the cast: -1 as an unsigned 64-bit key would become
    // 18446744073709551615.
    return line < 0 || !m_pLineList ? -1 : m_pLineList->SeekIndexOfKey(std::uint64_t(line));
}

// Makes the row's line the active one of the project, marks its first vertex as the hot place and
// redraws. It does not change the list's selection; callers do that themselves.
void KxDtmAreasDialog::ShowListLine(int row)
{
    KxProject* project = Project();
    const std::int64_t line = LineOf(row);
    if (!project || line < 0) return;
    project->ActivateLineAt(line);
    const std::vector<std::int64_t> vertices = VerticesOfLine(line);
    if (!vertices.empty()) {
        const KxPoint3D first = project->GetPoint3D(vertices.front());
        SetHotPlace(first.x, first.y, 1);
    }
    InitDraw(0);
}

void KxDtmAreasDialog::ShowRowTitle(int row, bool editable)
{
    m_strRowTitle = row >= 0 && m_pLineList ? m_pLineList->GetItemText(row, kTitleColumn) : QString();
    // The dialog's own write into the edit is no typing of the user.
    const int initialised = KxDialog::m_nInitialised;
    // SetDlgItemText raises EN_CHANGE, and OnTitleChanged ignores it while this is 0. The old
    // value is put back instead of 1, because FillLineList also gets here during OnInitDialog.
    KxDialog::m_nInitialised = 0;
    SetDlgItemText(kTitleEdit, m_strRowTitle);
    KxDialog::m_nInitialised = initialised;
    // Callers pass the row's check state, so a title can be typed only for a ticked line.
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kTitleEdit))) edit->SetReadOnly(!editable);
}

// Writes each typed change straight into the current row. The list is therefore the one store of
// the titles, and CollectAreas reads them from there.
void KxDtmAreasDialog::OnTitleChanged()
{
    if (!KxDialog::m_nInitialised || !m_pLineList) return;
    UpdateData(true);
    const int row = m_pLineList->GetCurSel();
    if (row >= 0) m_pLineList->SetItemText(row, kTitleColumn, m_strRowTitle);
}

void KxDtmAreasDialog::OnProtocol()
{
    // Brings the choice into m_nProtocol at once, so OnOK finds the current value there.
    if (KxDialog::m_nInitialised) UpdateData(true);
}

void KxDtmAreasDialog::OnDatum()
{
    KxDtmAreaDialog::QueryLevelDatum(GetDlgItem(kDatumButton), m_LevelBox, Project(), Feedback());
}

void KxDtmAreasDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pLineList || lParam != m_pLineList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    // Other kinds of click only show the row's title and leave the project's active line as it is.
    if (click.kind == kxw::ListClick::Left || click.kind == kxw::ListClick::DoubleClick) ShowListLine(click.row);
    ShowRowTitle(click.row, m_pLineList->GetCheck(click.row) != 0);
}

void KxDtmAreasDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pLineList || lParam != m_pLineList->GetSafeHwnd().toLParam() || wParam < 0) return;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // Only a message for a single row is followed; the range end and rows past the list are passed
    // over. Otherwise the title and the drawing would jump to a row that was not ticked by itself.
    if (check.rangeEnd || check.row >= m_pLineList->GetItemCount()) return;
    m_pLineList->SetCurSel(check.row);
    ShowRowTitle(check.row, check.state != 0);
    ShowListLine(check.row);
}

// Also reached from CatchCoords with the nearest line. A line that is not in the list changes
// nothing there, but the catch still counts as handled and returns 1.
int KxDtmAreasDialog::CatchLine(std::int64_t index)
{
    if (index < 0) return 0;
    const int row = RowOfLine(index);
    if (row >= 0) {
        // GetKeyState is negative while the key is held down. Ctrl toggles the tick, a plain catch
        // only selects the row.
        if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
            m_pLineList->SetCheck(row, m_pLineList->GetCheck(row) ? 0 : 1);
        m_pLineList->SetCurSel(row);
        ShowRowTitle(row, m_pLineList->GetCheck(row) != 0);
    }
    InitDraw(0);
    return 1;
}

// Accepts only flags equal to 1 and returns 0 for everything else, as it does when no line lies
// within the tolerance.
int KxDtmAreasDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = Project();
    if (flags != 1 || !project) return 0;
    // Takes away the mark that ShowListLine set on the first vertex of the previous line.
    SetHotPlace(0.0, 0.0, 0);
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    return line < 0 ? 0 : CatchLine(line);
}

// Draws the ticked lines in the selection colour and the current row last, in the active colour,
// so that it lies on top where lines share legs. Unticked rows other than the current one are not
// drawn.
void KxDtmAreasDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    KxProject* project = Project();
    if (!dc || !project || !m_pLineList) return;
    // The caller's colour serves for both roles when there are no layers to ask.
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    const int current = m_pLineList->GetCurSel();
    dc->SelectPen(QPen(kxw::ColorFromRef(selection), 1));
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row)
        if (row != current && m_pLineList->GetCheck(row))
            project->DrawLine(dc, LineOf(row), pixelX, orgX, pixelY, orgY);
    if (current >= 0) {
        QPen pen(kxw::ColorFromRef(active), 1);
        if (!m_pLineList->GetCheck(current)) pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        project->DrawLine(dc, LineOf(current), pixelX, orgX, pixelY, orgY);
    }
    // The device context belongs to the caller, so its pen is put back.
    dc->SelectPen(previous);
}

// ---- OK -------------------------------------------------------------------------------------------------------

void KxDtmAreasDialog::OnOK()
{
    // The run makes three passes over the ticked lines: check them, ask about the mesh, then force
    // and list. Only the third triangulates, so a refusal in the first two comes before any leg is
    // forced. A false result keeps the task open with its list.
    KxDtmLineDialog::OnOK();
    if (IsProcessRunning() || !m_pModel || !m_pLineList) return;
    m_nLevel = KxDtmAreaDialog::SelectedLevel(m_LevelBox);
    std::vector<Area> areas;
    if (!CollectAreas(areas) || !AgreeToMeshChange(areas) || !ListAreas(areas)) return;
    SaveListSettings();
    EndTask();
    KxPolyDialog::OnOK();
}

// m_DtmLine is one buffer shared by all areas, so every pass rebuilds it from the project vertices
// kept in the Area. False means the line cannot be converted or has at most two points, and the
// caller skips it.
bool KxDtmAreasDialog::AreaPointList(Area& area)
{
    m_strLineName = area.name;
    if (!GetDtmLine(area.line, 1, kxdtmareasdialog::kHeightTolerance) || m_DtmLine.size() <= 2) return false;
    // Closes without asking, since CollectAreas has already obtained the consent.
    if (m_DtmLine.front() != m_DtmLine.back()) m_DtmLine.push_back(m_DtmLine.front());
    return true;
}

// Gathers the ticked rows in list order. An open line that the user will not close, or a line that
// fails the sequence check, ends the whole run instead of being left out.
bool KxDtmAreasDialog::CollectAreas(std::vector<Area>& areas)
{
    using namespace kxdtmareasdialog;
    bool askedClosure = false;
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row) {
        if (!m_pLineList->GetCheck(row)) continue;
        Area area;
        area.line = VerticesOfLine(LineOf(row));
        area.name = m_pLineList->GetItemText(row, kNameColumn).trimmed();
        area.title = m_pLineList->GetItemText(row, kTitleColumn).trimmed();
        // The base class keeps the name of the line at work, so it is set before the conversion
        // and the checks.
        m_strLineName = area.name;
        if (!GetDtmLine(area.line, 1, kHeightTolerance) || m_DtmLine.size() <= 2) continue;
        if (m_DtmLine.front() != m_DtmLine.back()) {
            // The question appears once per run: the first open line asks, and after a yes
            // askedClosure short-circuits it for the rest.
            if (!askedClosure && Ask(kQuestion, Text(kNotClosed)) != kYes) return false;
            askedClosure = true;
            // Repeats the first point at the end: 7, 12, 9 becomes 7, 12, 9, 7.
            m_DtmLine.push_back(m_DtmLine.front());
        }
        // A line that crosses itself encloses no area: the run stops before anything is forced or listed.
        if (!CheckPointSequence()) {
            // Selects and shows the failing line so the user sees which one stopped the run. Its
            // title stays editable because the row is ticked.
            m_pLineList->SetCurSel(row);
            ShowRowTitle(row, true);
            ShowListLine(row);
            return false;
        }
        areas.push_back(std::move(area));
    }
    if (!areas.empty()) return true;
    Ask(kInformation, Text(kNothingChecked));
    return false;
}

// Stops at the first area that brings a new edge, so one answer covers the whole run. If all edges
// already exist, it returns true without a question.
bool KxDtmAreasDialog::AgreeToMeshChange(std::vector<Area>& areas)
{
    for (Area& area : areas) {
        if (!AreaPointList(area)) continue;
        // Uses the same rerouting as ListAreas, so the question is about the legs that will really
        // be forced.
        if (m_dInsertTolerance >= 0.0) KxDtmLineTouchingPoints::Insert(*m_pModel, m_DtmLine, m_dInsertTolerance);
        if (HasNewModelEdges())
            return Ask(kxdtmareasdialog::kInformation, Text(KxDtmAreaDialog::kChangeMesh)) == kxdtmareasdialog::kYes;
    }
    return true;
}

bool KxDtmAreasDialog::ListAreas(std::vector<Area>& areas)
{
    KxProject* project = Project();
    if (!project) return false;
    // Without a reference system the level drops to 0, so the list and the calculation agree that
    // nothing is reduced.
    KxDatum* datum = m_nLevel != 0 ? project->GetDatum() : nullptr;
    const int level = datum ? m_nLevel : 0;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    KxDtmAreaSeriesList list(reports, m_nProtocol == 1, level, datum ? datum->GetInfo(3) : QString());
    // This return must stay ahead of LockEdit and StartUndoGroup, so that a failed start leaves no
    // undo group open.
    if (!list.Begin()) return false;
    project->LockEdit(0);
    // One group spans all areas, so the run is undone as a whole. Inside the loop a failing area
    // uses continue, never return, so CloseUndoGroup is always reached.
    project->StartUndoGroup(std::int64_t(areas.size()), 0);
    for (Area& area : areas) {
        if (!AreaPointList(area)) continue;
        if (m_dInsertTolerance >= 0.0) {
            KxDtmLineTouchingPoints::Insert(*m_pModel, m_DtmLine, m_dInsertTolerance);
            if (std::int64_t(m_DtmLine.size()) > m_nDtmCapacity) m_DtmLine.resize(std::size_t(m_nDtmCapacity));
        }
        // Counted after the rerouting, because inserted points make the ring longer.
        const auto count = std::int64_t(m_DtmLine.size());
        // An area whose legs cannot be forced gets no row and does not enter the sums. The model
        // counts as changed only after a success.
        if (!m_dtm.TriangulatePolyline(m_DtmLine.data(), count, Feedback(), 0.0, 100.0, 1)) continue;
        m_bModelChanged = 1;
        // Both arrays start at zero for each area, so an area that is not reduced hands zeros to
        // the list and not the values of the one before.
        double plane[4] = {0, 0, 0, 0};
        double reduced[4] = {0, 0, 0, 0};
        // The list mode is 2 for the detailed protocol and 0 for the short one, where the area's
        // row comes from list.Add alone.
        m_dtm.CalculateArea(m_DtmLine.data(), count, m_bVisibleTriangles, area.title, plane, m_nProtocol == 1 ? 2 : 0,
                            reports, Feedback());
        if (datum && list.Reduces(plane))
            m_dtm.CalculateAreaReduc(m_DtmLine.data(), count, m_bVisibleTriangles, reduced, *datum, level, Feedback());
        list.Add(area.name + u' ' + area.title, plane, reduced);
    }
    list.End();
    project->CloseUndoGroup();
    // The totals are copied out because the list object ends with this method.
    m_nAreas = list.Count();
    std::copy(list.PlaneSums(), list.PlaneSums() + 4, m_PlaneSums);
    std::copy(list.ReducedSums(), list.ReducedSums() + 4, m_ReducedSums);
    reports->ShowListReport();
    return true;
}

// ---- Settings and Cancel ---------------------------------------------------------------------------------------

void KxDtmAreasDialog::SaveListSettings()
{
    // Read again here because Cancel comes this way without passing through OnOK.
    m_nLevel = KxDtmAreaDialog::SelectedLevel(m_LevelBox);
    if (m_pLineList) m_dFactor = m_pLineList->GetFactor();
    SaveWindowSettings();
}

// While a process runs, Cancel only asks about aborting it and the dialog stays. Otherwise the
// settings are stored just as after OK, and before the base class handles the cancel.
void KxDtmAreasDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    SaveListSettings();
    KxDtmLineDialog::OnCancel();
}
