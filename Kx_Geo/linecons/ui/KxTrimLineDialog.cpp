// KxTrimLineDialog: trimming polylines at a cutting line and extending them to it.

#include "linecons/ui/KxTrimLineDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxCutBaseResults.h"
#include "linecons/KxTrimLegs.h"
#include "linecons/KxTrimProjectTarget.h"
#include "linecons/KxTrimRun.h"
#include "linecons/ui/KxLineTaskLabel.h"
#include "linecons/ui/KxTrimListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace kxtrimlinedialog
{
// Collects clicks on lines as trim or extend solutions against a cutting line, lists their
// crossing points for editing and hands the whole to KxTrimRun on OK. A click goes through
// ClickLine, which searches a solution, settles the height controls and then adds one or two list
// rows. Solutions and rows are tied together twice, by the solution number as row key and by the
// stored first row, and both must stay in step when rows are removed. Draw shows the cutting line,
// the solutions and the point names, taking the names from the list. Height changes pass through
// RecomputeHeights, which rewrites the height cells.
const QString kTitles = QStringLiteral("Nr.|Punktname   |Linienname  |Höhe      |Code  ");
const QString kPrompts = QStringLiteral("|Punktname|||Code");
/// The angle (radians) of the chords in which the view shows an arc.
constexpr double kArcStep = 0.02;
// The order carries meaning: index + 1 is the height mode, so the first entry is mode 1 (cutting
// line) and the second mode 2 (clicked line). UpdateHeightControls and RecomputeHeights count on
// this.
const QStringList kHeightSources{QStringLiteral("Höhe von Schnittkante"), QStringLiteral("Höhe von Linie"),
                                 QStringLiteral("Mittelhöhe")};

// Number of attribute columns behind the code column, 0 when there are no object types. CreateList
// and RowText both ask here, so that titles and row cells agree in number.
int AttributeCount()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    return types ? std::max(0, types->GetMaxAttCount()) : 0;
}

// The leading separator opens a new column, so the result can simply be appended to the titles or
// prompts.
QString AttributeTitle(int n)
{
    return QStringLiteral("|   %1   ").arg(n);
}

QString Caption(int mode)
{
    return mode == KxTrimSolution::kExtend ? QStringLiteral("Linien verlängern") : QStringLiteral("Linien stutzen");
}

QString RefusedText(int mode)
{
    return mode == KxTrimSolution::kExtend
               ? QStringLiteral("Verlängern ist nicht möglich.")
               : QStringLiteral("Stutzen ist nicht möglich. Mögliche Ursachen: \nDie ausgewählte Linie schneidet die "
                                "Schnittkante nicht.\nEs können nicht alle Segmente einer Linie gestutzt werden.");
}

} // namespace kxtrimlinedialog

KXW_REGISTER_RESOURCES(KxTrimLineDialog)
{
    using D = KxTrimLineDialog;
    // The caption is that of trimming and is replaced in OnInitDialog according to the mode. The
    // empty kCutName label gets the line name there, and CreateList puts the list control in the
    // place of the kList placeholder.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Linien stutzen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(240, 158)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(D::kCutLabel, u"Schnittlinie:")
                    .at(7, 7, 50, 9)
                    .label(D::kCutName, u"")
                    .at(60, 7, 173, 9)
                    .label(D::kSolutionsLabel, u"&Lösung(en)")
                    .at(7, 20, 80, 9)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 31, 226, 78)
                    .check(D::kElevation, u"Punkthöhe interpolieren")
                    .at(7, 115, 100, 10)
                    .dropList(D::kHeightSource)
                    .at(110, 113, 123, 60)
                    .check(D::kDelete, u"P&unkte löschen")
                    .at(7, 129, 100, 10)
                    .check(D::kReport, u"&Protokoll erstellen")
                    .at(7, 142, 100, 10)
                    .defButton(IDOK, u"OK")
                    .at(183, 138, 50, 14));
}

KXW_MAP(KxTrimLineDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxTrimLineDialog::kElevation, &KxTrimLineDialog::OnHeightChange)
    .onControl(kxm::CBN_SELENDOK, KxTrimLineDialog::kHeightSource, &KxTrimLineDialog::OnHeightChange)
    .onControl(kxm::CBN_SETFOCUS, KxTrimLineDialog::kHeightSource, &KxTrimLineDialog::OnFocus)
    .on(kxm::ListClick, &KxTrimLineDialog::OnListClick)
    .on(kxm::ListChanged, &KxTrimLineDialog::OnListChanged);

// Mode 0 means extending, any other value trimming. The line active at this moment becomes the
// cutting line; its index is stored before Create because OnInitDialog reads it.
KxTrimLineDialog::KxTrimLineDialog(kxw::Wnd* parent, KxCoorBase* base, int mode)
    : KxTaskDialog(kTemplateId, parent), m_mode(mode == 0 ? KxTrimSolution::kExtend : KxTrimSolution::kTrim)
{
    m_pBase = base;
    m_nWanted = kWantLine;
    if (KxProject* project = GetProject()) m_cutIndex = project->GetActiveLineIndex();
    Create(kTemplateId, parent);
}

// The list was built with a reference to this dialog, so its rows are cleared here, while the
// dialog's members still exist.
KxTrimLineDialog::~KxTrimLineDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxTrimLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Check(dx, kReport, m_list);
    kxw::DDX_Check(dx, kDelete, m_delete);
    kxw::DDX_Check(dx, kElevation, m_elevation);
}

bool KxTrimLineDialog::OnInitDialog()
{
    // The current size goes into the members first, as the starting value for the two size
    // settings read next.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(QStringLiteral("ELEV"), &m_elevation);
    LoadINI(QStringLiteral("DELETE"), &m_delete);
    LoadINI(1, QStringLiteral("TrimLineDialog"));
    LoadINI(QStringLiteral("CUTNAME"), &m_cutName);
    LoadINI(2, QStringLiteral("IncrementNames"));
    // Must follow the loading of the settings, which could bring back a tick from trimming. Points
    // are deleted in trim mode alone, and the box is disabled below for extending.
    if (m_mode == KxTrimSolution::kExtend) m_delete = 0;
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int bottom = AddResizingBand(0);
    for (const unsigned id :
         {unsigned(kElevation), unsigned(kHeightSource), unsigned(kDelete), unsigned(kReport), unsigned(IDOK)})
        AddResizingCtrl(bottom, id, 1);
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    KxProject* project = GetProject();
    SetDlgItemText(kCutName, project && m_cutIndex >= 0 ? project->GetLineName(m_cutIndex).trimmed() : QString());
    Enable(IDOK, false);
    SetWindowText(kxtrimlinedialog::Caption(m_mode));
    Enable(kDelete, m_mode == KxTrimSolution::kTrim);
    CreateList();
    // No solution has heights yet; the box keeps its setting until the first solution shows what there is.
    Enable(kElevation, false);
    Enable(kHeightSource, false);
    // Set near the end so that height messages arriving while the controls are being filled are
    // ignored by OnHeightChange.
    m_initialised = true;
    InitDraw(0);
    return true;
}

void KxTrimLineDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

void KxTrimLineDialog::CreateList()
{
    using namespace kxtrimlinedialog;
    auto list = std::make_unique<KxTrimListCtrl>(*this);
    // If the control cannot be created, m_pList stays null, which is why the other methods test it
    // before use.
    if (!list->Create(kList, this, nullptr, 1)) return;
    m_pList = std::move(list);
    const int attributes = AttributeCount();
    QString titles = kTitles, prompts = kPrompts;
    for (int n = 1; n <= attributes; ++n) {
        titles += AttributeTitle(n);
        prompts += AttributeTitle(n);
    }
    // The second argument grows with the attributes: three of them give 1.0 + 0.2 * 3 = 1.6.
    m_pList->SetTitle(titles, 1.0 + 0.2 * attributes);
    // One entry per column up to the code column, plus one per attribute. Entries not set below
    // stay 0.
    std::vector<int> lengths(std::size_t(kCodeColumn + 1 + attributes), 0);
    lengths[kNameColumn] = KxPointArray::GetNameMaxLen();
    lengths[kCodeColumn] = 16;
    m_pList->EnableEdit(prompts, lengths.data(), 0, 0, 0);
    m_pList->ShowPtTooltips(kPrompts, kCodeColumn);
}

// Reads the cutting line from the project anew at each call, so no stored copy can go stale. Empty
// when there is no project or the line cannot be read.
std::optional<KxTrimSolution::Line> KxTrimLineDialog::CutLine() const
{
    KxProject* project = GetProject();
    return project ? KxTrimSolution::ReadLine(*project, m_cutIndex) : std::nullopt;
}

void KxTrimLineDialog::ShowRefused()
{
    Feedback().Ask(QStringLiteral("LineDlg"), kTemplateId, 1050, 0, kxtrimlinedialog::RefusedText(m_mode));
}

// Acts on clicks with flags equal to 1 and returns 0 for others. A click that finds no line within
// the tolerance returns 1 without any message.
int KxTrimLineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    if (line < 0) return 1;
    return ClickLine(line, x, y);
}

int KxTrimLineDialog::CatchLine(std::int64_t index)
{
    double x = 0.0, y = 0.0;
    GetHotPlace(&x, &y);
    return ClickLine(index, x, y);
}

// Turns a click into a solution. Returns 0 when there is no project or the cutting line itself was
// clicked, otherwise 1, also when the click is refused or repeats a known solution. The click
// position goes into the solution along with the line, so one line can be clicked again at another
// place.
int KxTrimLineDialog::ClickLine(std::int64_t line, double x, double y)
{
    KxProject* project = GetProject();
    if (!project || line == m_cutIndex) return 0;
    const std::optional<KxTrimSolution::Line> cut = CutLine();
    const std::optional<KxTrimSolution::Line> clicked = KxTrimSolution::ReadLine(*project, line);
    // The solution gets the row that AddRows will fill next and the next free number. Neither
    // counter moves yet, so a refused click uses up nothing.
    auto solution = cut && clicked
                        ? std::make_unique<KxTrimSolution>(*clicked, *cut, x, y, m_mode, m_lastRow + 1, m_nextNumber)
                        : nullptr;
    const int accepted = solution ? solution->Search() : 0;
    // A solution needs at least one crossing; with both sides at -1 there would be no row to show
    // for it.
    if (accepted == 0 || (solution->GetStartSide() < 0 && solution->GetEndSide() < 0)) {
        ShowRefused();
        NotifyChanged(0, nullptr);
        return 1;
    }
    int sameLine = 0;
    for (const auto& existing : m_solutions) {
        if (!existing->GetLine().IsEqual(solution->GetLine())) continue;
        ++sameLine;
        // Same line and same start side count as the same solution. Its first row is selected
        // instead of adding it a second time.
        if (existing->GetStartSide() == solution->GetStartSide()) {
            if (m_pList) m_pList->SetCurSel(int(existing->GetFirstRow()));
            NotifyChanged(0, nullptr);
            return 1;
        }
    }
    // Search gives the number of solutions the line allows. If it gives 2 and two are already
    // listed, a further one is refused.
    if (sameLine >= accepted) {
        ShowRefused();
        NotifyChanged(0, nullptr);
        return 1;
    }
    ++m_nextNumber;
    m_solutions.push_back(std::move(solution));
    // Runs before AddRows, because the new rows take their height text from the mode and tick
    // settled here.
    UpdateHeightControls(false);
    Enable(IDOK, true);
    AddRows(*m_solutions.back());
    NotifyChanged(0, nullptr);
    return 1;
}

// Height with three decimals, for example 12.5 as "12.500". A crossing without a height gives an
// empty cell rather than a number.
QString KxTrimLineDialog::HeightText(const KxTrimSolution& solution, int crossing) const
{
    const double z = solution.PointHeight(m_heightMode, m_elevation != 0, crossing);
    return z == KxTrimSolution::kNoValue ? QString() : QString::number(z, 'f', 3);
}

// Builds the cells in the column order of kTitles, joined with the list's own separator. Attribute
// cells start empty. Needs m_pList, which AddRows has tested.
QString KxTrimLineDialog::RowText(const KxTrimSolution& solution, const QString& name, int crossing) const
{
    QStringList cells{QString::number(solution.GetNumber()), name, solution.GetLine().name,
                      HeightText(solution, crossing), KxObjectTypes::CodeFromObjInfo(solution.GetLine().info)};
    for (int n = 1; n <= kxtrimlinedialog::AttributeCount(); ++n)
        cells.push_back(QString());
    return cells.join(QChar(m_pList->GetSeparator()));
}

// Adds the start crossing first and then the end crossing; a side of -1 gets no row.
// RecomputeHeights, Draw and RemoveSolutionAt rely on this order and on the rows being neighbours.
void KxTrimLineDialog::AddRows(const KxTrimSolution& solution)
{
    if (!m_pList) return;
    std::vector<int> crossings;
    if (solution.GetStartSide() >= 0) crossings.push_back(int(solution.GetStartSide()));
    if (solution.GetEndSide() >= 0) crossings.push_back(int(solution.GetEndSide()));
    for (const int crossing : crossings) {
        // Each name follows the one before it, and m_cutName keeps the last, so numbering runs on
        // across rows and solutions. If no name comes back, value(0) gives an empty one.
        m_cutName = KxCutBaseResults::NamesAfter(m_cutName, 1).value(0);
        const int row = m_pList->GetItemCount();
        // Both rows of a solution carry its number as key, which leads from either row back to the
        // solution.
        m_pList->InsertItem(row, RowText(solution, m_cutName, crossing), std::uint64_t(solution.GetNumber()), 0);
        m_lastRow = row;
    }
    m_pList->SetCurSel(int(m_lastRow));
}

// Fits the height tick and source box to what the solutions offer. The largest 3D code decides: 0
// offers no height, 1 or 2 a single source, 3 all three sources. With force the box is refilled
// even if it has enough entries, which removal needs because the code may have dropped.
void KxTrimLineDialog::UpdateHeightControls(bool force)
{
    int code = 0;
    for (const auto& s : m_solutions)
        code = std::max(code, s->Get3DCode());
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    Enable(kElevation, code > 0);
    // With no heights left the tick is removed as well, so the disabled box does not stay checked.
    if (code == 0 && IsDlgButtonChecked(kElevation)) {
        CheckDlgButton(kElevation, 0);
        m_elevation = 0;
    }
    if (box && box->GetCurSel() >= 0) m_heightMode = box->GetCurSel() + 1;
    bool recompute = false;
    if (code == 0) {
        Enable(kHeightSource, false);
        m_heightMode = KxTrimSolution::kNoHeight;
        recompute = true;
    } else if (box && (force || box->GetCount() == 0 || box->GetCount() < code)) {
        box->ResetContent();
        if (code == 3) {
            for (const QString& source : kxtrimlinedialog::kHeightSources)
                box->AddString(source);
            m_heightMode = KxTrimSolution::kCutHeight;
        } else {
            // A single source is entry code - 1: code 2 shows the height of the line at box index
            // 0, with height mode 2.
            box->AddString(kxtrimlinedialog::kHeightSources.at(code - 1));
            m_heightMode = code;
        }
        box->SetCurSel(0);
        Enable(kElevation, true);
        Enable(kHeightSource, IsDlgButtonChecked(kElevation) != 0);
        recompute = true;
    }
    if (recompute && m_initialised) RecomputeHeights();
}

void KxTrimLineDialog::OnHeightChange()
{
    if (!m_initialised) return;
    RecomputeHeights();
}

// Takes tick and source from the controls, renews the solutions with the cutting line as it is now
// and rewrites their height cells. Names, codes and attributes typed into the rows are left alone.
void KxTrimLineDialog::RecomputeHeights()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    m_elevation = IsDlgButtonChecked(kElevation) ? 1 : 0;
    Enable(kHeightSource, m_elevation != 0 && box && box->GetCount() > 0);
    if (!m_elevation)
        m_heightMode = KxTrimSolution::kNoHeight;
    else if (box && box->GetCount() > 1)
        m_heightMode = box->GetCurSel() + 1;
    else if (box && box->GetCount() == 1)
        m_heightMode = box->GetLBText(0) == kxtrimlinedialog::kHeightSources.at(1) ? KxTrimSolution::kLineHeight
                                                                                   : KxTrimSolution::kCutHeight;
    const std::optional<KxTrimSolution::Line> cut = CutLine();
    for (const auto& s : m_solutions) {
        if (cut) s->Renew(*cut);
        const int first = int(s->GetFirstRow());
        // A solution just accepted has no rows yet; AddRows fills its heights.
        if (!m_pList || first >= m_pList->GetItemCount()) continue;
        // The start crossing has the first row and the end crossing the next. Without a start
        // crossing, the end crossing moves up into the first row.
        if (s->GetStartSide() >= 0) {
            m_pList->SetItemText(first, kHeightColumn, HeightText(*s, int(s->GetStartSide())));
            if (s->GetEndSide() >= 0)
                m_pList->SetItemText(first + 1, kHeightColumn, HeightText(*s, int(s->GetEndSide())));
        } else if (s->GetEndSide() >= 0) {
            m_pList->SetItemText(first, kHeightColumn, HeightText(*s, int(s->GetEndSide())));
        }
    }
    NotifyChanged(0, nullptr);
}

// Removes the solution that owns the row, with both its rows if it has two, whichever of them was
// given. A row outside the list or a key without a solution changes nothing.
void KxTrimLineDialog::RemoveSolutionAt(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const std::uint64_t key = m_pList->GetKey(row);
    const auto found = std::find_if(m_solutions.begin(), m_solutions.end(),
                                    [&](const auto& s) { return std::uint64_t(s->GetNumber()) == key; });
    if (found == m_solutions.end()) return;
    int first = row;
    int count = 1;
    // Given the first row of a pair, the partner is below; given the second, it is above. For a
    // pair in rows 2 and 3, row 3 leads to first = 2 and count = 2.
    if (row + 1 < m_pList->GetItemCount() && m_pList->GetKey(row + 1) == key && (*found)->GetFirstRow() == row)
        count = 2;
    else if (row > 0 && m_pList->GetKey(row - 1) == key) {
        first = row - 1;
        count = 2;
    }
    // Read before the erase, after which the iterator is no longer valid.
    const std::int64_t firstRow = (*found)->GetFirstRow();
    m_solutions.erase(found);
    // The same index is deleted each time, because the second row moves up into the place of the
    // first.
    for (int k = 0; k < count; ++k)
        m_pList->DeleteItem(first);
    // Later solutions move up with their rows: after two rows are deleted at 2, a solution that
    // began at row 4 begins at 2.
    for (const auto& s : m_solutions)
        if (s->GetFirstRow() > firstRow) s->SetFirstRow(s->GetFirstRow() - count);
    // Gives -1 for an empty list, so that the next solution starts at row 0 again. Numbers are not
    // reused here, which keeps the remaining keys unique.
    m_lastRow = m_pList->GetItemCount() - 1;
    if (first > 0)
        m_pList->SetCurSel(first - 1);
    else {
        m_pList->SetCurSel(-1);
        Enable(IDOK, false);
    }
    UpdateHeightControls(true);
    NotifyChanged(0, nullptr);
}

// Starts over: with no solution left no key can clash, so numbering may begin at 1 again. The last
// point name is kept.
void KxTrimLineDialog::RemoveAllSolutions()
{
    m_solutions.clear();
    if (m_pList) m_pList->DeleteAllItems();
    m_lastRow = -1;
    m_nextNumber = 1;
    Enable(IDOK, false);
    UpdateHeightControls(true);
    NotifyChanged(0, nullptr);
}

void KxTrimLineDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

void KxTrimLineDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

// Finds the solution by the key of the selected row, so either row of a pair gives the same one.
// Null without a list, a selection or a match.
const KxTrimSolution* KxTrimLineDialog::CurrentSolution() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return nullptr;
    const std::uint64_t key = m_pList->GetKey(row);
    for (const auto& s : m_solutions)
        if (std::uint64_t(s->GetNumber()) == key) return s.get();
    return nullptr;
}

void KxTrimLineDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || !m_pList || m_solutions.empty()) return;
    m_list = IsDlgButtonChecked(kReport) ? 1 : 0;
    // The mode is tested along with the box, so extending never passes on a wish to delete points.
    m_delete = m_mode == KxTrimSolution::kTrim && IsDlgButtonChecked(kDelete) ? 1 : 0;
    m_elevation = IsDlgButtonChecked(kElevation) ? 1 : 0;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxTrimRun::Options options;
    options.mode = m_mode;
    options.list = m_list != 0;
    options.elevation = m_elevation != 0;
    options.remove = m_delete != 0;
    options.heightMode = m_heightMode;
    options.uniqueNames = KxCoreServices::Get().GetSetting(50) == 1;
    options.positionTolerance = KxCoreServices::Get().GetTolerance(0, 0);
    options.heightTolerance = KxCoreServices::Get().GetTolerance(1, 0);
    std::vector<KxTrimRun::Row> rows;
    // Rows are passed in list order with the texts as they now stand, including the user's edits.
    // The solutions refer to them by their first row, so none may be left out.
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxTrimRun::Row r;
        r.name = m_pList->GetItemText(row, kNameColumn);
        r.height = m_pList->GetItemText(row, kHeightColumn);
        r.code = m_pList->GetItemText(row, kCodeColumn);
        for (int column = kCodeColumn + 1; column < m_pList->GetColumnCount(); ++column)
            r.attributes.push_back(m_pList->GetItemText(row, column));
        rows.push_back(r);
    }
    std::vector<const KxTrimSolution*> solutions;
    for (const auto& s : m_solutions)
        solutions.push_back(s.get());
    KxTrimProjectTarget own(*project);
    // The project is the default target; a target set in m_pTarget takes its place.
    KxTrimRun run(m_pTarget ? *m_pTarget : own, options, Feedback());
    const int result = run.Run(solutions, rows, project->GetLineName(m_cutIndex).trimmed(), reports,
                               KxCoreServices::Get().GetObjectTypes());
    // Unusable names leave the dialog open with its solutions and select the row concerned, if one
    // is given, so that the user can correct it.
    if (result == KxTrimRun::kInvalidNames) {
        Feedback().Ask(QStringLiteral("LineDlg"), kTemplateId, 1095, 1,
                       KxTrimRun::InvalidNamesText(run.BadNames(), options.uniqueNames));
        if (run.BadRow() >= 0) m_pList->SetCurSel(int(run.BadRow()));
        return;
    }
    if (result == KxTrimRun::kFailed) {
        Feedback().Ask(QStringLiteral("LineDlg"), kTemplateId, 1095, 1, KxTrimRun::FailedText());
        return;
    }
    if (result != KxTrimRun::kDone) return;
    // The last name in the list, perhaps edited by the user, becomes the one from which numbering
    // goes on.
    m_cutName = m_pList->GetItemText(m_pList->GetItemCount() - 1, kNameColumn).trimmed();
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxTrimLineDialog::OnCancel()
{
    KxProject* project = GetProject();
    // Makes the cutting line the active one again. The index is checked against the present number
    // of lines, as the project may have changed while the dialog was open.
    if (project && m_cutIndex >= 0 && m_cutIndex < project->GetLineCount(0)) project->ActivateLineAt(m_cutIndex);
    EndTask();
    KxTaskDialog::OnCancel();
}

void KxTrimLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    using namespace kxtrimlinedialog;
    const std::optional<KxTrimSolution::Line> cut = CutLine();
    if (!dc || !cut) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor plain = kxw::ColorFromRef(colour);
    // Without layers both colours are the same, and the current solution does not stand out.
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour);
    const QPen previousPen = dc->SelectPen(QPen(active, 1));
    const QFont previousFont = dc->SelectFont(KxLineTaskLabel::Font(8.0 * size));
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_BASELINE);
    const QColor previousText = dc->SetTextColor(plain);
    const auto at = [&](double x, double y) { return KxLineTaskLabel::Device(x, y, pixelX, orgX, pixelY, orgY); };
    const auto polyline = [&](const std::vector<KxPoint>& points) {
        // Written as k + 1 < size so that an empty list draws nothing; size - 1 would wrap around
        // for an unsigned zero.
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            dc->MoveTo(at(points[k].x, points[k].y).x(), at(points[k].x, points[k].y).y());
            dc->LineTo(at(points[k + 1].x, points[k + 1].y).x(), at(points[k + 1].x, points[k + 1].y).y());
        }
    };
    std::vector<KxPoint> cutPoints;
    for (const auto& v : cut->vertices)
        cutPoints.emplace_back(v.x, v.y);
    polyline(cutPoints);

    const KxTrimSolution* current = CurrentSolution();
    const int currentRow = m_pList ? m_pList->GetCurSel() : -1;
    double before = 0.0, beyond = 0.0;
    const KxTrimSolution::Crossing* farBefore = nullptr;
    const KxTrimSolution::Crossing* farBeyond = nullptr;
    const double cutLength = cut->Length();
    for (const auto& s : m_solutions) {
        const bool isCurrent = s.get() == current;
        QPen dotted(isCurrent ? active : plain, 1);
        dotted.setStyle(Qt::DotLine);
        dc->SelectPen(dotted);
        const KxTrimSolution::Line& line = s->GetLine();
        const auto& crossings = s->Crossings();
        const bool hasStart = s->GetStartSide() >= 0, hasEnd = s->GetEndSide() >= 0;
        // Finds the stretch of the line to show. A missing side is replaced by an end of the line,
        // which differs by mode. When a line of length 100 is extended to a crossing at 112, from
        // is 100 and to is 112; when it is trimmed with a start crossing at 30 alone, the stretch
        // is 30 to 100.
        const double from = hasStart ? crossings[std::size_t(s->GetStartSide())].lineStation
                                     : (s->GetMode() == KxTrimSolution::kTrim ? 0.0 : line.Length());
        const double to = hasEnd ? crossings[std::size_t(s->GetEndSide())].lineStation
                                 : (s->GetMode() == KxTrimSolution::kTrim ? line.Length() : 0.0);
        std::vector<KxPoint> part;
        // The stations are sorted because from can exceed to, and Trace gets the lower one first.
        // Half their sum, 106 for 100 and 112, places the solution number.
        const double low = std::min(from, to), high = std::max(from, to);
        const KxTrimLegs legs(line);
        for (const auto& [px, py] : legs.Trace(low, high, kxtrimlinedialog::kArcStep))
            part.emplace_back(px, py);
        polyline(part);
        double x = 0.0, y = 0.0;
        legs.PositionAt((low + high) / 2.0, x, y);
        dc->SetTextColor(isCurrent ? active : plain);
        const QPoint middle = at(x, y);
        dc->ExtTextOut(middle.x() + 4, middle.y() + 3, 0, QRect(), QString::number(s->GetNumber()));
        // Counts up for existing sides alone, in the order used by AddRows, so each crossing gets
        // the name from its own row.
        int row = int(s->GetFirstRow());
        for (const std::int64_t side : {s->GetStartSide(), s->GetEndSide()}) {
            if (side < 0) continue;
            const KxTrimSolution::Crossing& c = crossings[std::size_t(side)];
            dc->SetTextColor(row == currentRow ? active : plain);
            const QString name = m_pList ? m_pList->GetItemText(row, kNameColumn).trimmed() : QString();
            const QPoint p = at(c.x, c.y);
            dc->ExtTextOut(p.x() + 4, p.y() + 3, 0, QRect(), name);
            ++row;
            // Looks for crossings outside the cutting line and keeps the farthest at either end.
            // With a cut length of 50, station 62 lies 12 beyond the end and station -3 lies 3
            // before the start.
            if (c.cutStation < 0.0 && -c.cutStation > before) {
                before = -c.cutStation;
                farBefore = &c;
            }
            if (c.cutStation > cutLength && c.cutStation - cutLength > beyond) {
                beyond = c.cutStation - cutLength;
                farBeyond = &c;
            }
        }
    }
    QPen dotted(plain, 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    // One dotted line from the end of the cutting line to the farthest crossing is enough, as
    // nearer ones lie along the same extension.
    if (farBefore) polyline({cutPoints.front(), KxPoint(farBefore->x, farBefore->y)});
    if (farBeyond) polyline({cutPoints.back(), KxPoint(farBeyond->x, farBeyond->y)});
    // Pen, text colour, alignment and font go back to what they were, so later drawing on the same
    // context is not affected.
    dc->SelectPen(previousPen);
    dc->SetTextColor(previousText);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}
