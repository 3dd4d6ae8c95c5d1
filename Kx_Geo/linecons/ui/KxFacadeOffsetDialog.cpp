// KxFacadeOffsetDialog: project points dropped onto a facade polyline, drawn as a control plan and stored.

#include "linecons/ui/KxFacadeOffsetDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "linecons/KxFacadePlan.h"
#include "linecons/KxFacadePlanDrawing.h"
#include "linecons/KxFacadeStore.h"
#include "linecons/ui/KxFacadePlanSheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxfacadeoffsetdialog
{
const QString kModule = QStringLiteral("FacaDlg");
constexpr unsigned kNoSelection = 24314;
constexpr unsigned kNothingDone = 1004;
} // namespace kxfacadeoffsetdialog

KXW_REGISTER_RESOURCES(KxFacadeOffsetDialog)
{
    using D = KxFacadeOffsetDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Fassadenpunkte aufloten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(220, 190)
                                                     .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                                                     .group(0, u"Punktauswahl")
                                                     .at(7, 7, 206, 26)
                                                     .radio(D::kAll, u"&Alle Punkte")
                                                     .at(14, 18, 80, 10)
                                                     .radio(D::kSelected, u"&Selektiert")
                                                     .at(110, 18, 80, 10)
                                                     .end()
                                                     .group(0, u"Fassade mit Lösungsbereich")
                                                     .at(7, 38, 206, 70)
                                                     .label(D::kKind, u"")
                                                     .at(14, 50, 40, 9)
                                                     .label(D::kName, u"")
                                                     .at(56, 50, 80, 9)
                                                     .label(D::kRange, u"")
                                                     .at(138, 50, 70, 9)
                                                     .label(0, u"Stationsbereich (von/bis)")
                                                     .at(14, 68, 90, 9)
                                                     .edit(D::kStationFrom)
                                                     .at(106, 66, 50, 12)
                                                     .edit(D::kStationTo)
                                                     .at(158, 66, 50, 12)
                                                     .label(0, u"Abstand (links/rechts)")
                                                     .at(14, 86, 90, 9)
                                                     .edit(D::kOffsetFrom)
                                                     .at(106, 84, 50, 12)
                                                     .edit(D::kOffsetTo)
                                                     .at(158, 84, 50, 12)
                                                     .end()
                                                     .group(0, u"Ausgabe")
                                                     .at(7, 112, 206, 50)
                                                     .label(0, u"&Speichern im Projekt")
                                                     .at(14, 124, 80, 9)
                                                     .combo(D::kStore)
                                                     .at(96, 122, 110, 60)
                                                     .check(D::kPlan, u"&Kontrollplan")
                                                     .at(14, 142, 80, 10)
                                                     .end()
                                                     .button(1, u"OK")
                                                     .at(100, 168, 50, 14)
                                                     .button(2, u"Abbrechen")
                                                     .at(160, 168, 50, 14));
}

KxFacadeOffsetDialog::KxFacadeOffsetDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxMultiPtDialog(kTemplateId, parent, base)
{
    Create(kTemplateId, parent);
}

bool KxFacadeOffsetDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("PLAN"), &m_nPlan);
    LoadINI(QStringLiteral("MINL"), &m_minOffset);
    LoadINI(QStringLiteral("MAXL"), &m_maxOffset);
    LoadINI(1, QStringLiteral("FacadeOffsetDialog"));
    KxMultiPtDialog::OnInitDialog();
    CheckDlgButton(kAll, 1);
    CheckDlgButton(kPlan, m_nPlan);
    SetDlgItemText(kOffsetFrom, m_minOffset);
    SetDlgItemText(kOffsetTo, m_maxOffset);
    ChooseFacade();
    FillStoreChoice();
    InitDraw(1);
    return true;
}

// The project's active polyline, else its first one.
void KxFacadeOffsetDialog::ChooseFacade()
{
    KxProject* project = GetProject();
    if (!project || project->GetLineCount(0) == 0) return;
    std::int64_t line = project->GetActiveLineIndex();
    if (line < 0) {
        line = 0;
        project->ActivateLineAt(line);
    }
    m_facade = KxLineDefLine::FromPolyline(*project, line);
    if (!m_facade) return;
    const QString to = QString::number(m_facade->Length(), 'f', 3);
    SetDlgItemText(kKind, QStringLiteral("Linie"));
    SetDlgItemText(kName, project->GetLineName(line).trimmed());
    SetDlgItemText(kRange, QStringLiteral("(0.000...%1)").arg(to));
    SetDlgItemText(kStationFrom, QStringLiteral("0.000"));
    SetDlgItemText(kStationTo, to);
}

void KxFacadeOffsetDialog::FillStoreChoice()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kStore);
    if (!box) return;
    box->AddString(QStringLiteral("Keine Speicherung"));
    box->AddString(QStringLiteral("Fassade (Neu)"));
    for (KxProject* other : KxProject::GetOpenProjects()) {
        if (other == GetProject()) continue;
        m_others.push_back(other);
        box->AddString(other->GetNameAlias());
    }
    box->SetCurSel(0);
}

KxFacadeDrop::Limits KxFacadeOffsetDialog::ReadLimits() const
{
    return {GetDouble(GetDlgItemText(kStationFrom)), GetDouble(GetDlgItemText(kStationTo)),
            GetDouble(GetDlgItemText(kOffsetFrom)), GetDouble(GetDlgItemText(kOffsetTo))};
}

void KxFacadeOffsetDialog::OnOK()
{
    using namespace kxfacadeoffsetdialog;
    KxProject* project = GetProject();
    if (!project || !m_facade) return;
    const bool selectedOnly = IsDlgButtonChecked(kSelected) != 0;
    std::vector<KxFacadeDrop::Point> points = KxFacadeStore::PointsOf(*project, selectedOnly);
    if (selectedOnly && points.empty()) {
        Feedback().Ask(kModule, 0, 1095, 0, kNoSelection);
        return;
    }
    const double tolerance = 5.0 * KxCoreServices::Get().GetTolerance(2, 0);
    KxFacadeDrop drop(*m_facade, ReadLimits(), tolerance, Feedback());
    m_points = drop.Drop(points);
    if (m_points.empty()) {
        Feedback().Ask(kModule, 0, 1050, 0, kNothingDone);
        return;
    }
    m_nPlan = IsDlgButtonChecked(kPlan);
    if (m_nPlan) DrawControlPlan();
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kStore);
    const int entry = box ? box->GetCurSel() : 0;
    if (entry > 0) StorePoints(entry);
    m_minOffset = GetDlgItemText(kOffsetFrom);
    m_maxOffset = GetDlgItemText(kOffsetTo);
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxFacadeOffsetDialog::DrawControlPlan() const
{
    KxProject* project = GetProject();
    std::vector<KxFacadePlan::Point> layoutPoints;
    std::vector<KxFacadePlanDrawing::Point> planPoints;
    for (const KxFacadeDrop::FacadePoint& p : m_points) {
        layoutPoints.push_back({p.station, p.height});
        planPoints.push_back({project->GetPointName(p.index, 0), QString(), p.station, p.height, p.offset});
    }
    const auto layout =
        KxFacadePlan::Lay(layoutPoints, 0.0, m_facade->Length(), KxFacadePlan::PolylineTicks(*m_facade));
    if (!layout) return;
    const KxFacadePlanDrawing plan(*layout, std::move(planPoints), m_facade->GetName());
    KxFacadePlanSheet::Output(plan, m_facade->GetName());
}

void KxFacadeOffsetDialog::StorePoints(int entry)
{
    KxProject* project = GetProject();
    if (entry == 1) {
        m_storedInto = KxFacadeStore::StoreIntoNew(*project, m_points, Feedback());
        return;
    }
    const std::size_t other = static_cast<std::size_t>(entry - 2);
    if (other >= m_others.size()) return;
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    if (std::find(open.begin(), open.end(), m_others[other]) == open.end()) return;
    KxFacadeStore::Store(*project, *m_others[other], m_points, Feedback());
    m_storedInto = m_others[other];
}
