// KxTransConformDialog: the conformal plane transformation by given parameters.

#include "partrans/ui/KxTransConformDialog.h"

#include "api/KxProject.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace kxtransconformdialog
{
const QString kSection = QStringLiteral("TransConformDialog");
/// Gon per radian. Exact, so that 100 gon gives the matrix 0, 1 / -1, 0 and a rotation about the origin of
/// coordinates in the millions of metres stays exact to the micrometre.
constexpr double kGonPerRadian = 200.0 / std::numbers::pi;

/// The angle of the plane matrix in gon, clockwise as bearings turn, in [0, 400).
double AngleOf(double m11, double m21)
{
    const double gon = std::atan2(-m21, m11) * kGonPerRadian;
    return gon < 0.0 ? gon + 400.0 : gon;
}
} // namespace kxtransconformdialog

KXW_REGISTER_RESOURCES(KxTransConformDialog)
{
    using D = KxTransConformDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Konforme Transformation (Helmert 2D)");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.label(-1, u"Translation &X").edit(D::kMoveX);
    d.label(-1, u"Translation &Y").edit(D::kMoveY);
    d.label(-1, u"&Drehwinkel").edit(D::kAngle);
    d.label(-1, u"&Maßstabsfaktor").edit(D::kScale);
    d.group(-1, u"Matrix").label(D::kMatrix11, u"").label(D::kMatrix12, u"");
    d.label(D::kMatrix21, u"").label(D::kMatrix22, u"").end();
    d.label(-1, u"(Punktname)").edit(D::kReferenceName);
    d.label(-1, u"Rechtswert alt").label(D::kOldX, u"");
    d.label(-1, u"Hochwert alt").label(D::kOldY, u"");
    d.label(-1, u"Rechtswert neu").label(D::kNewX, u"");
    d.label(-1, u"Hochwert neu").label(D::kNewY, u"");
    d.button(D::kLoad, u"&Laden").button(D::kSave, u"&Speichern").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTransConformDialog, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxTransConformDialog::kMoveX, &KxTransConformDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransConformDialog::kMoveY, &KxTransConformDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransConformDialog::kAngle, &KxTransConformDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransConformDialog::kScale, &KxTransConformDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxTransConformDialog::kReferenceName, &KxTransConformDialog::OnReferenceChange)
    .onControl(kxm::BN_CLICKED, KxTransConformDialog::kLoad, &KxTransConformDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxTransConformDialog::kSave, &KxTransConformDialog::OnSave);

KxTransConformDialog::KxTransConformDialog(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
    LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(QStringLiteral("XMOVE"), &m_strMoveX);
    LoadINI(QStringLiteral("YMOVE"), &m_strMoveY);
    LoadINI(2, kxtransconformdialog::kSection);
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

bool KxTransConformDialog::OnInitDialog()
{
    KxParamDialog::OnInitDialog();
    ShowReferencePoint(StartPoint(), false);
    ShowMatrix();
    Preview();
    return true;
}

void KxTransConformDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kAngle, m_angle);
    DDX_Text(dx, kAngle, m_angle, m_strAngle);
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Text(dx, kMoveX, m_strMoveX);
    kxw::DDX_Text(dx, kMoveY, m_strMoveY);
}

double KxTransConformDialog::Angle() const
{
    return m_angle.GetAngle(2);
}

double KxTransConformDialog::Scale() const
{
    return FieldValue(kScale);
}

bool KxTransConformDialog::TakeParams(bool message)
{
    const double alpha = Angle() / kxtransconformdialog::kGonPerRadian;
    const double m = Scale();
    const double params[8] = {FieldValue(kMoveX),   FieldValue(kMoveY),  0.0, m * std::cos(alpha), m * std::sin(alpha),
                              -m * std::sin(alpha), m * std::cos(alpha), 1.0};
    KxTransformation check;
    check.SetParams(params, 8);
    check.SetType(2);
    if (!check.Check()) {
        if (message) RefuseParameters();
        return false;
    }
    m_trans.SetParams(params, 8);
    m_trans.SetType(2);
    return true;
}

void KxTransConformDialog::ShowMatrix()
{
    const double alpha = Angle() / kxtransconformdialog::kGonPerRadian;
    const double m = Scale();
    WriteField(kMatrix11, FormatTerm(m * std::cos(alpha)));
    WriteField(kMatrix12, FormatTerm(m * std::sin(alpha)));
    WriteField(kMatrix21, FormatTerm(-m * std::sin(alpha)));
    WriteField(kMatrix22, FormatTerm(m * std::cos(alpha)));
}

void KxTransConformDialog::Preview()
{
    if (!TakeParams(false)) return;
    PreviewReference(false, false);
}

void KxTransConformDialog::OnParamChange()
{
    if (!IsReady()) return;
    ClearNewFields();
    ShowMatrix();
    Preview();
}

void KxTransConformDialog::OnReferenceChange()
{
    if (!IsReady()) return;
    Preview();
}

void KxTransConformDialog::OnPointCaught(std::int64_t index)
{
    ShowReferencePoint(index, false);
    Preview();
}

void KxTransConformDialog::OnLoad()
{
    if (!LoadStoredSet(KxParamSetStore::kConform)) return;
    using T = KxTransformation;
    const double m11 = m_trans.GetParam(T::kA11), m12 = m_trans.GetParam(T::kA12);
    const bool ready = SetReady(false);
    SetDlgItemText(kMoveX, FormatCoordinate(m_trans.GetParam(T::kTx), 3));
    SetDlgItemText(kMoveY, FormatCoordinate(m_trans.GetParam(T::kTy), 3));
    SetDlgItemText(kScale, FormatTerm(std::sqrt(m12 * m12 + m11 * m11)));
    m_angle.SetAngle(FormatTerm(kxtransconformdialog::AngleOf(m11, m_trans.GetParam(T::kA21))));
    ShowMatrix();
    SetReady(ready);
    ClearNewFields();
    Preview();
}

void KxTransConformDialog::OnSave()
{
    if (!TakeParams(true)) return;
    SaveStoredSet(KxParamSetStore::kConform);
}

void KxTransConformDialog::OnOK()
{
    if (!TakeParams(true) || !CheckScope()) return;
    if (!ApplyByParameters(true)) return;
    UpdateData(true);
    FinishTask();
}
