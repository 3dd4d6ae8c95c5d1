// KxTransHeightDialog: the height transformation by given parameters.

#include "partrans/ui/KxTransHeightDialog.h"

#include "api/KxProject.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxTransHeightDialog)
{
    using D = KxTransHeightDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Transformation in Höhe");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.label(-1, u"Translation &Z").edit(D::kMoveZ);
    d.label(-1, u"&Maßstab").edit(D::kScale);
    d.label(-1, u"(Punktname)").edit(D::kReferenceName);
    d.label(-1, u"Höhe alt").label(D::kOldZ, u"");
    d.label(-1, u"Höhe neu").label(D::kNewZ, u"");
    d.button(D::kLoad, u"&Laden").button(D::kSave, u"&Speichern").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTransHeightDialog, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxTransHeightDialog::kMoveZ, &KxTransHeightDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransHeightDialog::kScale, &KxTransHeightDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransHeightDialog::kReferenceName, &KxTransHeightDialog::OnReferenceChange)
    .onControl(kxm::BN_CLICKED, KxTransHeightDialog::kLoad, &KxTransHeightDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxTransHeightDialog::kSave, &KxTransHeightDialog::OnSave);

KxTransHeightDialog::KxTransHeightDialog(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    LoadINI(QStringLiteral("ZMOVE"), &m_strMoveZ);
    LoadINI(QStringLiteral("M33"), &m_strScale);
    LoadINI(2, QStringLiteral("TransHeightDialog"));
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

bool KxTransHeightDialog::OnInitDialog()
{
    KxParamDialog::OnInitDialog();
    ShowReferencePoint(StartPoint(), true);
    Preview();
    return true;
}

void KxTransHeightDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMoveZ, m_strMoveZ);
    kxw::DDX_Text(dx, kScale, m_strScale);
}

bool KxTransHeightDialog::TakeParams(bool message)
{
    const double params[8] = {0.0, 0.0, FieldValue(kMoveZ), 1.0, 0.0, 0.0, 1.0, FieldValue(kScale)};
    if (std::fabs(params[KxTransformation::kA33]) < kMinimum) {
        if (message) RefuseParameters();
        return false;
    }
    m_trans.SetParams(params, 8);
    m_trans.SetType(1);
    return true;
}

void KxTransHeightDialog::Preview()
{
    if (!TakeParams(false)) return;
    const std::int64_t index = ReferencePoint();
    if (index < 0) {
        ClearNewFields();
        return;
    }
    ShowReferencePoint(index, true);
    KxProject* project = GetProject();
    if (!(project->GetPointValidity(index) & KxPointArray::kHeight)) {
        ClearNewFields();
        return;
    }
    WriteField(kNewZ, FormatHeight(m_trans.TransHeight(project->GetPoint3D(index).z), KxPointArray::kHeight));
}

void KxTransHeightDialog::OnParamChange()
{
    if (!IsReady()) return;
    ClearNewFields();
    Preview();
}

void KxTransHeightDialog::OnReferenceChange()
{
    if (!IsReady()) return;
    Preview();
}

void KxTransHeightDialog::OnPointCaught(std::int64_t index)
{
    ShowReferencePoint(index, true);
    Preview();
}

void KxTransHeightDialog::OnLoad()
{
    if (!LoadStoredSet(KxParamSetStore::kHeight)) return;
    const bool ready = SetReady(false);
    SetDlgItemText(kMoveZ, FormatHeight(m_trans.GetParam(KxTransformation::kTz), KxPointArray::kHeight));
    SetDlgItemText(kScale, FormatTerm(m_trans.GetParam(KxTransformation::kA33)));
    SetReady(ready);
    ClearNewFields();
    Preview();
}

void KxTransHeightDialog::OnSave()
{
    if (!TakeParams(true)) return;
    SaveStoredSet(KxParamSetStore::kHeight);
}

void KxTransHeightDialog::OnOK()
{
    if (!TakeParams(true) || !CheckScope()) return;
    // A change the project refuses keeps the task open, as with the plane members.
    if (!ApplyByParameters(false)) return;
    FinishTask();
}
