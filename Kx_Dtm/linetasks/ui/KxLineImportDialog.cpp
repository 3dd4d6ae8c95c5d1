// KxLineImportDialog: the list of the project's polylines, the checks before the import and the import run.

#include "linetasks/ui/KxLineImportDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmLineSelfCrossings.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"

#include <QPen>

#include <algorithm>

namespace kxlineimportdialog
{
const QString kModule = QStringLiteral("LineDlg");
const QString kSection = QStringLiteral("ImportLineDialog");
constexpr unsigned kCaption = 16300;
constexpr unsigned kTitles = 16262;
// The sections stand in the order of the kind values, because the kind serves as section number
// and as index in the drop list.
constexpr unsigned kKinds = 16298;
constexpr unsigned kNoneChecked = 16299;
constexpr unsigned kWithoutHeights = 16301;
constexpr unsigned kWithArcs = 16302;
constexpr unsigned kCheckCrossings = 16303;
constexpr unsigned kHoleNotClosed = 16307;
constexpr unsigned kHoleCrossesItself = 16308;
constexpr unsigned kLineCrossesItself = 16309;
constexpr unsigned kCannotBuild = 16310;
constexpr unsigned kCannotHide = 16311;
constexpr unsigned kErrors = 16312;
constexpr unsigned kQuestionPicture = 1055;
constexpr unsigned kContinuePicture = 1085;
constexpr unsigned kWarningPicture = 1090;
/// Answers: "&Weiter" of 16301 and 16302, "Ja" of 16303.
constexpr std::int64_t kContinue = 1;
constexpr std::int64_t kYes = 1;
/// Check boxes.
constexpr int kListMode = 1;
/// The sort kinds of the columns: name, code, points, 3D, arcs.
constexpr int kSortKinds[] = {2, 2, 3, 2, 3};
/// Minimum size of the window (dialog units).
constexpr int kMinWidth = 210;
constexpr int kMinHeight = 140;
/// Radius (pixels) and pen width of a crossing's circle.
constexpr int kCrossingRadius = 5;
constexpr int kCrossingPen = 2;
/// The height tolerance (m) of the conversion: vertices keep their heights.
constexpr double kHeightTolerance = 1000.0;
/// The share of a line's progress span that the border check takes.
constexpr double kCheckShare = 0.75;
/// The kind numbers of SetPolylineInfo and CheckBorderLine.
constexpr int kBorderInfo = 0;
constexpr int kHoleInfo = 1;
constexpr int kRidgeInfo = 2;
// These numbers are not interchangeable with the ones above: a hole is 1 for SetPolylineInfo but 2
// for CheckBorderLine.
constexpr int kBorderCheck = 1;
constexpr int kHoleCheck = 2;
/// Where CheckBorderLine places a border ring: in the hidden part.
constexpr int kInHidden = 1;

/// The step's trace line; the text is made only while the trace is on, since the run passes here seven times a line.
void Trace(const char* step)
{
    if (kxw::IsTraceOn()) kxw::Trace(QStringLiteral("KxLineImport::OnOK() - ") + QString::fromLatin1(step));
}
} // namespace kxlineimportdialog

KXW_REGISTER_RESOURCES(KxLineImportDialog)
{
    using namespace kxw::tpl;
    using D = KxLineImportDialog;
    using namespace kxlineimportdialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    add(kCaption, "Polylinien in DGM einbauen");
    add(kTitles, "Name der Linie             |Code  |Punkte|3D|Bg");
    add(kKinds, "Außengrenze(n)|Aussparung(en)|Bruchkante(n)|Sonstige DGM-Linien");
    add(kNoneChecked, "Es wurde keine Linie ausgewählt.\n\nDie gewünschten Linien sind mit einem Häkchen zu versehen.");
    add(kWithoutHeights, "%d ausgewählte Linien enthalten Punkte ohne Höhe.\n\nDiese Punkte werden beim Einbau "
                         "automatisch ins DGM angehoben.|&Weiter|&Zurück");
    add(kWithArcs, "%d ausgewählte Linien enthalten Bögen. Im DGM werden nur die Bogensehnen verwendet.\n\nWenn Sie "
                   "die Bögen genähert im DGM abbilden möchten, können Sie über 'Bearbeiten / Linien / Bögen "
                   "annähern...' die Bögen vorab durch Linien annähern lassen.|&Weiter|&Zurück");
    add(kCheckCrossings, "Sollen die Linien auf gegenseitige Schnitte untersucht werden?\n(Die Untersuchung kann etwas "
                         "Zeit in Anspruch nehmen.)\n\nHinweis: Wenn Sie Linien importieren, die sich schneiden, kann "
                         "die Dreiecksvermaschung in diesen Bereichen fehlerhaft sein.|Ja|Nein");
    add(kHoleNotClosed, "Die Linie %s ist nicht geschlossen und wird daher nicht als Aussparungsfläche importiert.");
    add(kHoleCrossesItself,
        "Die Linie %s schneidet sich selbst und wird daher nicht als Aussparungsfläche importiert.");
    add(kLineCrossesItself, "Die Linie %s schneidet sich selbst und wird daher nicht in das DGM importiert.");
    add(kCannotBuild, "Die Linie %s kann nicht in das DGM eingebaut werden.");
    add(kCannotHide, "Die Dreiecke innerhalb der Linie %s können nicht unsichtbar gemacht werden.");
    add(kErrors, "Beim Import der Linien sind %Id Fehler aufgetreten.\n\nBitte beachten Sie die Einträge in der "
                 "ERR-Datei!");
    kxw::Dlg d(D::kTemplateId, u"Polylinien in DGM einbauen");
    d.font(u"Microsoft Sans Serif", 8).size(kMinWidth, 170);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kListPlace, kxw::Kind::ListView).at(7, 7, 196, 98);
    d.label(D::kKindLabel, u"&Einbauen als").at(7, 112, 50, 10);
    d.dropList(D::kKindList, TabStop).at(60, 110, 143, 60);
    d.check(D::kInsertCheck,
            u"&Linie automatisch umleiten, wenn ein DGM-Punkt die Linie tangiert mit Abstand kleiner (m)",
            TabStop | kxw::Opt{kxw::ws::BsMultiLine, 0})
        .at(7, 126, 150, 20);
    d.edit(D::kToleranceEdit, QString(), TabStop).at(163, 130, 40, 12);
    d.progress(D::kProgress).at(7, 152, 120, 12);
    d.defButton(IDOK, u"OK", Group).at(153, 150, 50, 14);
    // Shares its place with OK, so at most one of the two should be visible; OnInitDialog hides
    // this one.
    d.button(IDCANCEL, u"Abbrechen").at(153, 150, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxLineImportDialog, KxDtmLineDialog)
    .on(kxm::ListClick, &KxLineImportDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineImportDialog::OnListCheck);

// A kind outside the range is pulled to the nearest end, so m_nKind can be used as a list index
// without further checks. Kind and wanted input are set before Create, which makes the window that
// uses them.
KxLineImportDialog::KxLineImportDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int kind)
    : KxDtmLineDialog(kTemplateId, parent, base, dtm, kPlainLine),
      m_nKind(std::clamp(kind, int(kBorders), int(kOtherLines)))
{
    SetHelpID(kTemplateId);
    m_nWanted = kWantLine;
    Create(kTemplateId, parent);
}

KxLineImportDialog::~KxLineImportDialog() = default;

// ---- Opening and the line list ------------------------------------------------------------------------------

bool KxLineImportDialog::OnInitDialog()
{
    using namespace kxlineimportdialog;
    // Size and factor get their fallback before the settings are read, and the size is raised to
    // the minimum afterwards, so a stored size cannot make the window too small for its controls.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kSection);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListPlace, 2);
    const int kinds = AddResizingBand(0);
    AddResizingCtrl(kinds, kKindLabel, 0);
    AddResizingCtrl(kinds, kKindList, 2);
    const int insert = AddResizingBand(0);
    AddResizingCtrl(insert, kInsertCheck, 2);
    AddResizingCtrl(insert, kToleranceEdit, 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kProgress, 2);
    AddResizingCtrl(bottom, IDOK, 0);
    AddResizingCtrl(bottom, IDCANCEL, 0);
    KxDtmLineDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    SetWindowText(Text(kCaption));
    CreateLineList();
    FillLineList();
    // The entries are added in kind order, so the selected index is the kind itself; section 1,
    // for example, is "Aussparung(en)". OnOK relies on this when it reads the selection back.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kKindList)) {
        const QString texts = Text(kKinds);
        for (int k = kBorders; k <= kOtherLines; ++k)
            box->AddString(texts.section(u'|', k, k));
        box->SetCurSel(m_nKind);
    }
    if (auto* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    CheckDlgButton(kInsertCheck, m_bInsert);
    SetDlgItemText(kToleranceEdit, m_strTolerance);
    InitDraw(0);
    return true;
}

// m_pLineList is set after Create has succeeded, so the other methods test the pointer alone to
// know whether there is a list.
void KxLineImportDialog::CreateLineList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kListPlace, this, nullptr)) return;
    m_pLineList = std::move(list);
    m_pLineList->SetTitle(Text(kxlineimportdialog::kTitles), m_dFactor);
    // The index into kSortKinds stops at 4, its last entry, so a further title column would take
    // that kind instead of reading past the array.
    for (int column = 0; column < m_pLineList->GetColumnCount(); ++column)
        m_pLineList->SetSortModus(column, kxlineimportdialog::kSortKinds[std::min(column, 4)], 1);
    m_pLineList->SetListMode(kxlineimportdialog::kListMode, 0);
    m_pLineList->AllowSelMenu(1, nullptr);
}

// Each row's key is the project's line number, which stays valid for lookups when the list is
// sorted. The active line is ticked from the start, and so is a line that is the only one in the
// project.
void KxLineImportDialog::FillLineList()
{
    KxProject* project = Project();
    if (!m_pLineList || !project) return;
    const QChar separator(m_pLineList->GetSeparator());
    const std::int64_t count = project->GetLineCount(0);
    const std::int64_t active = project->GetActiveLineIndex();
    for (std::int64_t line = 0; line < count; ++line) {
        const QStringList columns{project->GetLineName(line), project->GetLineCode(line),
                                  QString::number(project->GetLineVertexCount(line)),
                                  project->IsLineFull3D(line) ? QStringLiteral("x") : QString(),
                                  QString::number(project->GetLineArcCount(line))};
        const int row = m_pLineList->GetItemCount();
        m_pLineList->InsertItem(row, columns.join(separator), std::uint64_t(line), 0);
        if (line == active || count == 1) m_pLineList->SetCheck(row, 1);
    }
    // Without an active line, or when it has no row (-1), the first row becomes current.
    const int current = active >= 0 ? RowOfLine(active) : 0;
    if (m_pLineList->GetItemCount() > 0) m_pLineList->SetCurSel(std::max(current, 0));
}

int KxLineImportDialog::RowOfLine(std::int64_t line) const
{
    return m_pLineList && line >= 0 ? m_pLineList->SeekIndexOfKey(std::uint64_t(line)) : -1;
}

// The lines come in the present row order, so sorting the list also changes the order in which
// they are imported.
std::vector<std::int64_t> KxLineImportDialog::CheckedLines() const
{
    std::vector<std::int64_t> lines;
    KxProject* project = Project();
    if (!m_pLineList || !project) return lines;
    const std::int64_t count = project->GetLineCount(0);
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row) {
        const auto line = std::int64_t(m_pLineList->GetKey(row));
        // A row can outlive its line while the window is open; numbers at or above the present
        // line count are left out so that no later call gets them.
        if (m_pLineList->GetCheck(row) && line < count) lines.push_back(line);
    }
    return lines;
}

// ---- Catching and drawing -------------------------------------------------------------------------------------

void KxLineImportDialog::TakeLine(std::int64_t line)
{
    // The row test also covers a missing list, for which RowOfLine returns -1. CTRL switches the
    // check mark, a plain catch just makes the row current.
    const int row = RowOfLine(line);
    if (row < 0) return;
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pLineList->SetCheck(row, m_pLineList->GetCheck(row) ? 0 : 1);
    m_pLineList->SetCurSel(row);
}

int KxLineImportDialog::CatchLine(std::int64_t index)
{
    if (index < 0) return 0;
    InitDraw(0);
    TakeLine(index);
    return 1;
}

// Reacts to presses alone (flags 1). The line found is also made the project's active line, which
// CatchLine leaves out.
int KxLineImportDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = Project();
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    if (line < 0) return 0;
    project->ActivateLineAt(line);
    InitDraw(0);
    TakeLine(line);
    return 1;
}

int KxLineImportDialog::ShowCursor(double, double, double)
{
    return 0;
}

void KxLineImportDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxProject* project = Project();
    if (!m_pLineList || !project || lParam != m_pLineList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || (click.kind != 0 && click.kind != 2)) return;
    const auto line = std::int64_t(m_pLineList->GetKey(click.row));
    project->ActivateLineAt(line);
    // The first vertex becomes the hot point; a line without vertices leaves the previous one in
    // place.
    if (project->GetLineVertexCount(line) > 0) m_nHotPoint = project->GetLineVertex(line, 0);
    InitDraw(0);
}

void KxLineImportDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_pLineList && lParam == m_pLineList->GetSafeHwnd().toLParam()) InitDraw(0);
}

void KxLineImportDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double)
{
    KxProject* project = Project();
    if (!dc || !m_pLineList || !project) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen checkedPen(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen current(kxw::ColorFromRef(colour), 1);
    QPen unchecked = current;
    unchecked.setStyle(Qt::DotLine);
    const QPen previous = dc->GetPen();
    const int currentRow = m_pLineList->GetCurSel();
    for (int row = 0; row < m_pLineList->GetItemCount(); ++row) {
        const bool checked = m_pLineList->GetCheck(row) != 0;
        if (!checked && row != currentRow) continue;
        // Dotted stands for the current row without a tick, solid in the caller's colour for the
        // current row with one, and the selection colour for the other ticked rows.
        dc->SelectPen(row != currentRow ? checkedPen : checked ? current : unchecked);
        project->DrawLine(dc, std::int64_t(m_pLineList->GetKey(row)), pixelX, orgX, pixelY, orgY);
    }
    if (m_bShowCrossings) {
        dc->SelectPen(QPen(kxw::ColorFromRef(colour), kxlineimportdialog::kCrossingPen));
        const int r = kxlineimportdialog::kCrossingRadius;
        // The rectangle is built around the centre: a crossing at pixel (100, 50) gives one from
        // (95, 45), 10 wide and 10 high.
        for (std::int64_t k = 0; k < m_CrossingX.GetSize(); ++k) {
            const QPoint centre = GetDrawPoint(m_CrossingX[k], m_CrossingY[k], pixelX, orgX, pixelY, orgY);
            dc->Ellipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
        }
    }
    // The caller gets its device context back with the pen it came with.
    dc->SelectPen(previous);
}

// ---- Settings, Cancel -----------------------------------------------------------------------------------------

void KxLineImportDialog::SaveListSettings()
{
    // The factor is fetched first so that the save below writes the width the user has set.
    if (m_pLineList) m_dFactor = m_pLineList->GetFactor();
    SaveWindowSettings();
}

void KxLineImportDialog::OnCancel()
{
    // While a process runs, Cancel is a request to abort it and the window stays; nothing is saved
    // or closed on this path.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    SaveListSettings();
    KxPolyDialog::OnCancel();
}

// ---- The crossing check ---------------------------------------------------------------------------------------

int KxLineImportDialog::CheckLineCrossings(int checked)
{
    using namespace kxlineimportdialog;
    // Returns 0 when the import may go on and 1 when it must stop. A negative count means that the
    // ticked lines are counted here. Answering no to the question skips the check but not the
    // import, hence 0.
    KxProject* project = Project();
    if (!project || !m_pPoints) return 0;
    const std::vector<std::int64_t> lines = CheckedLines();
    if (checked < 0) checked = int(lines.size());
    if (checked > kManyLines && Ask(kQuestionPicture, Text(kCheckCrossings)) != kYes) return 0;
    std::vector<std::vector<tagPOLYVERTEX>> polylines;
    std::vector<QString> names;
    for (const std::int64_t line : lines) {
        std::vector<tagPOLYVERTEX> vertices;
        // Just x and y are handed over, so crossings are judged in plan and lines that pass over
        // each other at different heights count as crossing.
        for (std::int64_t n = 0; n < project->GetLineVertexCount(line); ++n) {
            const KxPoint3D p = project->GetPoint3D(project->GetLineVertex(line, n));
            tagPOLYVERTEX vertex;
            vertex.x = p.x;
            vertex.y = p.y;
            vertices.push_back(vertex);
        }
        polylines.push_back(std::move(vertices));
        names.push_back(project->GetLineName(line));
    }
    // Marks of an earlier check are dropped before the new search, so an aborted search leaves no
    // old circles in the view.
    m_CrossingX.RemoveAll();
    m_CrossingY.RemoveAll();
    m_bShowCrossings = 0;
    std::vector<KxDtmLineCrossing> crossings;
    {
        // The block ends the wait cursor before the report below asks its question. EndProcess
        // comes before the test of complete, so an aborted search closes its process as well.
        const kxw::WaitCursor wait;
        StartProcess(0u, 0);
        KxPointArray* points = m_pPoints;
        // Tells the search whether a point of the point array lies within the tolerance of a
        // place. The pointer is copied into a local because a lambda cannot capture a member by
        // value on its own.
        const KxDtmLineCrossings::NearPoint nearPoint = [points](double x, double y, double tolerance) {
            return points->GetNearestPoint(x, y, tolerance, false) >= 0;
        };
        const bool complete = KxDtmLineCrossings::Find(polylines, nearPoint, crossings, Feedback());
        EndProcess(0);
        if (!complete) return 1;
    }
    if (crossings.empty()) return 0;
    for (const KxDtmLineCrossing& crossing : crossings) {
        m_CrossingX.Add(crossing.x);
        m_CrossingY.Add(crossing.y);
    }
    // Set before the report, so the circles are in the view while the user decides, and they stay
    // there if the answer stops the import.
    m_bShowCrossings = 1;
    InitDraw(0);
    return KxDtmLineCrossings::ReportAndAsk(crossings, names, Feedback()) ? 0 : 1;
}

// ---- OK -------------------------------------------------------------------------------------------------------

void KxLineImportDialog::OnOK()
{
    using namespace kxlineimportdialog;
    // A second OK during a run asks for an abort instead of starting another import inside the
    // first.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    KxDtmLineDialog::OnOK();
    std::vector<std::int64_t> lines = CheckedLines();
    if (lines.empty()) {
        Ask(kQuestionPicture, Text(kNoneChecked));
        return;
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kKindList); box && box->GetCurSel() >= 0) m_nKind = box->GetCurSel();
    // From here on each step may end the run with the window still open, and nothing in the model
    // has been touched before ImportLines. Settings are saved and the task ends after all steps
    // have passed.
    if (!ConfirmHeightsAndArcs(lines)) return;
    // One line alone has no partner to cross; its crossings with itself are looked for in
    // ImportLine.
    if (lines.size() > 1 && CheckLineCrossings(int(lines.size())) != 0) return;
    std::vector<std::vector<std::int64_t>> vertices;
    if (!PreparePoints(lines, vertices)) return;
    if (!ImportLines(lines, vertices)) return;
    SaveListSettings();
    DeleteLine();
    EndTask();
    KxPolyDialog::OnOK();
}

// Counts lines, not points: with five lines, two lacking heights and one having arcs, the
// questions name 2 and 1. Going back at the first question skips the second, and without such
// lines nothing is asked.
bool KxLineImportDialog::ConfirmHeightsAndArcs(const std::vector<std::int64_t>& lines)
{
    using namespace kxlineimportdialog;
    KxProject* project = Project();
    int flat = 0, arced = 0;
    for (const std::int64_t line : lines) {
        flat += project->IsLineFull3D(line) ? 0 : 1;
        arced += project->GetLineArcCount(line) > 0 ? 1 : 0;
    }
    if (flat > 0 && Ask(kContinuePicture, kxw::Format(Text(kWithoutHeights), flat)) != kContinue) return false;
    return arced == 0 || Ask(kContinuePicture, kxw::Format(Text(kWithArcs), arced)) == kContinue;
}

// Reduces lines to the ones that can be imported and fills vertices to match, so that both have
// the same index afterwards. Returns false when the user stopped the process. The caller passes at
// least one line, since the progress share divides by their number.
bool KxLineImportDialog::PreparePoints(std::vector<std::int64_t>& lines,
                                       std::vector<std::vector<std::int64_t>>& vertices)
{
    KxProject* project = Project();
    const std::vector<std::vector<std::int64_t>> snapped = SnappedVertices(lines);
    std::vector<std::int64_t> kept;
    StartProcess(0u, 1);
    // Four lines give 25 each, so the bar stands at 50 after the second.
    const double share = 100.0 / double(lines.size());
    bool stopped = false;
    for (std::size_t k = 0; k < lines.size() && !stopped; ++k) {
        const std::int64_t line = lines[k];
        const auto count = std::int64_t(snapped[k].size());
        // Lines with fewer than two vertices arrive here as empty groups and are left out without
        // a message.
        if (count < 2) continue;
        std::vector<std::int64_t> points;
        std::int64_t unusable = 0;
        for (const std::int64_t point : snapped[k]) {
            if (IsUsablePoint(point))
                points.push_back(point);
            else
                ++unusable;
        }
        stopped = !ShowProcess(share * double(k + 1));
        // The user decides whether the line goes in without its unusable points. If not, its row
        // is unticked, so a later OK does not ask about it again.
        if (unusable > 0 && !AskLoadRest(project->GetLineName(line), count, unusable)) {
            if (const int row = RowOfLine(line); row >= 0) m_pLineList->SetCheck(row, 0);
            continue;
        }
        kept.push_back(line);
        vertices.push_back(std::move(points));
    }
    EndProcess(1);
    lines = kept;
    return !stopped;
}

// Puts the vertices of all lines into one array, so that SnapToModel is called once, and then cuts
// the result at the remembered ends. Lines with 3, 1 and 4 vertices give the ends 3, 3 and 7: the
// single vertex is left out and its line gets an empty group, which keeps the groups aligned with
// the lines.
std::vector<std::vector<std::int64_t>> KxLineImportDialog::SnappedVertices(const std::vector<std::int64_t>& lines)
{
    KxProject* project = Project();
    std::vector<std::int64_t> all;
    std::vector<std::size_t> ends;
    for (const std::int64_t line : lines) {
        const std::int64_t count = project->GetLineVertexCount(line);
        for (std::int64_t n = 0; count >= 2 && n < count; ++n)
            all.push_back(project->GetLineVertex(line, n));
        ends.push_back(all.size());
    }
    // The cuts below hold as long as the result has the same length and order as the input.
    all = SnapToModel(all);
    std::vector<std::vector<std::int64_t>> vertices;
    vertices.reserve(lines.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        vertices.emplace_back(all.begin() + std::ptrdiff_t(start), all.begin() + std::ptrdiff_t(end));
        start = end;
    }
    return vertices;
}

// Runs all lines inside one undo group, so they are undone together. Report, lock, group and held
// controls are opened before the loop, and the loop is left by break alone, so the closing calls
// are reached after a failure too. Returns false just for a failed triangulation, which keeps the
// dialog open.
bool KxLineImportDialog::ImportLines(const std::vector<std::int64_t>& lines,
                                     std::vector<std::vector<std::int64_t>>& vertices)
{
    using namespace kxlineimportdialog;
    KxProject* project = Project();
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (reports) reports->StartSumReport();
    // The former lock state is remembered and put back later, so a caller's own lock survives the
    // run.
    const int locked = project->LockEdit(0);
    project->StartUndoGroup(std::int64_t(lines.size()), 0);
    HoldInsertionControls(true);
    std::int64_t failed = 0;
    bool stoppedByTriangulation = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int result = ImportLine(lines[k], vertices[k], m_nKind);
        // 1 means done or nothing to insert, 0 means this line failed and the next one follows,
        // and a negative result also ends the loop. For results 1, 0, -1 failed is 2 and the
        // remaining lines are not tried.
        if (result <= 0) ++failed;
        if (result == -2) stoppedByTriangulation = true;
        if (result < 0) break;
    }
    HoldInsertionControls(false);
    project->CloseUndoGroup();
    project->LockEdit(locked);
    // Adds the lines that failed here to the count kept by the sum report, which must be read
    // before EndSumReport.
    const std::int64_t errors = failed + (reports ? reports->GetSumCount(2) : 0);
    if (reports) reports->EndSumReport(QString());
    if (errors > 0) Ask(kWarningPicture, kxw::Format(Text(kErrors), errors));
    if (m_bModelChanged) NotifyChanged(0, nullptr);
    return !stoppedByTriangulation;
}

void KxLineImportDialog::NoteLineError(unsigned id, const QString& name)
{
    Feedback().Note(kxlineimportdialog::kModule, kxw::Format(Text(id), name));
}

// Takes one line through its checks and into the model; every check comes before InsertIntoModel,
// so a rejected line leaves the triangles as they were. A hole that fails returns 0 and the run
// goes on, while a border that is not closed or fails its check returns -1 and ends it.
int KxLineImportDialog::ImportLine(std::int64_t line, std::vector<std::int64_t>& vertices, int kind)
{
    using namespace kxlineimportdialog;
    const QString name = Project()->GetLineName(line);
    m_strLineName = name;
    Trace("Start GetDtmLine()");
    // A line with fewer than two points left, for instance after unusable ones were dropped, is
    // passed over and not counted as an error.
    if (vertices.size() < 2 || !GetDtmLine(vertices, 1, kHeightTolerance) || m_DtmLine.size() < 2) return 1;
    int position = 0;
    // Borders and holes enclose an area, so they must be closed before CheckBorderLine can judge
    // them as rings. Breaklines and other lines skip both checks. position is filled for a border
    // alone and otherwise stays 0.
    if (kind == kBorders || kind == kHoles) {
        Trace("Start CheckClosure()");
        if (!CheckClosure()) {
            if (kind == kBorders) return -1;
            NoteLineError(kHoleNotClosed, name);
            return 0;
        }
        Trace("Start CheckBorder()");
        QString reason;
        const int checkKind = kind == kBorders ? kBorderCheck : kHoleCheck;
        if (!m_pModel->CheckBorderLine(m_DtmLine.data(), std::int64_t(m_DtmLine.size()), checkKind, reason, Feedback(),
                                       0.0, 100.0, kind == kBorders ? &position : nullptr, nullptr)) {
            Ask(kWarningPicture, reason);
            if (kind == kBorders) return -1;
            NoteLineError(kHoleCrossesItself, name);
            return 0;
        }
    }
    Trace("Start CheckLineCross()");
    std::vector<std::int64_t> crossings;
    // Done for every kind, on the converted line in m_DtmLine and not on the project's vertices,
    // since the conversion decides what is inserted.
    KxDtmLineSelfCrossings::Find(*m_pModel, m_DtmLine.data(), std::int64_t(m_DtmLine.size()), &crossings);
    if (!crossings.empty()) {
        NoteLineError(kLineCrossesItself, name);
        return 0;
    }
    Trace("Start TriangulatePolyline()");
    // The callback records in stage how far it came: 0 if it was never called, 1 once the line is
    // in the triangulation, 2 once its kind is set. After a failure, stage selects the message and
    // the result.
    int removed = 0;
    int stage = 0;
    const int built = InsertIntoModel(&removed, [&] {
        const std::int64_t n = std::int64_t(m_DtmLine.size());
        stage = 1;
        // Other lines are finished with the triangulation; breaklines also get their kind, and
        // borders and holes go on to hide an area.
        if (kind == kOtherLines) return 1;
        Trace("Start SetPolylineInfo()");
        const int info = kind == kBorders ? kBorderInfo : kind == kHoles ? kHoleInfo : kRidgeInfo;
        if (!m_dtm.SetPolylineInfo(m_DtmLine.data(), n, info, Feedback(), 1)) return 0;
        stage = 2;
        if (kind == kRidges) return 1;
        Trace("Start HideAreaOfPolyline()");
        // removed is read inside the callback, so InsertIntoModel has to fill it before making the
        // call. The flag is 1 for a border placed in the hidden part with nothing removed, and 0
        // in all other cases, holes included.
        const unsigned visibility = kind == kBorders && !removed && position == kInHidden ? 1u : 0u;
        const int hidden =
            m_dtm.HideAreaOfPolyline(m_DtmLine.data(), n, kind == kBorders ? 0 : 1, visibility, Feedback(), 1);
        Trace("End HideAreaOfPolyline()");
        return hidden;
    });
    if (built) return 1;
    // The callback was never reached, so the triangulation itself failed. -2 ends the run and
    // keeps the dialog open, whatever the kind.
    if (stage == 0) {
        NoteLineError(kCannotBuild, name);
        return -2;
    }
    if (kind == kBorders) return -1;
    // Stage 1 means that setting the kind failed, stage 2 that hiding the area did. A border has
    // already left with -1, so this concerns breaklines and holes, and the next line is still
    // tried.
    NoteLineError(stage == 1 ? kCannotBuild : kCannotHide, name);
    return 0;
}
