// KxCheckDistDialog: taped distances against the coordinates.

#include "linecons/ui/KxCheckDistDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "linecons/KxCheckDistFile.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcalc/KxTolDistRule.h"
#include "ptcalc/ui/KxTolDistDialog.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QPen>
#include <algorithm>

namespace kxcheckdistdialog
{
// The column order is a contract: RowOf, ShowEntry, SaveDistances and RecomputeList address the
// columns by the numbers 0 to 5. The bar separates columns here and in the row texts, and kColumns
// must equal the number of titles.
const QString kTitles =
    QStringLiteral("Von Punkt          |Nach Punkt         |Gemessen (m)  |3D     |Gerechnet (m) |Diff (mm)");
const QString kModule = QStringLiteral("CheckDlg");
constexpr std::uint32_t kEntryColour = 0x808000;
constexpr int kColumns = 6;
} // namespace kxcheckdistdialog

KXW_REGISTER_RESOURCES(KxCheckDistDialog)
{
    using D = KxCheckDistDialog;
    kxw::Dlg d(D::kTemplateId, u"Spannmaß-Kontrolle");
    d.font(u"Microsoft Sans Serif", 8)
        .size(250, 172)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Only keeps the place and the id; OnInitDialog creates the real list control under kList.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 236, 70);
    d.group(D::kGroup, u"Strecke").at(7, 80, 236, 36);
    d.label(D::kStartLabel, u"&Anfangspunkt").at(14, 89, 60, 8);
    d.label(D::kEndLabel, u"&Endpunkt").at(78, 89, 60, 8);
    d.label(D::kMeasuredLabel, u"&Gemessen").at(142, 89, 40, 8);
    d.check(D::kSpace, u"&3D").at(184, 89, 24, 8);
    d.edit(D::kStart).at(14, 99, 60, 12);
    d.edit(D::kEnd).at(78, 99, 60, 12);
    d.edit(D::kMeasured).at(142, 99, 40, 12);
    d.button(D::kDelete, u"X").at(186, 98, 20, 14);
    // As the default button this makes Enter take the entry and move on. IDOK therefore does not
    // end this dialog; IDCANCEL does.
    d.defButton(IDOK, u">>").at(210, 98, 26, 14);
    d.end();
    d.button(D::kTolerance, u"&Toleranz...").at(7, 120, 60, 14);
    d.label(D::kToleranceText, u"").at(72, 123, 171, 8);
    d.check(D::kReduce, u"&Im Geländehorizont").at(7, 138, 100, 10);
    d.button(D::kCorrection, u"&Korrektion...").at(113, 136, 60, 14);
    d.button(D::kLoad, u"&Laden...").at(7, 154, 56, 14);
    d.button(D::kSave, u"Speichern...").at(67, 154, 56, 14);
    d.button(D::kReport, u"&Protokoll...").at(127, 154, 56, 14);
    d.button(IDCANCEL, u"Schließen").at(187, 154, 56, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The 3D box has no handler: its state is read when an entry is formed or a point is picked, and
// rows already in the list keep their own mark.
KXW_MAP(KxCheckDistDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxCheckDistDialog::OnListClick)
    .onControl(kxm::EN_SETFOCUS, KxCheckDistDialog::kStart, &KxCheckDistDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCheckDistDialog::kEnd, &KxCheckDistDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCheckDistDialog::kMeasured, &KxCheckDistDialog::OnFocusField)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kDelete, &KxCheckDistDialog::OnDeleteClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kTolerance, &KxCheckDistDialog::OnToleranceClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kReduce, &KxCheckDistDialog::OnReduceClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kCorrection, &KxCheckDistDialog::OnCorrectionClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kLoad, &KxCheckDistDialog::OnLoadClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kSave, &KxCheckDistDialog::OnSaveClicked)
    .onControl(kxm::BN_CLICKED, KxCheckDistDialog::kReport, &KxCheckDistDialog::OnReportClicked);

KxCheckDistDialog::KxCheckDistDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // By default this points to the dialog's own member. A reduction given through SetReduction
    // has to outlive its use here, and Check then leaves its reference system alone.
    m_pReduction = &m_projectReduction;
    Create(kTemplateId, parent);
}

KxCheckDistDialog::~KxCheckDistDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxCheckDistDialog::OnInitDialog()
{
    // The three members get usable values before the settings are asked, in case nothing is
    // stored. OnCancel puts the new values into the same members before it saves.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = 1.0;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("CheckDistDialog"));
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    // Each inner list is a band of controls, from top to bottom. The four buttons of the lowest
    // template row form two bands.
    const std::vector<std::vector<int>> bands{{kGroup},
                                              {kStartLabel, kEndLabel, kMeasuredLabel, kSpace},
                                              {kStart, kEnd, kMeasured, kDelete, IDOK},
                                              {kTolerance, kToleranceText},
                                              {kReduce, kCorrection},
                                              {kLoad, kSave},
                                              {kReport, IDCANCEL}};
    for (const std::vector<int>& controls : bands) {
        const int band = AddResizingBand(0);
        for (const int id : controls)
            AddResizingCtrl(band, unsigned(id), 0);
    }
    KxTaskDialog::OnInitDialog();
    // The restored size is applied after the bands are registered, because they govern how the
    // controls follow a change of size.
    SetSize(m_nWidth, m_nHeight);
    // The array goes in with the values of m_tolerance, so a coefficient the rule does not set
    // keeps its default.
    double coefficients[3] = {m_tolerance.a, m_tolerance.b, m_tolerance.c};
    KxTolDistRule(KxServices::Get().GetPersist()).GetFormula(coefficients);
    ShowTolerance(coefficients);
    auto list = std::make_unique<KxListCtrl>();
    // If the list can't be created, m_pList stays null and the dialog still opens. That is why the
    // methods working on the list test the pointer first.
    if (list->Create(kList, this, nullptr, 1)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kxcheckdistdialog::kTitles, m_dFactor);
        // Columns 0, 1 and 3 hold text (the two names and the 3D mark), columns 2, 4 and 5 hold
        // numbers, hence two sort modes.
        for (const int column : {0, 1, 3})
            m_pList->SetSortModus(column, 2, 1);
        for (const int column : {2, 4, 5})
            m_pList->SetSortModus(column, 3, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    CreateTips();
    SetUpReduction();
    if (kxw::Wnd* start = GetDlgItem(kStart)) GotoDlgCtrl(start);
    OnFocus();
    InitDraw(0);
    // False tells the dialog framework that the focus has already been placed, here in the start
    // field; true would let it choose the control itself.
    return false;
}

void KxCheckDistDialog::CreateTips()
{
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (!m_pTips->Create(this)) return;
    // utf16() points into the string's own buffer, so both texts are named variables that outlive
    // the calls below.
    const QString next = QStringLiteral("Nächster Eintrag"), remove = QStringLiteral("Eintrag löschen");
    if (kxw::Wnd* button = GetDlgItem(IDOK))
        m_pTips->AddWindowTool(button, reinterpret_cast<const char16_t*>(next.utf16()));
    if (kxw::Wnd* button = GetDlgItem(kDelete))
        m_pTips->AddWindowTool(button, reinterpret_cast<const char16_t*>(remove.utf16()));
}

void KxCheckDistDialog::SetUpReduction()
{
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    if (kxw::Wnd* box = GetDlgItem(kReduce)) box->EnableWindow(canReduce);
    // The box is unticked as well as disabled, because Reduce looks only at the tick. Without the
    // preset an enabled box keeps the state it has.
    if (!canReduce)
        CheckDlgButton(kReduce, 0);
    else if (KxDatum::PresetReduction())
        CheckDlgButton(kReduce, 1);
}

void KxCheckDistDialog::ShowTolerance(const double* coefficients)
{
    // m_tolerance is changed only here, so the shown formula and the one given to the report
    // agree. With 0.02, 0.0005 and 0.001 a distance of 100 m is allowed 0.02 + 0.05 + 0.01 = 0.08.
    m_tolerance = {coefficients[0], coefficients[1], coefficients[2]};
    SetDlgItemText(kToleranceText, kxw::Format(QStringLiteral("%.4f + %.6f * D(m) + %.6f*Sqrt(D)"), m_tolerance.a,
                                               m_tolerance.b, m_tolerance.c));
}

KxCheckDist KxCheckDistDialog::Check()
{
    KxProject* project = GetProject();
    // The reference system is asked anew: "&Korrektion..." may have made one while the dialog is open.
    if (m_pReduction == &m_projectReduction) m_projectReduction.SetDatum(project ? project->GetDatum() : nullptr);
    // A new object for each call takes the box and the reference system as they are now. A caller
    // that changes either has to call Check again and must not go on with an older result.
    KxCheckDist check(project, m_pReduction, Feedback());
    check.SetReduce(Reduce());
    return check;
}

QString KxCheckDistDialog::RowTextAt(int row)
{
    // An empty text for a row outside the list matters to OnOK: it differs from a valid entry, so
    // an entry at the position after the last row is inserted.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    QStringList columns;
    for (int column = 0; column < kxcheckdistdialog::kColumns; ++column)
        columns << m_pList->GetItemText(row, column);
    // Joined in the same form in which rows are inserted, so that OnOK can compare the texts
    // directly.
    return columns.join(u'|');
}

// The caller must make sure that the list exists and the row is in it; nothing is tested here. The
// numbers come back from the shown text and so have its decimals. Column 5 is left out, because it
// follows from the measured and the computed distance.
KxCheckDist::Row KxCheckDistDialog::RowOf(int row)
{
    KxCheckDist::Row result;
    result.start = m_pList->GetItemText(row, 0).trimmed();
    result.end = m_pList->GetItemText(row, 1).trimmed();
    result.measured = GetDouble(m_pList->GetItemText(row, 2));
    result.mark3D = m_pList->GetItemText(row, 3).trimmed();
    result.computed = GetDouble(m_pList->GetItemText(row, 4));
    return result;
}

void KxCheckDistDialog::ShowEntry(int row)
{
    // The list is tested first, so the reads below are reached only for an existing row. A row
    // such as -1 empties all fields.
    const bool inList = m_pList && row >= 0 && row < m_pList->GetItemCount();
    SetDlgItemText(kStart, inList ? m_pList->GetItemText(row, 0).trimmed() : QString());
    SetDlgItemText(kEnd, inList ? m_pList->GetItemText(row, 1).trimmed() : QString());
    SetDlgItemText(kMeasured, inList ? m_pList->GetItemText(row, 2).trimmed() : QString());
    // Any text in the mark column counts as 3D; its wording does not matter.
    CheckDlgButton(kSpace, inList && !m_pList->GetItemText(row, 3).trimmed().isEmpty() ? 1 : 0);
    NotifyChanged(0, nullptr);
}

QString KxCheckDistDialog::FormatEntry()
{
    KxCheckDist::Row row;
    const QString start = GetDlgItemText(kStart).trimmed();
    const QString end = GetDlgItemText(kEnd).trimmed();
    const double measured = GetDouble(GetDlgItemText(kMeasured));
    // MakeEntry checks the fields and fills the row, including the computed distance. The empty
    // result is the sign for OnOK to insert nothing.
    if (!Check().MakeEntry(start, end, measured, IsDlgButtonChecked(kSpace) != 0, row)) return QString();
    return KxCheckDist::RowText(row, KxCheckDist::Decimals());
}

void KxCheckDistDialog::OnOK()
{
    if (!m_pList) return;
    const QString text = FormatEntry();
    int count = m_pList->GetItemCount();
    int selected = m_pList->GetCurSel();
    if (!text.isEmpty()) {
        // Without a selection the entry goes to the end of the list.
        if (selected < 0 || selected > count) selected = count;
        // An entry equal to the selected row is not inserted a second time; the button then only
        // steps on. With 3 rows and row 1 selected, an unchanged entry leads to row 2 of 3. A
        // changed one is inserted at 1, which makes 4 rows, and the former row 1 is shown next as
        // row 2.
        if (RowTextAt(selected) != text) {
            m_pList->InsertItem(selected, text);
            ++count;
        }
        ++selected;
    }
    const int shown = std::min(count, selected);
    if (shown < count) {
        ShowEntry(shown);
    } else {
        // Past the last row the old end point becomes the next start point, so a traverse 101-102,
        // 102-103 needs only the new end each time. m_bTaking keeps CatchPoint from writing into
        // the fields while they are being moved.
        m_bTaking = false;
        SetDlgItemText(kStart, GetDlgItemText(kEnd).trimmed());
        SetDlgItemText(kEnd, QString());
        SetDlgItemText(kMeasured, QString());
        m_bTaking = true;
    }
    if (shown >= 0 && shown < count) m_pList->SetCurSel(shown);
    // With the start carried over, the end is the next thing to enter. When a complete row is
    // shown, the focus goes to the start.
    const bool toEnd = !GetDlgItemText(kStart).trimmed().isEmpty() && GetDlgItemText(kEnd).trimmed().isEmpty();
    if (kxw::Wnd* next = GetDlgItem(toEnd ? kEnd : kStart)) GotoDlgCtrl(next);
    OnFocus();
    NotifyChanged(0, nullptr);
}

void KxCheckDistDialog::OnDeleteClicked()
{
    if (!m_pList) return;
    const int selected = m_pList->GetCurSel();
    if (selected < 0 || !m_pList->DeleteItem(selected)) return;
    // The selection is asked again, because the deletion shifts the rows. If none is left, the
    // fields keep the values of the deleted row.
    const int now = m_pList->GetCurSel();
    if (now >= 0) ShowEntry(now);
    NotifyChanged(0, nullptr);
}

void KxCheckDistDialog::OnFocusField()
{
    OnFocus();
}

void KxCheckDistDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click that hits no row leaves the fields as they are, although ShowEntry would empty them
    // for a negative row.
    if (click.row >= 0) ShowEntry(click.row);
}

void KxCheckDistDialog::RecomputeList()
{
    if (!m_pList) return;
    // One object serves the whole loop, so that all rows are computed under the same reduction.
    const KxCheckDist check = Check();
    const int decimals = KxCheckDist::Decimals();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCheckDist::Row entry = RowOf(row);
        // A row that can't be computed, for instance because a point no longer exists, keeps its
        // old numbers, and the loop goes on.
        if (!check.Recompute(entry)) continue;
        // Columns 4 and 5 are written together, because the difference depends on the computed
        // distance. The measured value in column 2 is input and is not touched.
        m_pList->SetItemText(row, 4, QString::number(entry.computed, 'f', decimals));
        m_pList->SetItemText(row, 5, QString::number(KxCheckDist::DiffMm(entry.computed, entry.measured)));
    }
}

void KxCheckDistDialog::OnReduceClicked()
{
    RecomputeList();
    NotifyChanged(0, nullptr);
}

void KxCheckDistDialog::OnCorrectionClicked()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kCorrection);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // Leaving the pages without a result changes nothing here.
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    if (project->CanReduceObs()) {
        if (kxw::Wnd* box = GetDlgItem(kReduce)) box->EnableWindow(true);
    } else {
        CheckDlgButton(kReduce, 0);
        if (kxw::Wnd* box = GetDlgItem(kReduce)) box->EnableWindow(false);
        // With the reduction gone, rows computed under it have to be brought back to the unreduced
        // distance. The tick must be removed first, since Check reads it.
        RecomputeList();
    }
    NotifyChanged(0, nullptr);
}

void KxCheckDistDialog::OnToleranceClicked()
{
    KxTolDistDialog dialog(this);
    if (dialog.DoModal() != IDOK) return;
    // The list shows no tolerance, so no row needs computing again. The new coefficients count
    // from the next report on.
    ShowTolerance(dialog.Coefficients());
}

bool KxCheckDistDialog::LoadDistances(const QString& path)
{
    if (!m_pList) return false;
    m_fileName = path;
    std::vector<KxCheckDistFile::Entry> entries;
    if (!KxCheckDistFile::Load(path, entries, Feedback())) return false;
    const KxCheckDist check = Check();
    const int decimals = KxCheckDist::Decimals();
    int made = 0;
    for (const KxCheckDistFile::Entry& entry : entries) {
        KxCheckDist::Row row;
        if (!check.MakeLoaded(entry.start, entry.end, GetDouble(entry.measured), entry.mark3D, row)) continue;
        // The old list is cleared only when the first usable entry turns up, so a file without one
        // leaves it intact. If the first two of five entries are refused, the clearing happens at
        // the third and three rows result.
        if (made++ == 0) m_pList->DeleteAllItems();
        m_pList->InsertItem(m_pList->GetItemCount(), KxCheckDist::RowText(row, decimals));
    }
    if (made == 0) {
        Feedback().Ask(kxcheckdistdialog::kModule, 0, 1050, 0, 1004u);
        return false;
    }
    // At least one row exists at this point, so row 0 can be selected and shown.
    m_pList->SetCurSel(0);
    ShowEntry(0);
    return true;
}

void KxCheckDistDialog::OnLoadClicked()
{
    KxFileDialog dialog(1, QString(), m_fileName, 0, QString(), this);
    dialog.m_pTitle = QStringLiteral("Strecken laden");
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return;
    LoadDistances(dialog.GetPathName());
}

bool KxCheckDistDialog::SaveDistances(const QString& path, int mode)
{
    if (!m_pList || m_pList->GetItemCount() == 0) return false;
    m_fileName = path;
    std::vector<KxCheckDistFile::Entry> entries;
    // Only the input columns 0 to 3 are saved. The computed distance and the difference are made
    // anew from the coordinates when the file is loaded.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        entries.push_back({m_pList->GetItemText(row, 0).trimmed(), m_pList->GetItemText(row, 1).trimmed(),
                           m_pList->GetItemText(row, 2).trimmed(), m_pList->GetItemText(row, 3).trimmed()});
    return KxCheckDistFile::Save(path, mode, entries, Feedback());
}

void KxCheckDistDialog::OnSaveClicked()
{
    // Tested before the file dialog as well as in SaveDistances, so the user is not asked for a
    // name when there is nothing to save.
    if (!m_pList || m_pList->GetItemCount() == 0) return;
    // The default name is proposed only until a file has been loaded or saved; after that the last
    // path is used.
    const QString proposal = m_fileName.isEmpty() ? KxCheckDistFile::DefaultName() : m_fileName;
    KxFileDialog dialog(0, QString(), proposal, KxFileDialog::kOverwritePrompt, QString(), this);
    dialog.m_pTitle = QStringLiteral("Strecken sichern");
    dialog.m_ExistMode = 0;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return;
    // Only an explicit choice of appending keeps the content of an existing file; the other modes
    // write a new one.
    const int mode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxCheckDistFile::kAppend : KxCheckDistFile::kNew;
    SaveDistances(dialog.GetPathName(), mode);
}

bool KxCheckDistDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!m_pList || m_pList->GetItemCount() == 0 || !reports) return false;
    std::vector<KxCheckDist::Row> rows;
    // The rows go into the report in the order of the list.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        rows.push_back(RowOf(row));
    // The rows carry the distances as listed; the tolerance is the one currently shown in the
    // dialog.
    if (!Check().WriteReport(rows, m_tolerance, *reports)) return false;
    reports->ShowListReport();
    // Brings the focus back from the report window to the dialog.
    SetFocus();
    return true;
}

void KxCheckDistDialog::OnReportClicked()
{
    WriteReport();
}

int KxCheckDistDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!m_bTaking || !project || index < 0 || index >= project->GetPointCount()) return 0;
    const QString name = project->GetPointName(index, 0).trimmed();
    // The focused field decides what a pick means, and the focus moves on after it. Picking A and
    // then B from the start field fills both names and ends in the measured field, where a third
    // pick is refused with 0.
    if (HasFocus(kStart)) {
        SetDlgItemText(kStart, name);
        if (kxw::Wnd* next = GetDlgItem(kEnd)) GotoDlgCtrl(next);
    } else if (HasFocus(kEnd)) {
        SetDlgItemText(kEnd, name);
        if (kxw::Wnd* next = GetDlgItem(kMeasured)) GotoDlgCtrl(next);
    } else {
        return 0;
    }
    OnFocus();
    const QString start = GetDlgItemText(kStart).trimmed(), end = GetDlgItemText(kEnd).trimmed();
    const KxCheckDist::Distance distance = Check().Compute(start, end, IsDlgButtonChecked(kSpace) != 0);
    // The distance is proposed as soon as both points are found, and it stands until the user
    // types the taped value over it. The same point at both ends only gives a warning sound and is
    // not refused.
    if (distance.found) {
        SetDlgItemText(kMeasured, KxStdFile::FormatDist(distance.value, 1, u'.', 0));
        if (start == end) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
    }
    NotifyChanged(0, nullptr);
    return 1;
}

int KxCheckDistDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    // Flags 0 is a mere movement of the mouse. A left click is reported as taken although it
    // changes nothing, other clicks are not.
    if (flags != 0) return flags == 1 ? 1 : 0;
    // The rubber band from the start point follows the mouse while the end point is still empty.
    const bool band = !GetDlgItemText(kStart).trimmed().isEmpty() && GetDlgItemText(kEnd).trimmed().isEmpty();
    // Once the band is no longer wanted, the old m_bCursor lets exactly one more call through.
    // That call clears the flag and asks for the redraw that removes the last line; later
    // movements return here.
    if (!band && !m_bCursor) return 0;
    m_bCursor = band;
    m_dCursorX = x;
    m_dCursorY = y;
    NotifyChanged(0, nullptr);
    return 0;
}

void KxCheckDistDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    KxProject* project = GetProject();
    if (!dc || !project) return;
    const auto segment = [&](const QString& start, const QString& end, const QPen& pen) {
        const std::int64_t a = project->GetPointIndex(start, nullptr);
        const std::int64_t b = project->GetPointIndex(end, nullptr);
        // A line with an unknown end point is left out and the others are still drawn. The names
        // are looked up at each drawing, because the list holds no point indices.
        if (a < 0 || b < 0) return;
        const KxPoint3D p = project->GetPoint3D(a), q = project->GetPoint3D(b);
        dc->SelectPen(pen);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(q.x, q.y, pixelX, orgX, pixelY, orgY));
    };
    // The pen is put back at the end. An early return added below this line would leave the caller
    // with a changed pen.
    const QPen previous = dc->GetPen();
    QPen entry(kxw::ColorFromRef(kxcheckdistdialog::kEntryColour), 1);
    entry.setStyle(Qt::DotLine);
    const QString start = GetDlgItemText(kStart).trimmed(), end = GetDlgItemText(kEnd).trimmed();
    if (!start.isEmpty() && !end.isEmpty()) segment(start, end, entry);
    const std::int64_t from = start.isEmpty() ? -1 : project->GetPointIndex(start, nullptr);
    // The free line needs an existing start point and an empty end field; once the end is filled,
    // the dotted line above takes its place.
    if (m_bCursor && end.isEmpty() && from >= 0) {
        const KxPoint3D p = project->GetPoint3D(from);
        dc->SelectPen(entry);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(m_dCursorX, m_dCursorY, pixelX, orgX, pixelY, orgY));
    }
    if (m_pList) {
        // Without layers the selected row is drawn in the same colour as the others.
        std::uint32_t active = colour;
        if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
        const int selected = m_pList->GetCurSel();
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            segment(m_pList->GetItemText(row, 0).trimmed(), m_pList->GetItemText(row, 1).trimmed(),
                    QPen(kxw::ColorFromRef(row == selected ? active : colour), 1));
    }
    dc->SelectPen(previous);
}

void KxCheckDistDialog::OnCancel()
{
    // Size and column factor are read before the base call ends the task. This is the only place
    // where the settings are saved. Without a list the loaded factor is kept.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
