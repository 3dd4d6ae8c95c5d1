// KxParamDialog: scope, reference point, working transformation and application of the given-parameter tasks.

#include "partrans/ui/KxParamDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

const QString KxParamDialog::kModule = QStringLiteral("ParamDlg");

KXW_REGISTER_RESOURCES(KxParamDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxParamDialog::kActivePointText, QStringLiteral("Aktiver &Punkt "));
    r.AddString(module, KxParamDialog::kSelectedPointsText, QStringLiteral("&Selektierte Punkte"));
    r.AddString(module, KxParamDialog::kInvalidText,
                QStringLiteral("Ein Faktor von 0.0 ist nicht zulässig. Bitte korrigieren Sie Ihren Eintrag."));
    r.AddString(module, KxParamDialog::kNoSelectionText,
                QStringLiteral("Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist "
                               "jederzeit möglich."));
}

KXW_MAP(KxParamDialog, KxTaskDialog);

namespace kxparamdialog
{
constexpr unsigned kInvalidPicture = 1085;
constexpr unsigned kNoSelectionPicture = 1095;
} // namespace kxparamdialog

KxParamDialog::KxParamDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(templateId, parent), m_task(nullptr)
{
    m_pBase = base;
    m_task = KxParamTransTask(GetProject());
    m_task.SetFeedback(&Feedback());
    m_nWanted = kWantPoint;
}

void KxParamDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    m_task.SetFeedback(&Feedback());
}

bool KxParamDialog::OnInitDialog()
{
    m_ready = false;
    m_nScope = 1;
    KxTaskDialog::OnInitDialog();
    SetDlgItemText(int(kActivePoint), kxw::LoadString(kActivePointText));
    SetDlgItemText(int(kSelectedPoints), kxw::LoadString(kSelectedPointsText));
    if (m_task.ActivePoint() < 0) Enable(kActivePoint, false);
    if (!m_task.HasSelection()) {
        m_nScope = 2;
        Enable(kSelectedPoints, false);
    }
    UpdateData(false);
    m_ready = true;
    return true;
}

void KxParamDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, int(kActivePoint), m_nScope);
}

int KxParamDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!m_ready || !project || index < 0 || index >= project->GetPointCount()) return 0;
    Enable(kActivePoint, true);
    if (m_task.HasSelection()) Enable(kSelectedPoints, true);
    OnPointCaught(index);
    return 1;
}

void KxParamDialog::WriteField(unsigned id, const QString& text)
{
    const bool ready = m_ready;
    m_ready = false;
    SetDlgItemText(int(id), text);
    m_ready = ready;
}

QString KxParamDialog::FieldText(unsigned id) const
{
    return GetDlgItemText(int(id));
}

double KxParamDialog::FieldValue(unsigned id) const
{
    return GetDouble(FieldText(id));
}

void KxParamDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(enable);
}

std::int64_t KxParamDialog::StartPoint() const
{
    const std::int64_t active = m_task.ActivePoint();
    if (active >= 0) return active;
    return GetProject() && GetProject()->GetPointCount() > 0 ? 0 : -1;
}

QString KxParamDialog::FormatTerm(double value)
{
    return QString::asprintf("%.13f", value);
}

QString KxParamDialog::FormatCoordinate(double value, std::uint32_t validity)
{
    return KxPointArray::FormatX(value, validity, 0, u'.', 0);
}

QString KxParamDialog::FormatHeight(double value, std::uint32_t validity)
{
    return KxPointArray::FormatZ(value, validity, 0, u'.', 0);
}

void KxParamDialog::ShowReferencePoint(std::int64_t index, bool height)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return;
    const std::uint32_t validity = project->GetPointValidity(index);
    const KxPoint3D p = project->GetPoint3D(index);
    WriteField(kReferenceName, project->GetPointName(index, 0).left(kNameLength));
    WriteField(kOldX, FormatCoordinate(p.x, validity));
    WriteField(kOldY, KxPointArray::FormatY(p.y, validity, 0, u'.', 0));
    if (height) WriteField(kOldZ, FormatHeight(p.z, validity));
}

std::int64_t KxParamDialog::ReferencePoint() const
{
    KxProject* project = GetProject();
    const QString name = FieldText(kReferenceName).trimmed();
    if (!project || name.isEmpty()) return -1;
    return project->GetPointIndex(name, nullptr);
}

void KxParamDialog::ClearNewFields()
{
    for (unsigned id : {kNewX, kNewY, kNewZ})
        if (GetDlgItem(int(id))) WriteField(id, QString());
}

void KxParamDialog::PreviewReference(bool height, bool spatial)
{
    const std::int64_t index = ReferencePoint();
    if (index < 0) {
        ClearNewFields();
        return;
    }
    ShowReferencePoint(index, height || spatial);
    const double x = FieldValue(kOldX), y = FieldValue(kOldY);
    const double z = height || spatial ? FieldValue(kOldZ) : 0.0;
    const KxPoint3D moved =
        KxParamTransTask::NewCoordinates(m_trans, x, y, z, KxParamTransTask::HasResiduals(m_trans) != 0);
    WriteField(kNewX, FormatCoordinate(moved.x, 3));
    WriteField(kNewY, KxPointArray::FormatY(moved.y, 3, 0, u'.', 0));
    if (height || spatial) WriteField(kNewZ, FormatHeight(moved.z, 4));
}

void KxParamDialog::RefuseParameters()
{
    Feedback().Ask(kModule, 0, kxparamdialog::kInvalidPicture, 0, kxw::LoadString(kInvalidText));
}

bool KxParamDialog::CheckScope()
{
    UpdateData(true);
    if (m_nScope != KxParamTransTask::kSelectedPoints || m_task.HasSelection()) return true;
    Feedback().Ask(kModule, 0, kxparamdialog::kNoSelectionPicture, 0, kxw::LoadString(kNoSelectionText));
    return false;
}

bool KxParamDialog::ApplyByParameters(bool residuals)
{
    const bool withResiduals = residuals && KxParamTransTask::HasResiduals(m_trans);
    const std::vector<std::int64_t> points = m_task.ChosenPoints(m_nScope);
    if (m_nScope != KxParamTransTask::kAllPoints && points.empty()) return false;
    if (!m_task.CheckArcs(m_trans, m_nScope, points)) return false;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        m_task.ReportByParameters(*reports, m_trans, points, withResiduals);
    return m_task.Apply(m_trans, m_nScope, points, withResiduals, true) != 0;
}

void KxParamDialog::FinishTask()
{
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

bool KxParamDialog::LoadStoredSet(KxParamSetStore::Kind kind)
{
    return KxParamSetStore::Load(m_trans, KxParamSetStore::CornerOf(GetDlgItem(int(kLoad))), kind) != 0;
}

bool KxParamDialog::SaveStoredSet(KxParamSetStore::Kind kind)
{
    return KxParamSetStore::Save(m_trans, KxParamSetStore::CornerOf(GetDlgItem(int(kSave))), kind) != 0;
}
