// KxDtmLineDialog: construction, settings, the point list and the catching of points.

#include "linetasks/ui/KxDtmLineDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace kxdtmlinedialog
{
const QString kSection = QStringLiteral("DtmLineDialog");
/// The project's active item is a terrain-model line (item kind 2) or a point (kind 0).
constexpr unsigned kActiveModelLine = 2;
constexpr unsigned kActivePoint = 0;
constexpr unsigned kInformation = 1055;
constexpr unsigned kUnusablePoints = 16277;
constexpr unsigned kLoadRest = 16278;
constexpr unsigned kStartName = 16112;
/// The validity bits of a point that the model can take wherever it lies: east, north and height.
constexpr std::uint32_t kPositionAndHeight = 0x07;
} // namespace kxdtmlinedialog

KXW_REGISTER_RESOURCES(KxDtmLineDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxdtmlinedialog::kStartName), QStringLiteral("Schnitt_01"));
    r.AddString(module, int(kxdtmlinedialog::kUnusablePoints),
                QString::fromUtf8("In Linie %s wurden %Id Punkte gefunden die nicht im DGM verwertbar sind.\n\n"
                                  "Mögliche Ursachen: Punkte nicht im sichtbaren DGM-Bereich, keine Höhe, "
                                  "unzulässige DGM Zugehörigkeit."));
    r.AddString(module, int(kxdtmlinedialog::kLoadRest),
                QString::fromUtf8("\n\nMöchten Sie die restlichen %Id Linienpunkte trotzdem laden?|&Nein|&Ja"));
}

KXW_MAP(KxDtmLineDialog, KxPolyDialog)
    .onCommand(KxDtmLineDialog::kInsertCheck, &KxDtmLineDialog::OnInsertClicked)
    .onCommand(KxDtmLineDialog::kOnlyVisibleCheck, &KxDtmLineDialog::OnOnlyVisibleClicked)
    .onCommand(KxDtmLineDialog::kObjectTypeButton, &KxDtmLineDialog::OnObjectType)
    .onControl(kxm::EN_CHANGE, KxDtmLineDialog::kStartNameEdit, &KxDtmLineDialog::OnStartNameChanged);

KxDtmLineDialog::KxDtmLineDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm,
                                 int mode)
    : KxPolyDialog(templateId, parent), m_nMode(mode), m_dtm(dtm)
{
    m_pBase = base;
    // Stays null when the facade has no valid model, which is why the methods below test m_pModel
    // before they use it.
    m_pModel = dtm.IsValid() ? dtm.GetDtmBase(1) : nullptr;
    KxProject* project = dtm.GetProject();
    // The project's point array is preferred, and the model's own serves when there is no project.
    // Without either the pointer is null and no point counts as usable.
    m_pPoints = project ? project->GetPointArray() : (m_pModel ? m_pModel->GetPointArray() : nullptr);
    // Excavation and deposit get one slope column, terrace and slope section two, the plain line
    // none.
    m_nExtraColumns = mode == kExcavation || mode == kDeposit ? 1 : (mode >= kTerrace ? 2 : 0);
    m_nColumnCount = 1 + m_nExtraColumns;
    // Only modes 1 to 3 switch snapping off. The slope section (4) has slope columns too but still
    // snaps to model points.
    m_bSnapToModel = mode >= kExcavation && mode <= kTerrace ? 0 : 1;
    m_bEnsureVisibleButton = 1;
}

KxDtmLineDialog::~KxDtmLineDialog() = default;

KxFeedback& KxDtmLineDialog::Feedback()
{
    return m_pFeedback ? *m_pFeedback : m_dialogFeedback;
}

void KxDtmLineDialog::SetFeedback(KxFeedback* feedback)
{
    m_pFeedback = feedback;
}

KxProject* KxDtmLineDialog::Project() const
{
    return m_dtm.GetProject();
}

QString KxDtmLineDialog::Text(unsigned id)
{
    return kxw::LoadString(id);
}

std::int64_t KxDtmLineDialog::Ask(unsigned picture, const QString& text)
{
    return Feedback().Ask(QStringLiteral("LineDlg"), GetHelpID(), picture, 0, text);
}

void KxDtmLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPolyDialog::DoDataExchange(dx);
    // The derived tasks use different templates, so a control is exchanged only where the template
    // has it.
    if (GetDlgItem(kInsertCheck)) kxw::DDX_Check(dx, kInsertCheck, m_bInsert);
    if (GetDlgItem(kToleranceEdit)) kxw::DDX_Text(dx, kToleranceEdit, m_strTolerance);
}

bool KxDtmLineDialog::OnInitDialog()
{
    // The defaults are set ahead of the LoadINI calls, which may replace them with stored values.
    m_bInsert = 1;
    m_strTolerance = QStringLiteral("0.002");
    const bool slopes = m_nMode >= kExcavation;
    if (slopes) m_strStartName = Text(kxdtmlinedialog::kStartName);
    LoadINI(QStringLiteral("INSERT"), &m_bInsert);
    LoadINI(QStringLiteral("TOL"), &m_strTolerance);
    if (slopes) LoadINI(QStringLiteral("INTERSECPTS"), &m_strStartName);
    LoadINI(1, kxdtmlinedialog::kSection);
    KxPolyDialog::OnInitDialog();
    // The start name is not part of DoDataExchange, so it is written to its control by hand once
    // the base has initialised the window.
    if (slopes) SetDlgItemText(kStartNameEdit, m_strStartName);
    if (GetDlgItem(kToleranceEdit)) GetDlgItem(kToleranceEdit)->EnableWindow(m_bInsert != 0);
    return true;
}

void KxDtmLineDialog::OnOK()
{
    // The OK button serves as the stop button while the model work runs, so a click then must not
    // start a second run.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    // Brings the check box and the tolerance text into the members that ToleranceOf reads on the
    // next line.
    UpdateData(true);
    m_dInsertTolerance = ToleranceOf(m_bInsert, m_strTolerance);
}

double KxDtmLineDialog::ToleranceOf(int insert, const QString& text)
{
    if (!insert) return -1.0;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0.0 ? value : 0.0001;
}

void KxDtmLineDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    KxPolyDialog::OnCancel();
}

int KxDtmLineDialog::ShowProcess(double percent)
{
    if (auto* progress = GetDlgItem(kProgress))
        progress->SendMessage(kxm::PBM_SETPOS, kxw::WPARAM(std::lround(percent)), 0);
    // The base's result is passed on because it tells the caller whether to continue, with or
    // without a progress bar in the template.
    return KxPolyDialog::ShowProcess(percent);
}

void KxDtmLineDialog::SaveWindowSettings()
{
    const QSize size = GetDialogSizeForSave();
    // The members have to hold the current size before SaveINI writes the settings.
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

// ---- Usable points and twins -------------------------------------------------------------------------------

int KxDtmLineDialog::IsUsablePoint(std::int64_t index)
{
    if (!m_pPoints || !m_pModel || index < 0 || index >= m_pPoints->GetCount()) return 0;
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_pPoints->GetPoint(index, &x, &y, &z);
    // Bits 0x01 and 0x02 are both required. A point with validity 0x05 has a height but an
    // incomplete position and is refused.
    if ((validity & 0x03) != 0x03 || !std::isfinite(x) || !std::isfinite(y)) return 0;
    // A point with its own height (0x07) is accepted without asking the model. With 0x03 only, the
    // model must be visible at the position, since the height has to come from there.
    if ((validity & kxdtmlinedialog::kPositionAndHeight) == kxdtmlinedialog::kPositionAndHeight) return 1;
    return m_pModel->IsHiddenAt(x, y, 1e-6) == 0 ? 1 : 0;
}

std::int64_t KxDtmLineDialog::SnapToModel(std::int64_t index)
{
    double x = 0.0, y = 0.0;
    // A point that does not snap, or finds no model point near enough, comes back with its own
    // index, so the result can be used without a further test.
    return SnapsToModel(index, &x, &y) ? ModelPointAt(x, y, index) : index;
}

std::vector<std::int64_t> KxDtmLineDialog::SnapToModel(const std::vector<std::int64_t>& indices)
{
    struct Search
    {
        double x = 0.0, y = 0.0;
        // The place in the input, needed to put the result back after sorting. For x values 30,
        // 10, 20 the searches run for entries 1, 2, 0, yet the results stand in the order 0, 1, 2.
        std::size_t entry = 0;
    };
    std::vector<Search> searches;
    searches.reserve(indices.size());
    for (std::size_t entry = 0; entry < indices.size(); ++entry) {
        Search search;
        search.entry = entry;
        if (SnapsToModel(indices[entry], &search.x, &search.y)) searches.push_back(search);
    }
    // An x that is not a number sorts last.
    std::sort(searches.begin(), searches.end(), [](const Search& a, const Search& b) {
        // With a plain a.x < b.x a NaN would compare as equivalent to every number, which breaks
        // the strict weak ordering std::sort requires and makes its behaviour undefined.
        return !std::isnan(a.x) && (std::isnan(b.x) || a.x < b.x);
    });
    // Starting from a copy keeps the entries for which no search was made, such as points that
    // already belong to the model.
    std::vector<std::int64_t> snapped = indices;
    for (const Search& search : searches)
        snapped[search.entry] = ModelPointAt(search.x, search.y, indices[search.entry]);
    return snapped;
}

bool KxDtmLineDialog::SnapsToModel(std::int64_t index, double* x, double* y) const
{
    if (!m_bSnapToModel || !m_pPoints || !m_pModel || index < 0 || index >= m_pPoints->GetCount()) return false;
    double z = 0.0;
    // A point flagged as model point is its own twin and needs no search. Its position has been
    // written to x and y even though the answer is false.
    return (m_pPoints->GetPoint(index, x, y, &z) & KxPointArray::kDtmPoint) == 0;
}

std::int64_t KxDtmLineDialog::ModelPointAt(double x, double y, std::int64_t otherwise) const
{
    // Uses m_pModel unchecked, so callers go through SnapsToModel first. The search returns a
    // model index, which GetRealIndex turns into the project index the point list works with.
    const std::int64_t twin = m_pModel->GetNearestPoint(x, y, kSnapDistance);
    return twin >= 0 ? m_pModel->GetRealIndex(twin) : otherwise;
}

// ---- The point list ------------------------------------------------------------------------------------------

QString KxDtmLineDialog::RowTextOf(std::int64_t point) const
{
    QString text = m_pPoints ? m_pPoints->GetName(point).trimmed() : QString();
    // The bar separates the columns of a row, so a terrace row reads name|cut|fill.
    if (m_nExtraColumns >= 1) text += u'|' + m_strDefault1;
    if (m_nExtraColumns >= 2) text += u'|' + m_strDefault2;
    return text;
}

void KxDtmLineDialog::LineToPointList(const std::vector<std::int64_t>& line)
{
    if (!m_pPointList) return;
    std::int64_t previous = -1;
    for (const std::int64_t vertex : line) {
        if (vertex < 0) continue;
        const std::int64_t point = SnapToModel(vertex);
        // The comparison uses the snapped point, so two neighbouring vertices that share a model
        // twin give one row. Skipped points do not change previous: A, unusable, A gives a single
        // A. A closed line A, B, C, A keeps its last A.
        if (!IsUsablePoint(point) || point == previous) continue;
        InsertRow(m_pPointList->GetItemCount(), RowTextOf(point), point);
        previous = point;
    }
    // The entry row must exist before InitialRow runs, because that method compares with EntryRow.
    AppendEntryRow();
    SelectRow(InitialRow());
    RefreshButtons();
}

int KxDtmLineDialog::RowOfProjectPoint(std::int64_t point) const
{
    if (!m_pPointList || point < 0) return -1;
    for (int row = 0; row < EntryRow(); ++row)
        if (m_pPointList->GetKey(row) == std::uint64_t(point + 1)) return row;
    return -1;
}

int KxDtmLineDialog::InitialRow() const
{
    KxProject* project = Project();
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    int row = -1;
    if (active >= 0 && kind == kxdtmlinedialog::kActivePoint) row = RowOfProjectPoint(active);
    if (active >= 0 && kind == kxdtmlinedialog::kActiveModelLine && m_pModel) {
        std::int64_t count = 0;
        const std::int64_t* table = m_pModel->GetLineTable(&count);
        // The line table has five entries per line, and the first is the 1-based number of the
        // line's start point. The model index is translated to the project index before the list
        // is searched.
        if (active < count) row = RowOfProjectPoint(m_pModel->GetRealIndex(table[5 * active] - 1));
    }
    if (row < 0) return 0;
    // If the found point is the last one listed, the empty entry row is selected so that the next
    // catch extends the line. With points in rows 0 to 3, row 3 becomes 4, while row 1 stays 1.
    return row == EntryRow() - 1 ? EntryRow() : row;
}

QString KxDtmLineDialog::GetListLineFromPoint(std::int64_t point, int row)
{
    QString text = m_pPoints ? m_pPoints->GetName(point).trimmed() : QString();
    // With Shift held the caught point replaces the one in the row, and the row keeps its own
    // slope values.
    const bool replacing = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) && row >= 0;
    QString* defaults[2] = {&m_strDefault1, &m_strDefault2};
    const int above = SelectedRow() - 1;
    for (int column = 1; column <= m_nExtraColumns; ++column) {
        QString value;
        if (replacing) {
            value = Cell(row, column);
        } else {
            const QString fromAbove = above >= 0 ? Cell(above, column) : QString();
            // A value in the row above becomes the default for later rows. If that cell is empty
            // or there is no row above, the last default is used, so the slopes carry on from
            // point to point.
            if (!fromAbove.isEmpty()) *defaults[column - 1] = fromAbove;
            value = *defaults[column - 1];
        }
        text += u'|' + value;
    }
    return text;
}

int KxDtmLineDialog::CatchPoint(std::int64_t index)
{
    // In lock mode the caught point is taken as it is, without a switch to its model twin.
    const std::int64_t point = GetLockMode() ? index : SnapToModel(index);
    // An open coordinates dialog gets the point before the checks below, so there it need not be
    // usable for the model.
    if (GetCoordsDialog()) return KxPolyDialog::CatchPoint(point);
    // Excavation, deposit and terrace need the point's own height (bit 0x04). A height taken from
    // the model is not enough for them.
    const bool needsHeight = m_nMode >= kExcavation && m_nMode <= kTerrace;
    if (!IsUsablePoint(point) || (needsHeight && !(m_pPoints->GetValidity(point) & 0x04))) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 0;
    }
    return KxPolyDialog::CatchPoint(point);
}

int KxDtmLineDialog::LoadLinePart(KxCoorLine* line, int reverse)
{
    if (!m_pPoints || !m_pPointList) return 0;
    std::vector<std::int64_t> vertices = VerticesOf(line);
    if (vertices.size() < 2) return 0;
    const bool needsHeight = m_nMode >= kExcavation;
    // Value 1 in user slot 2 marks the vertices of the picked part, and the others are passed
    // over.
    const auto marked = [this](std::int64_t vertex) { return m_pPoints->GetUserData(vertex, 2) == 1; };
    const auto usable = [&](std::int64_t point) {
        return IsUsablePoint(point) && (!needsHeight || (m_pPoints->GetValidity(point) & 0x04));
    };
    // Counted before a row is inserted, so that declining leaves the list as it was.
    std::int64_t unusable = 0;
    for (const std::int64_t vertex : vertices)
        if (marked(vertex) && !usable(SnapToModel(vertex))) ++unusable;
    if (unusable > 0 && !AskLoadRest(NameOf(line), std::int64_t(vertices.size()), unusable)) return 0;
    if (reverse) std::reverse(vertices.begin(), vertices.end());
    // The rows go in from the selected row onwards and push the rest down, so a part can be loaded
    // into the middle of a line.
    int row = SelectedRow();
    std::int64_t previous = -1;
    for (const std::int64_t vertex : vertices) {
        if (!marked(vertex)) continue;
        const std::int64_t point = SnapToModel(vertex);
        if (!usable(point) || point == previous) continue;
        InsertRow(row++, RowTextOf(point), point);
        previous = point;
    }
    // Clears slot 2 of the whole point array, since marks left behind would be loaded along with
    // the next picked part.
    for (std::int64_t point = 0; point < m_pPoints->GetCount(); ++point) m_pPoints->SetUserData(point, 0, 2);
    SelectRow(std::min(row, EntryRow()));
    RefreshButtons();
    ListToLine(0);
    m_pPointList->SetFocus(-1);
    return 1;
}

bool KxDtmLineDialog::AskLoadRest(const QString& name, std::int64_t vertices, std::int64_t unusable)
{
    QString text = kxw::Format(Text(kxdtmlinedialog::kUnusablePoints), name, unusable);
    const std::int64_t rest = vertices - unusable - 1;
    // The question with its two choices is added only when there is something worth loading.
    // Otherwise the text just reports the unusable points.
    if (rest > 1) text += kxw::Format(Text(kxdtmlinedialog::kLoadRest), rest);
    // -2 is the answer for "&Ja", the second choice in the text. Other answers load nothing.
    return Ask(kxdtmlinedialog::kInformation, text) == -2;
}

std::vector<std::int64_t> KxDtmLineDialog::CollectedLine()
{
    std::vector<std::int64_t> line = LineVertices();
    // Replaces vertices one for one, so neighbours that share a twin stay in the result as
    // repeated entries.
    for (std::int64_t& vertex : line) vertex = SnapToModel(vertex);
    return line;
}

void KxDtmLineDialog::MarkRows(const std::vector<std::int64_t>& projectPoints)
{
    if (!m_pPointList) return;
    // Marks of an earlier check are removed first, so the list shows only the latest finding. An
    // empty vector therefore just clears the marks.
    for (int row = 0; row < m_pPointList->GetItemCount(); ++row) m_pPointList->SetImageNo(row, 0);
    for (const std::int64_t point : projectPoints)
        if (const int row = RowOfProjectPoint(point); row >= 0) m_pPointList->SetImageNo(row, kRedMark);
}

// ---- Handlers ----------------------------------------------------------------------------------------------

void KxDtmLineDialog::OnInsertClicked()
{
    m_bInsert = IsDlgButtonChecked(kInsertCheck) ? 1 : 0;
    if (auto* edit = GetDlgItem(kToleranceEdit)) edit->EnableWindow(m_bInsert != 0);
}

void KxDtmLineDialog::OnOnlyVisibleClicked()
{
    m_bOnlyVisible = IsDlgButtonChecked(kOnlyVisibleCheck) ? 1 : 0;
    NotifyChanged(0, nullptr);
}

void KxDtmLineDialog::OnStartNameChanged()
{
    // Keeps the member in step with the edit control, because OnObjectType hands this name to the
    // project.
    m_strStartName = GetDlgItemText(kStartNameEdit);
}

void KxDtmLineDialog::OnObjectType()
{
    KxProject* project = Project();
    // The display is refreshed only if the project's query succeeded, and without a project the
    // button does nothing.
    if (project && project->QueryPointType(m_strStartName, m_LineInfo, Feedback())) UpdateObjectType();
}
