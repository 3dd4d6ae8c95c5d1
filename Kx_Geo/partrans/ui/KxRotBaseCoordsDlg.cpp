// KxRotBaseCoordsDlg: the rotation of points about a rotation point, picked or typed, with its preview in the view.

#include "partrans/ui/KxRotBaseCoordsDlg.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "partrans/KxRotBaseCoords.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPolygon>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace kxrotbasecoordsdlg
{
const QString kSection = QStringLiteral("CoorRot");
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// Redraw of the preview only.
constexpr unsigned kPreviewRedraw = 0;

bool Unset(const KxPoint& p)
{
    return !(p.x < 1e99 && p.y < 1e99);
}
} // namespace kxrotbasecoordsdlg

KXW_REGISTER_RESOURCES(KxRotBaseCoordsDlg)
{
    using D = KxRotBaseCoordsDlg;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Drehen");
    d.font(u"Microsoft Sans Serif", 8);
    d.label(D::kPrompt, u" ");
    d.label(-1, u"&Drehpunkt").edit(D::kReferenceName);
    d.label(-1, u"&Nullrichtung").edit(D::kZeroDirection);
    d.label(-1, u"&Zielrichtung").edit(D::kTargetDirection);
    d.label(-1, u"Drehwinkel").label(D::kAngle, u"");
    d.group(-1, u"Drehen").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.check(D::kReport, u"&Protokoll erstellen");
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRotBaseCoordsDlg, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxParamDialog::kReferenceName, &KxRotBaseCoordsDlg::OnNameChange)
    .onControl(kxm::EN_CHANGE, KxRotBaseCoordsDlg::kZeroDirection, &KxRotBaseCoordsDlg::OnDirectionChange)
    .onControl(kxm::EN_CHANGE, KxRotBaseCoordsDlg::kTargetDirection, &KxRotBaseCoordsDlg::OnDirectionChange)
    .onControl(kxm::EN_SETFOCUS, KxParamDialog::kReferenceName, &KxRotBaseCoordsDlg::OnNameFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseCoordsDlg::kZeroDirection, &KxRotBaseCoordsDlg::OnZeroFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseCoordsDlg::kTargetDirection, &KxRotBaseCoordsDlg::OnTargetFocus);

KxRotBaseCoordsDlg::KxRotBaseCoordsDlg(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

bool KxRotBaseCoordsDlg::OnInitDialog()
{
    LoadINI(QStringLiteral("LIST"), &m_bReport);
    LoadINI(1, kxrotbasecoordsdlg::kSection);
    m_zero = m_target = 0.0;
    m_strZero = m_strTarget = KxHexEdit::GonToUser(0.0, -1, 0);
    m_angle = 0.0;
    m_nameNotFound = 1;
    KxParamDialog::OnInitDialog();
    WriteField(kAngle, KxHexEdit::GonToUser(0.0, -1, 0));
    m_cursor = KxPoint(1e100, 1e100);
    m_defaultLength = DefaultRayLength();
    m_zeroLength = m_targetLength = m_defaultLength;
    WriteField(kReferenceName, QString());
    m_centre = KxPoint(1e100, 1e100);
    MoveFocus(kReferenceName);
    ShowPrompt();
    InitDraw(1);
    return false;
}

void KxRotBaseCoordsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, int(kReport), m_bReport);
    kxw::DDX_Control(dx, int(kZeroDirection), m_zeroEdit);
    DDX_Text(dx, int(kZeroDirection), m_zeroEdit, m_strZero);
    kxw::DDX_Control(dx, int(kTargetDirection), m_targetEdit);
    DDX_Text(dx, int(kTargetDirection), m_targetEdit, m_strTarget);
    if (dx.m_bSaveAndValidate) ReadDirections();
}

void KxRotBaseCoordsDlg::ReadDirections()
{
    m_zero = m_zeroEdit.GetAngle(2);
    m_target = m_targetEdit.GetAngle(2);
}

double KxRotBaseCoordsDlg::DefaultRayLength() const
{
    const KxProject* project = GetProject();
    double minX = 1e100, minY = 1e100, maxX = -1e100, maxY = -1e100;
    for (std::int64_t i = 0; project && i < project->GetPointCount(); ++i) {
        if ((project->GetPointValidity(i) & 3) != 3) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (maxX < minX) return 0.0;
    return std::hypot(maxX - minX, maxY - minY) / 2.0;
}

void KxRotBaseCoordsDlg::UpdateAngle()
{
    const double angle = KxRotBaseCoords::RotationAngle(m_zero, m_target);
    if (angle == m_angle) return;
    m_angle = angle;
    WriteField(kAngle, KxHexEdit::GonToUser(m_angle, -1, 0));
}

void KxRotBaseCoordsDlg::Redraw()
{
    NotifyChanged(kxrotbasecoordsdlg::kPreviewRedraw, nullptr);
}

void KxRotBaseCoordsDlg::ShowPrompt()
{
    QString prompt = QStringLiteral(" ");
    if (HasFocus(kReferenceName))
        prompt = QStringLiteral("Drehpunkt setzen");
    else if (HasFocus(kZeroDirection))
        prompt = QStringLiteral("Nullrichtung festlegen");
    else if (HasFocus(kTargetDirection) && !m_suppressPrompt)
        prompt = QStringLiteral("Zielrichtung festlegen");
    WriteField(kPrompt, prompt);
    Redraw();
}

void KxRotBaseCoordsDlg::MoveFocus(unsigned id)
{
    const bool moving = m_movingFocus;
    m_movingFocus = true;
    GotoCtrl(id, 0, 0, 0);
    m_movingFocus = moving;
}

void KxRotBaseCoordsDlg::OnNameChange()
{
    if (!IsReady()) return;
    KxProject* project = GetProject();
    const std::int64_t index = project ? project->GetPointIndex(FieldText(kReferenceName).trimmed(), nullptr) : -1;
    if (index >= 0 && (project->GetPointValidity(index) & 3) == 3) {
        const KxPoint3D p = project->GetPoint3D(index);
        m_centre = KxPoint(p.x, p.y);
        m_nameNotFound = 0;
    } else {
        m_centre = KxPoint(1e100, 1e100);
        m_nameNotFound = 1;
    }
    Redraw();
}

void KxRotBaseCoordsDlg::OnDirectionChange()
{
    if (!IsReady()) return;
    if (HasFocus(kTargetDirection) && m_targetTyped) m_targetLength = m_defaultLength;
    m_following = 0;
    ReadDirections();
    Redraw();
}

void KxRotBaseCoordsDlg::OnNameFocus()
{
    OnFocus();
    if (m_movingFocus) return;
    m_targetTyped = 0;
    ShowPrompt();
}

void KxRotBaseCoordsDlg::OnZeroFocus()
{
    OnFocus();
    if (m_movingFocus) return;
    if (!HasRotationPoint()) {
        GotoCtrl(kReferenceName, 0, 0, 0);
        return;
    }
    m_targetTyped = 1;
    ShowPrompt();
}

void KxRotBaseCoordsDlg::OnTargetFocus()
{
    OnFocus();
    if (m_movingFocus) return;
    if (!HasRotationPoint()) {
        GotoCtrl(kReferenceName, 0, 0, 0);
        return;
    }
    ShowPrompt();
}

void KxRotBaseCoordsDlg::WriteDirection(unsigned id, double bearing)
{
    (id == kZeroDirection ? m_strZero : m_strTarget) = KxHexEdit::GonToUser(bearing, -1, 0);
    const bool ready = SetReady(false);
    UpdateData(false);
    SetReady(ready);
}

void KxRotBaseCoordsDlg::SetDirection(Direction direction, const KxPoint& at)
{
    UpdateData(true);
    m_cursor = at;
    const double length = m_centre.DistTo(at);
    const double bearing = KxRotBaseCoords::Bearing(m_centre, at);
    if (direction == Direction::Zero) {
        m_zeroLength = length;
        m_zero = bearing;
        WriteDirection(kZeroDirection, bearing);
    } else {
        m_targetLength = length;
        m_target = bearing;
        m_targetTyped = 0;
        WriteDirection(kTargetDirection, bearing);
    }
    // The fields show the bearing rounded to the user's decimals; the picked one is kept exactly.
    (direction == Direction::Zero ? m_zero : m_target) = bearing;
}

int KxRotBaseCoordsDlg::CatchPoint(std::int64_t index)
{
    m_caught = 0;
    KxParamDialog::CatchPoint(index);
    return m_caught;
}

void KxRotBaseCoordsDlg::OnPointCaught(std::int64_t index)
{
    KxProject* project = GetProject();
    if ((project->GetPointValidity(index) & 3) == 0) return;
    const KxPoint3D p = project->GetPoint3D(index);
    const KxPoint at(p.x, p.y);
    if (HasFocus(kReferenceName)) {
        m_nameNotFound = 0;
        WriteField(kReferenceName, project->GetPointName(index, 0).left(kNameLength));
        m_centre = at;
        MoveFocus(kZeroDirection);
        ShowPrompt();
        m_caught = 1;
        return;
    }
    if (!HasRotationPoint()) return;
    if (HasFocus(kZeroDirection)) {
        SetDirection(Direction::Zero, at);
        MoveFocus(kTargetDirection);
        m_following = 0;
        ShowPrompt();
        m_caught = 1;
        return;
    }
    if (HasFocus(kTargetDirection)) {
        SetDirection(Direction::Target, at);
        m_following = 0;
        MoveFocus(IDOK);
        m_suppressPrompt = 1;
        ShowPrompt();
        m_suppressPrompt = 0;
        m_caught = 1;
    }
}

int KxRotBaseCoordsDlg::CatchCoords(double x, double y, double, unsigned flags)
{
    const bool inDirection = HasFocus(kZeroDirection) || HasFocus(kTargetDirection);
    if (flags == 1 && inDirection) m_following = 1;
    if (m_following && inDirection && HasRotationPoint())
        SetDirection(HasFocus(kZeroDirection) ? Direction::Zero : Direction::Target, KxPoint(x, y));
    Redraw();
    return 1;
}

void KxRotBaseCoordsDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                              double)
{
    if (!dc) return;
    auto device = [&](const KxPoint& p) { return GetDrawPoint(p, pixelX, orgX, pixelY, orgY); };
    if (m_zero != m_target && HasRotationPoint()) {
        const KxRotBaseCoords::Figure f =
            KxRotBaseCoords::MakeFigure(m_centre, m_zero, m_zeroLength, m_target, m_targetLength, pixelX);
        dc->MoveTo(device(f.centre));
        dc->LineTo(device(f.zeroEnd));
        dc->MoveTo(device(f.centre));
        dc->LineTo(device(f.targetEnd));
        UpdateAngle();
        const QPoint c = device(f.centre);
        const int rx = int(f.arcRadius * pixelX + 0.5), ry = int(f.arcRadius * pixelY + 0.5);
        dc->Arc(QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), device(f.arcTarget), device(f.arcZero));
        if (f.arrow) dc->Polygon(QPolygon({device(f.arcTarget), device(f.arrowCorners[0]), device(f.arrowCorners[1])}));
        return;
    }
    if (HasFocus(kZeroDirection) && !m_nameNotFound && !kxrotbasecoordsdlg::Unset(m_cursor) && HasRotationPoint()) {
        dc->MoveTo(device(m_centre));
        dc->LineTo(device(m_cursor));
    }
}

void KxRotBaseCoordsDlg::OnOK()
{
    if (std::fabs(m_zero) < 1e-6 && std::fabs(m_target) < 1e-6) return;
    if (!HasRotationPoint() || m_following) return;
    UpdateData(true);
    UpdateAngle();
    double params[8];
    KxRotBaseCoords::Params(m_centre, m_angle, params);
    m_trans.SetParams(params, 8);
    m_trans.SetType(9);
    if (!CheckScope()) return;
    if (!m_trans.HasEffect(7)) {
        Feedback().Ask(kModule, 0, kxrotbasecoordsdlg::kNothingDonePicture, 0, kxrotbasecoordsdlg::kNothingDoneText);
        return;
    }
    const std::vector<std::int64_t> points = m_task.ChosenPoints(m_nScope);
    if (m_nScope != KxParamTransTask::kAllPoints && points.empty()) return;
    // A turn of only some points cannot keep an arc with one end among them; the project asks before it drops one.
    if (!m_task.CheckArcs(m_trans, m_nScope, points)) return;
    KxReports* reports = m_bReport ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports) {
        const KxRotBaseCoords::ReportHead head{
            GetProject()->GetName(0), FieldText(kReferenceName), m_centre, m_zero, m_target, m_angle};
        KxRotBaseCoords::WriteReport(*reports, *GetProject(), m_trans, head, points);
    }
    if (!m_task.Apply(m_trans, m_nScope, points, false, true)) return;
    FinishTask();
}

void KxRotBaseCoordsDlg::OnCancel()
{
    UpdateData(true);
    SaveINI(1);
    KxParamDialog::OnCancel();
}
