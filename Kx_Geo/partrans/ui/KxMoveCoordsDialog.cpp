// KxMoveCoordsDialog: shift and scale of the coordinates of the chosen points.

#include "partrans/ui/KxMoveCoordsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "geometry/KxRect.h"
#include "partrans/KxMoveCoords.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <QPalette>
#include <QWidget>

namespace kxmovecoordsdialog
{
const QString kSection = QStringLiteral("MoveCoordsDialog");
/// Picture and string of the nothing-done notice.
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// The rows: old, factor, constant and new field of east, north and height.
struct Row
{
    unsigned old;
    unsigned factor;
    unsigned constant;
    unsigned fresh;
};
constexpr Row kRows[3] = {{KxParamDialog::kOldX, KxParamDialog::kFactorX, KxParamDialog::kMoveX, KxParamDialog::kNewX},
                          {KxParamDialog::kOldY, KxParamDialog::kFactorY, KxParamDialog::kMoveY, KxParamDialog::kNewY},
                          {KxParamDialog::kOldZ, KxParamDialog::kFactorZ, KxParamDialog::kMoveZ, KxParamDialog::kNewZ}};
} // namespace kxmovecoordsdialog

KXW_REGISTER_RESOURCES(KxMoveCoordsDialog)
{
    using D = KxMoveCoordsDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Verschiebe Koordinaten");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.label(-1, u"&Rechtswert")
        .edit(D::kOldX, u"", Style(kxw::ws::EsReadOnly))
        .label(-1, u"* Faktor")
        .edit(D::kFactorX);
    d.label(-1, u"+ Konstante").edit(D::kMoveX).label(-1, u"Neue Koordinaten").edit(D::kNewX);
    d.label(-1, u"Hoch&wert").edit(D::kOldY, u"", Style(kxw::ws::EsReadOnly)).label(-1, u"* Faktor").edit(D::kFactorY);
    d.label(-1, u"+ Konstante").edit(D::kMoveY).label(-1, u"Neue Koordinaten").edit(D::kNewY);
    d.label(-1, u"&Höhe").edit(D::kOldZ, u"", Style(kxw::ws::EsReadOnly)).label(-1, u"* Faktor").edit(D::kFactorZ);
    d.label(-1, u"+ Konstante").edit(D::kMoveZ).label(-1, u"Neue Koordinaten").edit(D::kNewZ);
    d.check(D::kReport, u"&Protokoll erstellen");
    d.button(D::kReset, u"&Zurücksetzen").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxMoveCoordsDialog, KxParamDialog)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kOldX, &KxMoveCoordsDialog::OnOldChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kOldY, &KxMoveCoordsDialog::OnOldChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kOldZ, &KxMoveCoordsDialog::OnOldChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kFactorX, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kFactorY, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kFactorZ, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kMoveX, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kMoveY, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kMoveZ, &KxMoveCoordsDialog::OnParamChange)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kNewX, &KxMoveCoordsDialog::OnNewEast)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kNewY, &KxMoveCoordsDialog::OnNewNorth)
    .onControl(kxm::EN_CHANGE, KxMoveCoordsDialog::kNewZ, &KxMoveCoordsDialog::OnNewHeight)
    .onControlRange(kxm::EN_SETFOCUS, KxMoveCoordsDialog::kFactorX, KxMoveCoordsDialog::kNewZ,
                    &KxMoveCoordsDialog::OnFieldFocus)
    .onControl(kxm::BN_CLICKED, KxMoveCoordsDialog::kReset, &KxMoveCoordsDialog::OnReset);

KxMoveCoordsDialog::KxMoveCoordsDialog(kxw::Wnd* parent, KxCoorBase* base) : KxParamDialog(kTemplate, parent, base)
{
    static const char* const factorKeys[3] = {"XFACT", "YFACT", "ZFACT"};
    static const char* const moveKeys[3] = {"XMOVE", "YMOVE", "ZMOVE"};
    for (int k = 0; k < 3; ++k) {
        LoadINI(QString::fromLatin1(factorKeys[k]), &m_strFactor[k]);
        LoadINI(QString::fromLatin1(moveKeys[k]), &m_strMove[k]);
    }
    LoadINI(QStringLiteral("LIST"), &m_bReport);
    LoadINI(1, kxmovecoordsdialog::kSection);
    if (!GetProject()) return;
    Create(kTemplate, parent);
}

bool KxMoveCoordsDialog::OnInitDialog()
{
    KxParamDialog::OnInitDialog();
    ShowOld(StartPoint());
    Refresh(true);
    UpdateColours();
    NotifyChanged(0, nullptr);
    InitDraw(1);
    return true;
}

void KxMoveCoordsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxParamDialog::DoDataExchange(dx);
    for (int k = 0; k < 3; ++k) {
        kxw::DDX_Text(dx, int(kxmovecoordsdialog::kRows[k].factor), m_strFactor[k]);
        kxw::DDX_Text(dx, int(kxmovecoordsdialog::kRows[k].constant), m_strMove[k]);
    }
    kxw::DDX_Check(dx, kReport, m_bReport);
}

bool KxMoveCoordsDialog::TakeParams(bool message)
{
    double factors[3], constants[3];
    for (int k = 0; k < 3; ++k) {
        factors[k] = FieldValue(kxmovecoordsdialog::kRows[k].factor);
        constants[k] = FieldValue(kxmovecoordsdialog::kRows[k].constant);
    }
    if (KxMoveCoords::SetTransformation(factors, constants, m_trans)) return true;
    if (message) RefuseParameters();
    return false;
}

void KxMoveCoordsDialog::ShowOld(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return;
    const KxPoint3D p = project->GetPoint3D(index);
    m_validity = project->GetPointValidity(index);
    WriteField(kOldX, KxPointArray::FormatX(p.x, m_validity, 0, u'.', 0));
    WriteField(kOldY, KxPointArray::FormatY(p.y, m_validity, 0, u'.', 0));
    WriteField(kOldZ, KxPointArray::FormatZ(p.z, m_validity, 0, u'.', 0));
}

void KxMoveCoordsDialog::Refresh(bool reload)
{
    if (!TakeParams(false)) return;
    if (reload) ShowOld(m_task.ActivePoint());
    const KxPoint3D moved =
        KxParamTransTask::NewCoordinates(m_trans, FieldValue(kOldX), FieldValue(kOldY), FieldValue(kOldZ), false);
    WriteField(kNewX, KxPointArray::FormatX(moved.x, m_validity, 0, u'.', 0));
    WriteField(kNewY, KxPointArray::FormatY(moved.y, m_validity, 0, u'.', 0));
    WriteField(kNewZ, KxPointArray::FormatZ(moved.z, m_validity, 0, u'.', 0));
    for (unsigned id : {kNewX, kNewY, kNewZ})
        Enable(id, true);
}

void KxMoveCoordsDialog::Redraw()
{
    UpdateColours();
    NotifyChanged(0, nullptr);
}

void KxMoveCoordsDialog::OnOldChange()
{
    if (!IsReady()) return;
    Refresh(true);
    Redraw();
}

void KxMoveCoordsDialog::OnParamChange()
{
    if (!IsReady()) return;
    Refresh(false);
    Redraw();
}

void KxMoveCoordsDialog::SolveFromNew(unsigned newId, unsigned oldId, unsigned factorId, unsigned constantId,
                                      std::uint32_t validity)
{
    if (!IsReady() || !HasFocus(newId)) return;
    const double constant = KxMoveCoords::SolveConstant(FieldValue(newId), FieldValue(factorId), FieldValue(oldId));
    const QString text = validity == KxPointArray::kHeight ? KxPointArray::FormatZ(constant, validity, 0, u'.', 0)
                                                           : KxPointArray::FormatX(constant, validity, 0, u'.', 0);
    WriteField(constantId, text);
    TakeParams(false);
    Redraw();
}

void KxMoveCoordsDialog::OnNewEast()
{
    SolveFromNew(kNewX, kOldX, kFactorX, kMoveX, KxPointArray::kPosition);
}

void KxMoveCoordsDialog::OnNewNorth()
{
    SolveFromNew(kNewY, kOldY, kFactorY, kMoveY, KxPointArray::kPosition);
}

void KxMoveCoordsDialog::OnNewHeight()
{
    SolveFromNew(kNewZ, kOldZ, kFactorZ, kMoveZ, KxPointArray::kHeight);
}

void KxMoveCoordsDialog::OnFieldFocus()
{
    OnFocus();
}

void KxMoveCoordsDialog::OnReset()
{
    for (int k = 0; k < 3; ++k) {
        m_strFactor[k] = QStringLiteral("1.0");
        m_strMove[k] = QStringLiteral("0.0");
        WriteField(kxmovecoordsdialog::kRows[k].factor, m_strFactor[k]);
        WriteField(kxmovecoordsdialog::kRows[k].constant, m_strMove[k]);
    }
    Refresh(true);
    Redraw();
}

bool KxMoveCoordsDialog::PickFieldHasFocus() const
{
    for (const auto& row : kxmovecoordsdialog::kRows)
        if (HasFocus(row.constant) || HasFocus(row.fresh)) return true;
    return false;
}

void KxMoveCoordsDialog::OnPointCaught(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!PickFieldHasFocus()) {
        ShowOld(index);
        Refresh(false);
        Redraw();
        return;
    }
    const std::uint32_t validity = project->GetPointValidity(index);
    const KxPoint3D target = project->GetPoint3D(index);
    if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition) {
        WriteField(kMoveX,
                   KxPointArray::FormatX(KxMoveCoords::SolveConstant(target.x, FieldValue(kFactorX), FieldValue(kOldX)),
                                         KxPointArray::kPosition, 0, u'.', 0));
        WriteField(kMoveY,
                   KxPointArray::FormatY(KxMoveCoords::SolveConstant(target.y, FieldValue(kFactorY), FieldValue(kOldY)),
                                         KxPointArray::kPosition, 0, u'.', 0));
    }
    if (validity & KxPointArray::kHeight)
        WriteField(kMoveZ,
                   KxPointArray::FormatZ(KxMoveCoords::SolveConstant(target.z, FieldValue(kFactorZ), FieldValue(kOldZ)),
                                         KxPointArray::kHeight, 0, u'.', 0));
    Refresh(false);
    Redraw();
}

int KxMoveCoordsDialog::ShowCursor(double, double, double)
{
    if (!PickFieldHasFocus()) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(Qt::CrossCursor);
    return 1;
}

bool KxMoveCoordsDialog::IsMarked(unsigned id) const
{
    const double tolerance = KxCoreServices::Get().GetTolerance(1, 1);
    for (const auto& row : kxmovecoordsdialog::kRows) {
        if (id == row.factor) return KxMoveCoords::IsMarkedFactor(FieldValue(id), tolerance);
        if (id == row.constant) return KxMoveCoords::IsMarkedConstant(FieldValue(id), tolerance);
    }
    return false;
}

void KxMoveCoordsDialog::UpdateColours()
{
    for (const auto& row : kxmovecoordsdialog::kRows)
        for (unsigned id : {row.factor, row.constant}) {
            kxw::Wnd* ctrl = GetDlgItem(int(id));
            QWidget* widget = ctrl ? ctrl->GetWidget() : nullptr;
            if (!widget) continue;
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Text, IsMarked(id) ? QColor(255, 0, 0) : QPalette().color(QPalette::Text));
            widget->setPalette(palette);
        }
}

void KxMoveCoordsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double)
{
    KxProject* project = GetProject();
    if (!dc || !project) return;
    KxRect extent;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if ((project->GetPointValidity(i) & KxPointArray::kPosition) == KxPointArray::kPosition) {
            const KxPoint3D p = project->GetPoint3D(i);
            extent.AddPoint(p.x, p.y, 1);
        }
    const KxPoint to(FieldValue(kNewX), FieldValue(kNewY));
    if (extent.IsRectEmpty() || !extent.PtInRect(to)) return;
    const QPoint a = GetDrawPoint(FieldValue(kOldX), FieldValue(kOldY), pixelX, orgX, pixelY, orgY);
    const QPoint b = GetDrawPoint(to, pixelX, orgX, pixelY, orgY);
    const QColor pen = QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    const QPen previousPen = dc->SelectPen(QPen(pen));
    const QBrush previousBrush = dc->SelectBrush(QBrush(pen));
    dc->MoveTo(a);
    dc->LineTo(b);
    const QPolygon head = KxMoveCoords::ArrowHead(a, b);
    if (!head.isEmpty()) dc->Polygon(head);
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}

void KxMoveCoordsDialog::OnOK()
{
    if (!TakeParams(true) || !CheckScope()) return;
    if (!m_trans.HasEffect(7)) {
        Feedback().Ask(kModule, 0, kxmovecoordsdialog::kNothingDonePicture, 0, kxmovecoordsdialog::kNothingDoneText);
        return;
    }
    const std::vector<std::int64_t> points = m_task.ChosenPoints(m_nScope);
    if (m_nScope != KxParamTransTask::kAllPoints && points.empty()) return;
    if (!m_task.CheckArcs(m_trans, m_nScope, points)) return;
    UpdateData(true);
    if (m_bReport)
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) m_task.ReportMove(*reports, m_trans, points);
    if (!m_task.Apply(m_trans, m_nScope, points, false, true)) return;
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
