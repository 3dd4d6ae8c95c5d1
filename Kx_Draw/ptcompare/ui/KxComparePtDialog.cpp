/*
 * Lets the user set up a comparison of the project's points with those of another open project and
 * runs it from OK. OnInitDialog loads the stored options and fills the lists; afterwards
 * UpdateEnabling follows the live controls, while the members wait for the data exchange. OnOK
 * checks the tolerances, copies the members into KxPointComparison::Options and runs the
 * comparison between StartProcess and EndProcess. The block of new names then stays in m_pChanges
 * until GetUndoData moves it out, which the handler installed at the end does once DoModal has
 * returned IDOK.
 */
#include "ptcompare/ui/KxComparePtDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxComparePtDecision.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "ptcompare/KxPointComparison.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxComparePtDialog)
{
    using D = KxComparePtDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Vergleiche Punkte");
    d.font(u"Microsoft Sans Serif", 8).size(300, 216);
    d.group(-1, u"Vergleichspunkte").at(7, 7, 140, 96);
    d.label(-1, u"&Von Projekt").at(14, 19, 120, 8);
    d.dropList(D::kSecond).at(14, 29, 126, 60);
    d.check(D::kVectors, u"&Differenzen darstellen").at(14, 47, 126, 10);
    d.radio(D::kPositionVectors, u"&Lage", Group).at(24, 60, 50, 10);
    d.radio(D::kHeightVectors, u"&Höhe").at(80, 60, 50, 10);
    d.check(D::kSelect, u"&Selektiere zugeordnete Punkte", Group).at(14, 80, 130, 10);
    d.end();
    d.group(-1, u"Methode").at(153, 7, 140, 96);
    d.radio(D::kByName, u"&Zuordnung gleicher Punktnamen", Group).at(160, 19, 130, 10);
    d.radio(D::kByPosition, u"&Gleiche (oder beste) Position").at(160, 31, 130, 10);
    d.label(-1, u"Lage&toleranz (m)", Group).at(164, 47, 84, 8);
    d.edit(D::kHzTolerance).at(252, 45, 36, 12);
    d.check(D::kUseVtTolerance, u"&Auch Höhentoleranz (m)").at(164, 61, 88, 10);
    d.edit(D::kVtTolerance).at(252, 60, 36, 12);
    d.check(D::kRename, u"&Umbenennen").at(164, 80, 110, 10);
    d.end();
    d.group(-1, u"Differenzprojekt").at(7, 108, 286, 62);
    d.check(D::kDifferenceProject, u"&Differenzprojekt erstellen").at(14, 119, 130, 10);
    d.label(-1, u"&Z-Koordinate aus").at(14, 135, 60, 8);
    d.dropList(D::kSource).at(76, 133, 90, 80);
    d.label(-1, u"&Dimension").at(174, 135, 38, 8);
    d.dropList(D::kDimension).at(214, 133, 72, 40);
    d.label(-1, u"&Einheit").at(14, 152, 60, 8);
    d.dropList(D::kLengthUnit).at(76, 150, 90, 100);
    d.label(D::kSlash, u"/").at(174, 152, 8, 8);
    d.dropList(D::kTimeUnit).at(184, 150, 102, 100);
    d.end();
    d.check(D::kList, u"&Protokoll erstellen und zeigen").at(7, 177, 140, 10);
    d.check(D::kListPaired, u"&Nur zugeordnete Punkte").at(153, 177, 140, 10);
    d.defButton(IDOK, u"OK").at(183, 195, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(243, 195, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

namespace kxcompareptdialog
{
// The position of a part is the value that is stored and handed to the comparison, so reordering
// or inserting parts changes the meaning of saved settings. UpdateEnabling also relies on index 1
// of kDimensions being the velocity.
const QString kSources =
    QStringLiteral("Höhendifferenz|Differenz im Rechtswert|Differenz im Hochwert|Abstand in der Lage|3D-Abstand|"
                   "Höhensumme");
const QString kDimensions = QStringLiteral("Länge|Geschwindigkeit");
const QString kLengthUnits = QStringLiteral("Millimeter|Zentimeter|Dezimeter|Meter|Kilometer|Inch|Fuß|Yard");
const QString kTimeUnits = QStringLiteral("Sekunde|Minute|Stunde|Tag|Woche|Monat|Jahr");
} // namespace kxcompareptdialog

KxComparePtDialog::KxComparePtDialog(KxCoorBase& project, KxGeo* geo, int slot, int renameAllowed, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project), m_pGeo(geo), m_nSlot(slot), m_nRenameAllowed(renameAllowed)
{
}

std::unique_ptr<std::uint64_t[]> KxComparePtDialog::GetUndoData(std::int64_t* count)
{
    // The count is read before the move, while the block is still here. A second call finds a null
    // block and reports 0 entries.
    if (count) *count = m_pChanges ? m_nChanges : 0;
    m_nChanges = 0;
    return std::move(m_pChanges);
}

bool KxComparePtDialog::OnInitDialog()
{
    // Method, vector kind, renaming and selection have no key here, so each new dialog starts them
    // from their member defaults: equal names, position, off and off.
    LoadINI(QStringLiteral("HZTOL"), &m_hzTolerance);
    LoadINI(QStringLiteral("VTTOL"), &m_vtTolerance);
    LoadINI(QStringLiteral("VERT"), &m_nUseVt);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(QStringLiteral("LISTASS"), &m_nListPaired);
    LoadINI(QStringLiteral("VECTOR"), &m_nVectors);
    LoadINI(QStringLiteral("DIFFPROJ"), &m_nDifferenceProject);
    LoadINI(QStringLiteral("DSOURCE"), &m_nSource);
    LoadINI(QStringLiteral("DIMEN"), &m_nDimension);
    LoadINI(QStringLiteral("UNIT1"), &m_nLengthUnit);
    LoadINI(QStringLiteral("UNIT2"), &m_nTimeUnit);
    LoadINI(1, QStringLiteral("ComparePtDialog"));
    m_seconds.clear();
    auto* second = GetDlgItemAs<kxw::ComboBox>(kSecond);
    // m_seconds and the combo box are filled in the same pass, because OnOK uses the list index
    // directly as the index into m_seconds. Without a suitable project both stay empty, and OnOK
    // stops at its range check since 0 >= 0.
    for (KxCoorBase* other : KxCoorGeoTasks::GetOpenProjects()) {
        if (!other || other == &m_project || other->GetPointCount() < 1) continue;
        m_seconds.push_back(other);
        if (second) second->AddString(other->GetName(0));
    }
    m_nSecond = 0;
    using namespace kxcompareptdialog;
    // These calls also repair stored indices, so they have to follow LoadINI. They select nothing
    // themselves; the selection comes from the index exchange in DoDataExchange, which needs the
    // entries to be there.
    FillList(kSource, kSources, m_nSource, 0);
    FillList(kDimension, kDimensions, m_nDimension, 0);
    FillList(kLengthUnit, kLengthUnits, m_nLengthUnit, 0);
    FillList(kTimeUnit, kTimeUnits, m_nTimeUnit, 5);
    KxDialog::OnInitDialog();
    // Comes last because it reads the check boxes and the dimension list, not the members.
    UpdateEnabling();
    return true;
}

void KxComparePtDialog::FillList(int id, const QString& parts, int& value, int fallback)
{
    const QStringList entries = parts.split(u'|');
    // A stored index outside the list is replaced in the member itself, even if the control is
    // missing. With the seven time units, 7 is out of range and becomes the fallback 5, "Monat".
    if (value < 0 || value >= entries.size()) value = fallback;
    auto* list = GetDlgItemAs<kxw::ComboBox>(id);
    if (!list) return;
    for (const QString& entry : entries)
        list->AddString(entry);
}

void KxComparePtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Unlike the four lists below, this index goes straight into the member, so an empty selection
    // may leave it negative; OnOK tests for that.
    kxw::DDX_CBIndex(dx, kSecond, m_nSecond);
    kxw::DDX_Radio(dx, kByName, m_nMethod);
    kxw::DDX_Text(dx, kHzTolerance, m_hzTolerance);
    kxw::DDX_Text(dx, kVtTolerance, m_vtTolerance);
    kxw::DDX_Check(dx, kUseVtTolerance, m_nUseVt);
    kxw::DDX_Check(dx, kRename, m_nRename);
    kxw::DDX_Check(dx, kList, m_nList);
    kxw::DDX_Check(dx, kListPaired, m_nListPaired);
    kxw::DDX_Check(dx, kVectors, m_nVectors);
    kxw::DDX_Radio(dx, kPositionVectors, m_nVectorKind);
    kxw::DDX_Check(dx, kSelect, m_nSelect);
    kxw::DDX_Check(dx, kDifferenceProject, m_nDifferenceProject);
    // A list without a selection keeps the stored value.
    int source = m_nSource, dimension = m_nDimension, length = m_nLengthUnit, time = m_nTimeUnit;
    kxw::DDX_CBIndex(dx, kSource, source);
    kxw::DDX_CBIndex(dx, kDimension, dimension);
    kxw::DDX_CBIndex(dx, kLengthUnit, length);
    kxw::DDX_CBIndex(dx, kTimeUnit, time);
    if (source >= 0) m_nSource = source;
    if (dimension >= 0) m_nDimension = dimension;
    if (length >= 0) m_nLengthUnit = length;
    if (time >= 0) m_nTimeUnit = time;
}

void KxComparePtDialog::EnableItem(int id, bool enable)
{
    if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void KxComparePtDialog::UpdateEnabling()
{
    // The state is asked from the controls because the members are only brought up to date by
    // UpdateData, not by each click.
    const bool byPosition = IsDlgButtonChecked(kByPosition) != 0;
    const bool vectors = IsDlgButtonChecked(kVectors) != 0;
    const bool difference = IsDlgButtonChecked(kDifferenceProject) != 0;
    EnableItem(kHzTolerance, byPosition);
    EnableItem(kUseVtTolerance, byPosition);
    // Needs both conditions: the check box keeps its tick while the pairing by names disables it,
    // and the tick alone would leave the field open.
    EnableItem(kVtTolerance, byPosition && IsDlgButtonChecked(kUseVtTolerance) != 0);
    EnableItem(kRename, byPosition && m_nRenameAllowed != 0);
    EnableItem(kPositionVectors, vectors);
    EnableItem(kHeightVectors, vectors);
    for (int id : {int(kSource), int(kDimension), int(kLengthUnit), int(kTimeUnit)})
        EnableItem(id, difference);
    EnableItem(kListPaired, IsDlgButtonChecked(kList) != 0);
    auto* dimension = GetDlgItemAs<kxw::ComboBox>(kDimension);
    // Index 1 is "Geschwindigkeit". Only a velocity has a time unit, so with "Länge" the slash and
    // the time list are hidden, whatever their enabled state.
    const bool velocity = dimension && dimension->GetCurSel() == 1;
    for (int id : {int(kSlash), int(kTimeUnit)})
        if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(velocity ? kxm::SW_SHOW : kxm::SW_HIDE);
}

bool KxComparePtDialog::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const int id = int(kxw::LoWord(wParam));
    const int code = int(kxw::HiWord(wParam));
    // Caught before the base class sees the command, so that OK asks for the abort during a run.
    // The codes 0 and 1 are those of a button click and an accelerator key.
    if (IsProcessRunning() && code <= 1 && id == IDOK) {
        ConfirmAbort(0);
        return true;
    }
    const bool handled = KxDialog::OnCommand(wParam, lParam);
    // The range relies on the control ids being consecutive: 12900 to 12913 covers the check boxes
    // and radio buttons. The dimension list, 12915, lies outside and is tested by its own
    // notification below.
    const bool clicked = code == kxm::BN_CLICKED && id >= kList && id <= kDifferenceProject && id != kSecond;
    if (clicked || (id == kDimension && code == kxm::CBN_SELENDOK)) UpdateEnabling();
    return handled;
}

bool KxComparePtDialog::TakeTolerances()
{
    // The pairing by names reads no tolerance, the position without the height tolerance only the first.
    if (IsDlgButtonChecked(kByPosition) != 1) return true;
    KxDialogFeedback feedback(this);
    // The fields are taken one after the other and the first refusal ends the check, so the user
    // gets one message at a time.
    if (!KxNumberField::Take(*this, kHzTolerance, m_hzTolerance, feedback, 1, kTemplateId)) return false;
    return IsDlgButtonChecked(kUseVtTolerance) != 1 ||
           KxNumberField::Take(*this, kVtTolerance, m_vtTolerance, feedback, 1, kTemplateId);
}

void KxComparePtDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    // The tolerances come first, so that a refused number stops OK before UpdateData takes over
    // the other controls.
    if (!TakeTolerances() || !UpdateData(true)) return;
    if (m_nSecond < 0 || m_nSecond >= static_cast<int>(m_seconds.size())) return;
    KxPointComparison::Options options;
    // Radio index 0 is the pairing by names and 1 the pairing by position. Any other value, such
    // as -1 for no button, counts as names.
    options.method = m_nMethod == 1 ? 1 : 0;
    options.hzTolerance = GetDouble(m_hzTolerance, 0, 0, 1);
    options.vtTolerance = GetDouble(m_vtTolerance, 0, 0, 1);
    options.useHeightTolerance = m_nUseVt;
    // Disabling the check box doesn't clear the member, so the permission is applied once more
    // here.
    options.rename = m_nRenameAllowed ? m_nRename : 0;
    options.list = m_nList;
    options.listPairedOnly = m_nListPaired;
    options.vectors = m_nVectors;
    options.heightVectors = m_nVectorKind == 1 ? 1 : 0;
    options.select = m_nSelect;
    options.differenceProject = m_nDifferenceProject;
    options.source = m_nSource;
    options.dimension = m_nDimension;
    options.lengthUnit = m_nLengthUnit;
    options.timeUnit = m_nTimeUnit;
    KxDialogFeedback feedback(this);
    KxPointComparison comparison(m_project, m_pGeo, m_nSlot);
    // While the comparison runs, the same button serves as cancel: OnCommand and the test at the
    // top of OnOK turn it into ConfirmAbort. Caption and process state are both reset before the
    // outcome is looked at, so the early return below leaves a usable dialog.
    SetDlgItemText(IDOK, QStringLiteral("Abbrechen"));
    StartProcess(0u, 0);
    const KxPointComparison::Outcome outcome = comparison.Run(*m_seconds[std::size_t(m_nSecond)], options, feedback);
    EndProcess(0);
    SetDlgItemText(IDOK, QStringLiteral("OK"));
    // This outcome keeps the dialog open with nothing saved or handed over. Every other one goes
    // on to the end and closes with IDOK.
    if (outcome == KxPointComparison::Outcome::NoSurveyTime) return;
    // The comparison is a local object, so its changes must be moved into the members before OnOK
    // returns.
    m_pChanges = comparison.GetChanges().MakeBlock();
    m_nChanges = comparison.GetChanges().GetCount();
    if (comparison.HasList())
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    SaveINI(1);
    EndDialog(IDOK);
}

/// Shows the dialog for every KxComparePtDecision of a dialog feedback.
void KxDrawInstallComparePtDialog()
{
    // If the dialog ends with anything but IDOK, the decision's block and count stay as they were.
    // Otherwise the block has to be fetched inside the handler, as the dialog is destroyed on
    // return; the decision owns it from then on.
    KxDecisionDialogs::Install<KxComparePtDecision>([](KxComparePtDecision& decision) {
        KxComparePtDialog dialog(decision.project, decision.geo, decision.slot, decision.renameAllowed);
        if (dialog.DoModal() != IDOK) return false;
        decision.changes = dialog.GetUndoData(&decision.count);
        return true;
    });
}
