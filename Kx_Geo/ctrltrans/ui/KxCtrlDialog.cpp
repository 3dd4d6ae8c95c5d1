/*
 * Lets the user choose which coordinates of a second point set replace those of the project, with
 * one list for plan and one for height. The ticked flags in the rows of KxCtrlImport are the state
 * that counts: OnInitDialog and Preselect set them and ShowTicks copies them to the lists,
 * OnListCheck and CatchPoint change single ones, and OnOK acts on them. This works only while item
 * r of a list shows row r, which FillList sets up. Index 0 or false means plan, 1 or true height.
 */
#include "ctrltrans/ui/KxCtrlDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
using CtrlDlg = KxCtrlDialog;
constexpr unsigned kBadLimitPicture = 1085;
} // namespace

// The two list views are placeholders whose real controls OnInitDialog creates under the same ids;
// the limit labels stay empty until ShowTicks fills them.
KXW_REGISTER_RESOURCES(KxCtrlDialog)
{
    kxw::Dlg d(CtrlDlg::kTemplate, u"Passpunkt-Koordinaten importieren");
    d.font(u"Microsoft Sans Serif", 8).size(250, 250);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, u"Lage-Koordinaten").at(7, 6, 100, 8);
    d.placeholder(CtrlDlg::kPlanList, kxw::Kind::ListView).at(7, 16, 236, 80);
    d.button(CtrlDlg::kPlanPreselect, u"&Vorauswahl...").at(7, 100, 60, 14);
    d.label(CtrlDlg::kPlanLimit, u"").at(72, 103, 170, 8);
    d.label(-1, u"Höhen").at(7, 120, 100, 8);
    d.placeholder(CtrlDlg::kHeightList, kxw::Kind::ListView).at(7, 130, 236, 80);
    d.button(CtrlDlg::kHeightPreselect, u"V&orauswahl...").at(7, 214, 60, 14);
    d.label(CtrlDlg::kHeightLimit, u"").at(72, 217, 170, 8);
    d.check(CtrlDlg::kWriteReport, u"&Protokoll erstellen").at(7, 234, 80, 10);
    d.defButton(IDOK, u"OK").at(189, 231, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxCtrlDialog, KxTaskDialog)
    .on(kxm::ListCheck, &CtrlDlg::OnListCheck)
    .on(kxm::ListClick, &CtrlDlg::OnListClick)
    .onControl(kxm::BN_CLICKED, CtrlDlg::kPlanPreselect, &CtrlDlg::OnPlanPreselect)
    .onControl(kxm::BN_CLICKED, CtrlDlg::kHeightPreselect, &CtrlDlg::OnHeightPreselect);

// The second point set is kept as a bare pointer and read when the lists are filled and when
// deviations are drawn, so it must outlive the dialog. Base and wanted kind are set before Create
// so that they are ready for whatever it starts.
KxCtrlDialog::KxCtrlDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* second, std::vector<std::int64_t> block)
    : KxTaskDialog(kTemplate, parent), m_pSecond(second), m_block(std::move(block)), m_ownFeedback(this)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

// Defined here, where KxListCtrl is a complete type, as the unique_ptr members need that to delete
// it.
KxCtrlDialog::~KxCtrlDialog() = default;

bool KxCtrlDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    CheckDlgButton(kWriteReport, 1);
    m_pImport = std::make_unique<KxCtrlImport>(GetProject() ? GetProject()->GetPointArray() : nullptr, m_pSecond);
    const QString titles[2] = {QStringLiteral("Passpunkt        |Rechtswert    |Hochwert      |Abweichung"),
                               QStringLiteral("Passpunkt        |Höhe         |Abweichung")};
    for (const bool height : {false, true}) {
        auto list = std::make_unique<KxListCtrl>();
        if (list->Create(height ? kHeightList : kPlanList, this, nullptr)) {
            list->SetTitle(titles[height ? 1 : 0], 1.0);
            list->SetListMode(1, 0);
        }
        (height ? m_pHeightList : m_pPlanList) = std::move(list);
        m_limits[height ? 1 : 0] = m_pImport->LimitText(height);
        FillList(height);
    }
    // The rows of a posted block take precedence; without one, each list is ticked up to its own
    // limit. ShowTicks runs either way, so the label shows a limit even when it did not choose the
    // ticks.
    if (!m_block.empty()) m_pImport->Preselect(m_block);
    for (const bool height : {false, true}) {
        if (m_block.empty()) m_pImport->ApplyLimit(height, GetDouble(m_limits[height ? 1 : 0]));
        ShowTicks(height);
    }
    InitDraw(1);
    return true;
}

// Shows the name from the project but the values from the second point set, so the user sees what
// would come in. A row without a deviation gets an empty last column.
void KxCtrlDialog::FillList(bool height)
{
    KxListCtrl* list = GetList(height);
    KxPointArray* document = GetProject() ? GetProject()->GetPointArray() : nullptr;
    if (!list || !document) return;
    const std::vector<KxCtrlImportRow>& rows = m_pImport->Rows(height);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const KxCtrlImportRow& row = rows[r];
        double x = 0, y = 0, z = 0;
        const std::uint32_t v = m_pSecond->GetPoint(m_pImport->SecondIndex(row.pair), &x, &y, &z);
        QString text = document->GetName(m_pImport->DocumentIndex(row.pair)).trimmed() + u'|';
        text += height ? KxPointArray::FormatZ(z, v, 0, u'.', 0)
                       : KxPointArray::FormatX(x, v, 0, u'.', 0) + u'|' + KxPointArray::FormatY(y, v, 0, u'.', 0);
        text += u'|';
        if (row.hasDeviation)
            text += height ? KxStdFile::FormatDeltaH(row.deviation, 1, u'.', 0)
                           : KxStdFile::FormatDist(row.deviation, 1, u'.', 0);
        // Stopping at the first refused item keeps the items and the rows in step; the list may
        // then be shorter, so ShowTicks checks both lengths.
        if (list->InsertItem(int(r), text, std::uint64_t(r), 0) < 0) break;
    }
}

void KxCtrlDialog::ShowTicks(bool height)
{
    SetDlgItemText(int(height ? kHeightLimit : kPlanLimit),
                   kxw::Format(QStringLiteral("Maximale Abweichung %s m."), m_limits[height ? 1 : 0]));
    KxListCtrl* list = GetList(height);
    const std::vector<KxCtrlImportRow>& rows = m_pImport->Rows(height);
    for (int r = 0; list && r < list->GetItemCount() && r < int(rows.size()); ++r)
        list->SetCheck(r, rows[std::size_t(r)].ticked ? 1 : 0);
    if (list) list->Invalidate();
}

void KxCtrlDialog::Preselect(bool height)
{
    kxw::Wnd* button = GetDlgItem(int(height ? kHeightPreselect : kPlanPreselect));
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    KxMiniDialog box(at, height ? QStringLiteral("Bis Höhendifferenz (m)") : QStringLiteral("Bis Abweichung (m)"),
                     m_limits[height ? 1 : 0], this);
    if (box.DoModal() != IDOK) return;
    // Letters would be a limit of 0 and untick every row; the last limit stays.
    const QString limit = box.GetText().trimmed();
    if (!KxNumberField::IsNumber(limit)) {
        m_pFeedback->Ask(QStringLiteral("Dialog"), kTemplate, kBadLimitPicture, 0, kxw::DataExchange::MsgNumber());
        return;
    }
    // The limit is kept as the typed text, which the label and the next input box show, and is
    // turned into a number only for use. The other list keeps its own limit and ticks.
    m_limits[height ? 1 : 0] = limit;
    m_pImport->ApplyLimit(height, GetDouble(m_limits[height ? 1 : 0]));
    ShowTicks(height);
}

void KxCtrlDialog::OnPlanPreselect()
{
    Preselect(false);
}

void KxCtrlDialog::OnHeightPreselect()
{
    Preselect(true);
}

// A handle other than that of the height list counts as plan, also when there is no height list.
bool KxCtrlDialog::IsHeightList(kxw::LPARAM list) const
{
    return m_pHeightList && m_pHeightList->GetSafeHwnd().toLParam() == list;
}

// Copies the state of the box into its row, which is what OK reads. Range-end messages and rows
// out of range are ignored.
kxw::LRESULT KxCtrlDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM list)
{
    const bool height = IsHeightList(list);
    std::vector<KxCtrlImportRow>& rows = m_pImport->Rows(height);
    if (!check.rangeEnd && check.row >= 0 && check.row < int(rows.size()))
        rows[std::size_t(check.row)].ticked = check.state != 0;
    return 0;
}

kxw::LRESULT KxCtrlDialog::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    const std::vector<KxCtrlImportRow>& rows = m_pImport->Rows(IsHeightList(list));
    if (click.row < 0 || click.row >= int(rows.size())) return 0;
    const std::int64_t index = m_pImport->DocumentIndex(rows[std::size_t(click.row)].pair);
    if (index != m_nHotPoint) GotoPoint(index);
    return 0;
}

// Ctrl is read once, so both lists get the same treatment. Each row flips by itself: ticked in
// plan and not in height becomes the reverse. A point found in neither list changes nothing, yet 1
// is returned.
int KxCtrlDialog::CatchPoint(std::int64_t index)
{
    const bool toggle = kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL);
    for (const bool height : {false, true}) {
        KxListCtrl* list = GetList(height);
        const std::int64_t row = m_pImport ? m_pImport->RowOf(height, index) : -1;
        if (!list || row < 0) continue;
        if (toggle) {
            KxCtrlImportRow& entry = m_pImport->Rows(height)[std::size_t(row)];
            entry.ticked = !entry.ticked;
            list->SetCheck(int(row), entry.ticked ? 1 : 0);
        }
        list->SetCurSel(int(row));
    }
    return 1;
}

void KxCtrlDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                        double size)
{
    KxPointArray* document = GetProject() ? GetProject()->GetPointArray() : nullptr;
    if (!dc || !document || !m_pImport) return;
    for (const KxCtrlImportRow& row : m_pImport->Rows(false)) {
        // Written as a negation so that a NaN deviation is skipped as well; exactly 10 m is
        // skipped too.
        if (!row.hasDeviation || !(row.deviation < 10.0)) continue;
        double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0;
        document->GetPoint(m_pImport->DocumentIndex(row.pair), &x, &y, &z);
        m_pSecond->GetPoint(m_pImport->SecondIndex(row.pair), &sx, &sy, &sz);
        // With size 1 a shift of 0.02 m is drawn 20 m long. Ticks play no part, so unticked rows
        // are drawn as well.
        const double k = 1000.0 * size;
        dc->MoveTo(GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(x + k * (sx - x), y + k * (sy - y), pixelX, orgX, pixelY, orgY));
    }
}

void KxCtrlDialog::OnOK()
{
    KxProject* project = GetProject();
    // The base OnOK is not reached here, so the task does not end.
    if (!project || !m_pImport) return;
    if (IsDlgButtonChecked(kWriteReport)) {
        // The report is written while the project still holds its old coordinates.
        if (KxReports* reports = KxCoreServices::Get().GetReports(1))
            m_pImport->WriteReport(*reports, !m_block.empty(), project->GetName(0), m_secondName);
    }
    const std::vector<KxCtrlReplacement> replacements = m_pImport->Replacements();
    int changed = 0;
    // The group is closed only if it was opened. The count stays 0 with nothing to replace, a
    // refused group or calls that all return 0, and each of these leads to the message below.
    if (!replacements.empty() && project->StartUndoGroup(0, 0)) {
        for (const KxCtrlReplacement& r : replacements)
            changed += project->SetTaskPointCoordinates(r.index, KxPoint3D(r.record.x, r.record.y, r.record.z),
                                                        r.record.validity, *m_pFeedback);
        project->CloseUndoGroup();
    }
    if (!changed) m_pFeedback->Ask(kxctrltexts::Module(), 0, 1050, 0, 1004u);
    KxTaskDialog::OnOK();
}
