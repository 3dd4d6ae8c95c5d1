// KxRotMatrixDialog: one single rotation of the spatial transformation by given parameters.

#include "partrans/ui/KxRotMatrixDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxTransformation.h"

#include <algorithm>

const unsigned KxRotMatrixDialog::kMatrixIds[9] = {23021, 23022, 23062, 23023, 23024, 23063, 23064, 23065, 23041};

KXW_REGISTER_RESOURCES(KxRotMatrixDialog)
{
    using D = KxRotMatrixDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Einzelrotation");
    d.font(u"Microsoft Sans Serif", 8);
    d.label(-1, u"&Winkel").edit(D::kAngle);
    d.group(-1, u"Drehachse").radio(D::kAxisX, u"&X-Achse", Group | TabStop);
    d.radio(D::kAxisY, u"&Y-Achse").radio(D::kAxisZ, u"&Z-Achse").end();
    d.group(-1, u"Rotationsmatrix");
    for (unsigned id : D::kMatrixIds)
        d.edit(int(id), QString(), Style(kxw::ws::EsReadOnly));
    d.end();
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRotMatrixDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxRotMatrixDialog::kAxisX, &KxRotMatrixDialog::OnRotationChange)
    .onControl(kxm::BN_CLICKED, KxRotMatrixDialog::kAxisY, &KxRotMatrixDialog::OnRotationChange)
    .onControl(kxm::BN_CLICKED, KxRotMatrixDialog::kAxisZ, &KxRotMatrixDialog::OnRotationChange)
    .onControl(kxm::EN_CHANGE, KxRotMatrixDialog::kAngle, &KxRotMatrixDialog::OnRotationChange);

KxRotMatrixDialog::KxRotMatrixDialog(kxw::Wnd* parent, double angle, int axis, const QPoint& placement)
    : KxDialog(kTemplate, parent), m_strAngle(KxHexEdit::GonToUser(angle, 10, 0)), m_angleGon(angle),
      m_axis(std::clamp(axis, 1, 3) - 1), m_placement(placement)
{}

bool KxRotMatrixDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const QRect frame = GetWindowRect();
    MoveWindow(m_placement.x(), m_placement.y(), frame.width(), frame.height());
    ShowMatrix();
    m_ready = true;
    return true;
}

void KxRotMatrixDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kAngle, m_angle);
    DDX_Text(dx, kAngle, m_angle, m_strAngle);
    kxw::DDX_Radio(dx, kAxisX, m_axis);
}

void KxRotMatrixDialog::ShowMatrix()
{
    double matrix[9];
    KxTransformation::BuildRotMatrix(m_angle.GetAngle(2), m_axis + 1, matrix);
    const bool ready = m_ready;
    m_ready = false;
    for (int i = 0; i < 9; ++i)
        SetDlgItemText(int(kMatrixIds[i]), QString::asprintf("%.13f", matrix[i]));
    m_ready = ready;
}

void KxRotMatrixDialog::OnRotationChange()
{
    if (!m_ready) return;
    for (unsigned id : {kAxisX, kAxisY, kAxisZ}) {
        kxw::Button* radio = dynamic_cast<kxw::Button*>(GetDlgItem(int(id)));
        if (radio && radio->GetCheck()) m_axis = int(id - kAxisX);
    }
    ShowMatrix();
}

void KxRotMatrixDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_angleGon = m_angle.GetAngle(2);
    EndDialog(IDOK);
}
