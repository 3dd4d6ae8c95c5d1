// KxRefLineDialog: the definition of a measurement line by two tie points, their line coordinates and a scale.

#include "linecons/ui/KxRefLineDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxLineDefReduction.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxTolDistRule.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QApplication>
#include <QBrush>
#include <QGuiApplication>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace kxreflinedialog
{
QString Coordinate(double value, bool ordinate)
{
    const std::uint32_t set = KxPointArray::kPosition;
    QString text = ordinate ? KxStdFile::FormatX(value, set, 0, u'.', 1) : KxStdFile::FormatY(value, set, 0, u'.', 1);
    // A value that rounds to zero is shown without its minus sign.
    if (text.startsWith(u'-') && GetDouble(text) == 0.0) text.remove(0, 1);
    return text;
}

QString ScaleText(double scale)
{
    return FormatDouble(scale, 6);
}

double Tolerance()
{
    return KxCoreServices::Get().GetTolerance(2, 0);
}
} // namespace kxreflinedialog

KXW_REGISTER_RESOURCES(KxRefLineDialog)
{
    using D = KxRefLineDialog;
    kxw::Dlg d(D::kTemplate, u"Messungslinie definieren");
    d.font(u"Microsoft Sans Serif", 8).size(176, 104).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.label(-1, u"&Punkt").at(20, 6, 60, 8);
    d.label(-1, u"&Abszisse").at(84, 6, 40, 8);
    d.label(-1, u"&Ordinate").at(128, 6, 40, 8);
    d.label(-1, u"&1").at(7, 19, 10, 8);
    d.edit(D::kName1).at(20, 17, 60, 12);
    d.edit(D::kAbscissa1).at(84, 17, 42, 12);
    d.edit(D::kOrdinate1).at(128, 17, 42, 12);
    d.label(-1, u"&2").at(7, 35, 10, 8);
    d.edit(D::kName2).at(20, 33, 60, 12);
    d.edit(D::kAbscissa2).at(84, 33, 42, 12);
    d.edit(D::kOrdinate2).at(128, 33, 42, 12);
    d.button(D::kSwap, u"[").at(7, 48, 10, 12);
    d.check(D::kReduction, u"Korrektion/Reduktion").at(20, 51, 90, 10);
    d.button(D::kDefinition, u"&Definition...").at(114, 49, 56, 14);
    d.label(-1, u"&Maßstabsfaktor").at(20, 69, 60, 8);
    d.edit(D::kScale).at(84, 67, 60, 12);
    d.defButton(IDOK, u"OK").at(110, 84, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRefLineDialog, KxTaskDialog)
    .on(kxm::WM_MOVE, &KxRefLineDialog::EraseRubberLine)
    .on(kxm::WM_SIZE, &KxRefLineDialog::EraseRubberLine)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kName1, &KxRefLineDialog::OnName1Changed)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kName2, &KxRefLineDialog::OnName2Changed)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kOrdinate1, &KxRefLineDialog::OnCoordinateChanged)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kAbscissa1, &KxRefLineDialog::OnCoordinateChanged)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kOrdinate2, &KxRefLineDialog::OnCoordinateChanged)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kAbscissa2, &KxRefLineDialog::OnCoordinateChanged)
    .onControl(kxm::EN_CHANGE, KxRefLineDialog::kScale, &KxRefLineDialog::OnScaleChanged)
    .onControl(kxm::BN_CLICKED, KxRefLineDialog::kReduction, &KxRefLineDialog::OnReductionClicked)
    .onControl(kxm::BN_CLICKED, KxRefLineDialog::kSwap, &KxRefLineDialog::SwapPoints)
    .onControl(kxm::BN_CLICKED, KxRefLineDialog::kDefinition, &KxRefLineDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxRefLineDialog::kComeToFront, &KxRefLineDialog::ComeToFront)
    .onControl(kxm::EN_SETFOCUS, KxRefLineDialog::kName1, &KxRefLineDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxRefLineDialog::kName2, &KxRefLineDialog::OnFocusField);

KxRefLineDialog::KxRefLineDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* base,
                                 const KxRefLine::Values& values, bool presetReduction, KxLineDefReduction* reduction)
    : KxTaskDialog(KxRefLineDialog::kTemplate, view), m_position(position), m_nPoint1(values.point1),
      m_nPoint2(values.point2), m_dOrdinate1(values.ordinate1), m_dAbscissa1(values.abscissa1),
      m_dOrdinate2(values.ordinate2), m_dAbscissa2(values.abscissa2), m_bPresetReduction(presetReduction),
      m_pReduction(reduction)
{
    using namespace kxreflinedialog;
    m_pBase = base;
    if (owner) SetOwnerWnd(owner);
    m_ordinate1Text = Coordinate(m_dOrdinate1, true);
    m_abscissa1Text = Coordinate(m_dAbscissa1, false);
    m_ordinate2Text = Coordinate(m_dOrdinate2, true);
    m_abscissa2Text = Coordinate(m_dAbscissa2, false);
    KxProject* project = GetProject();
    m_bGivenLine = project && m_nPoint1 >= 0 && m_nPoint2 >= 0 &&
                   KxRefLine::LineDistance(m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dAbscissa2) > Tolerance();
    if (project && m_nPoint1 >= 0 && m_nPoint2 >= 0) {
        m_name1 = PointName(m_nPoint1);
        m_name2 = PointName(m_nPoint2);
        const KxPoint3D a = project->GetPoint3D(m_nPoint1), b = project->GetPoint3D(m_nPoint2);
        const double e = KxRefLine::LineDistance(m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dAbscissa2);
        if (e > Tolerance()) m_dScale = std::hypot(b.x - a.x, b.y - a.y) / e;
        if (presetReduction && project->CanReduceObs()) {
            m_bReduction = true;
            m_dScale = GetReductionScale();
        }
    }
    m_scaleText = ScaleText(m_dScale);
    m_nWanted = kWantPoint;
    Create(kTemplate, view);
}

KxRefLineDialog::~KxRefLineDialog() = default;

KxLineDefReduction& KxRefLineDialog::Reduction() const
{
    if (m_pReduction) return *m_pReduction;
    KxProject* project = GetProject();
    if (!m_ownReduction) m_ownReduction = std::make_unique<KxLineDefReduction>(nullptr);
    m_ownReduction->SetDatum(project ? project->GetDatum() : nullptr);
    return *m_ownReduction;
}

QString KxRefLineDialog::PointName(std::int64_t index) const
{
    KxProject* project = GetProject();
    return project && index >= 0 ? project->GetPointName(index, 0).trimmed() : QString();
}

bool KxRefLineDialog::PlanOf(std::int64_t index, KxPoint* plan, double* z) const
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return false;
    const std::uint32_t validity = project->GetPointValidity(index);
    const KxPoint3D p = project->GetPoint3D(index);
    if (plan) *plan = KxPoint(p.x, p.y);
    if (z) *z = (validity & KxPointArray::kHeight) ? p.z : KxRefLine::kNotSet;
    return (validity & KxPointArray::kPosition) != 0;
}

void KxRefLineDialog::SetText(unsigned id, const QString& text)
{
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(int(id), text);
    m_bReady = ready;
}

void KxRefLineDialog::ReadEdits()
{
    if (!GetSafeHwnd()) return;
    m_ordinate1Text = GetDlgItemText(kOrdinate1);
    m_abscissa1Text = GetDlgItemText(kAbscissa1);
    m_ordinate2Text = GetDlgItemText(kOrdinate2);
    m_abscissa2Text = GetDlgItemText(kAbscissa2);
    m_dOrdinate1 = GetDouble(m_ordinate1Text);
    m_dAbscissa1 = GetDouble(m_abscissa1Text);
    m_dOrdinate2 = GetDouble(m_ordinate2Text);
    m_dAbscissa2 = GetDouble(m_abscissa2Text);
}

std::optional<KxRefLine> KxRefLineDialog::GetLine() const
{
    KxPoint a, b;
    double za = KxRefLine::kNotSet, zb = KxRefLine::kNotSet;
    if (m_nPoint1 < 0 || m_nPoint2 < 0 || !PlanOf(m_nPoint1, &a, &za) || !PlanOf(m_nPoint2, &b, &zb))
        return std::nullopt;
    std::optional<KxRefLine> line = KxRefLine::Define(a, b, m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dAbscissa2,
                                                      m_dScale, kxreflinedialog::Tolerance());
    if (line) line->SetHeights(za, zb);
    return line;
}

int KxRefLineDialog::GetLineValues(std::int64_t* point1, std::int64_t* point2, double* ordinate1, double* abscissa1,
                                   double* ordinate2, double* abscissa2) const
{
    if (!GetLine()) return 0;
    if (point1) *point1 = m_nPoint1;
    if (point2) *point2 = m_nPoint2;
    if (ordinate1) *ordinate1 = m_dOrdinate1;
    if (abscissa1) *abscissa1 = m_dAbscissa1;
    if (ordinate2) *ordinate2 = m_dOrdinate2;
    if (abscissa2) *abscissa2 = m_dAbscissa2;
    return 1;
}

int KxRefLineDialog::GetLineValues(KxRefLine::Values* values) const
{
    if (!values || !GetLineValues(&values->point1, &values->point2, &values->ordinate1, &values->abscissa1,
                                  &values->ordinate2, &values->abscissa2))
        return 0;
    values->scale = m_dScale;
    values->reduction = m_bReduction;
    return 1;
}

int KxRefLineDialog::GetLinePoints(KxPoint* f1, KxPoint* f2) const
{
    const std::optional<KxRefLine> line = GetLine();
    if (!line) return 0;
    if (f1) *f1 = line->F1();
    if (f2) *f2 = line->F2();
    return 1;
}

int KxRefLineDialog::GetLineGeometry(KxPoint* f1, KxPoint* f2, double* z1, double* z2, double* abscissa1, double* scale,
                                     int* reduction) const
{
    const std::optional<KxRefLine> line = GetLine();
    if (!line) return 0;
    if (f1) *f1 = line->F1();
    if (f2) *f2 = line->F2();
    if (z1) *z1 = line->Z1();
    if (z2) *z2 = line->Z2();
    if (abscissa1) *abscissa1 = m_dAbscissa1;
    if (scale) *scale = m_dScale;
    if (reduction) *reduction = m_bReduction ? 1 : 0;
    return 1;
}

double KxRefLineDialog::GetReductionScale() const
{
    KxPoint a, b;
    double za = KxRefLine::kNotSet, zb = KxRefLine::kNotSet;
    if (!PlanOf(m_nPoint1, &a, &za) || !PlanOf(m_nPoint2, &b, &zb)) return 1.0;
    return KxRefLine::ReductionScale(Reduction(), a, za, b, zb);
}

bool KxRefLineDialog::OnInitDialog()
{
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    if (kxw::Wnd* box = GetDlgItem(kReduction)) box->EnableWindow(canReduce);
    if (canReduce && m_nPoint1 < 0 && m_bPresetReduction) m_bReduction = true;
    if (!canReduce) m_bReduction = false;
    CheckDlgButton(kReduction, m_bReduction ? 1 : 0);
    if (kxw::Wnd* scale = GetDlgItem(kScale)) scale->EnableWindow(!m_bReduction);
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        const QString tip = QStringLiteral("Punkte tauschen");
        if (kxw::Wnd* swap = GetDlgItem(kSwap))
            m_pTips->AddWindowTool(swap, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    WatchActivation();
    m_bReady = true;
    // A line handed in keeps its line coordinates (its scale follows them); two new points get abscissa 2 from
    // their plan distance at scale 1.
    RedrawIfChanged(UpdateLine(m_bGivenLine ? 0.0 : 1.0));
    EnableSwap();
    if (kxw::Wnd* name = GetDlgItem(kName1)) GotoDlgCtrl(name);
    OnFocus();
    // The owner opens this dialog while it starts itself and is shown after it: once both are shown, this one
    // comes in front.
    PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(kComeToFront, kxm::BN_CLICKED));
    return false;
}

void KxRefLineDialog::ComeToFront()
{
    SetForegroundWindow();
}

void KxRefLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName1, m_name1);
    kxw::DDX_Text(dx, kName2, m_name2);
    kxw::DDX_Text(dx, kOrdinate1, m_ordinate1Text);
    kxw::DDX_Text(dx, kAbscissa1, m_abscissa1Text);
    kxw::DDX_Text(dx, kOrdinate2, m_ordinate2Text);
    kxw::DDX_Text(dx, kAbscissa2, m_abscissa2Text);
    kxw::DDX_Text(dx, kScale, m_scaleText);
    int reduction = m_bReduction ? 1 : 0;
    kxw::DDX_Check(dx, kReduction, reduction);
    m_bReduction = reduction != 0;
}

void KxRefLineDialog::ShowScale()
{
    m_scaleText = kxreflinedialog::ScaleText(m_dScale);
    SetText(kScale, m_scaleText);
}

int KxRefLineDialog::UpdateLine(double x)
{
    using namespace kxreflinedialog;
    if (m_nPoint1 < 0 || m_nPoint2 < 0 || !GetSafeHwnd()) return 0;
    ReadEdits();
    KxPoint a, b;
    if (!PlanOf(m_nPoint1, &a, nullptr) || !PlanOf(m_nPoint2, &b, nullptr)) return 0;
    const double e = KxRefLine::LineDistance(m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dAbscissa2);
    const double g = std::hypot(b.x - a.x, b.y - a.y);
    if (g < Tolerance()) return 0;
    m_bReduction = IsDlgButtonChecked(kReduction) != 0;
    kxw::Wnd* scaleEdit = GetDlgItem(kScale);
    if (m_bReduction) {
        m_dScale = GetReductionScale();
        ShowScale();
        if (scaleEdit) scaleEdit->EnableWindow(false);
        const std::optional<double> a2 =
            KxRefLine::DerivedAbscissa2(g, m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dScale);
        if (!a2) return 0;
        m_dAbscissa2 = *a2;
        m_abscissa2Text = Coordinate(m_dAbscissa2, false);
        SetText(kAbscissa2, m_abscissa2Text);
        return 1;
    }
    if (scaleEdit) scaleEdit->EnableWindow(true);
    if (x > 0.001) {
        const std::optional<double> a2 = KxRefLine::DerivedAbscissa2(g, m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, x);
        if (!a2) return 0;
        m_dAbscissa2 = *a2;
        m_abscissa2Text = Coordinate(m_dAbscissa2, false);
        SetText(kAbscissa2, m_abscissa2Text);
    }
    const double previous = m_dScale;
    m_dScale = x >= 0.001 ? x : (e > 0.0 ? g / e : previous);
    if (!GetLine()) {
        m_dScale = previous;
        return 0;
    }
    if (!scaleEdit || kxw::Wnd::GetFocus() != scaleEdit) ShowScale();
    return 1;
}

void KxRefLineDialog::RedrawIfChanged(int changed)
{
    if (changed) NotifyChanged(0, nullptr);
}

void KxRefLineDialog::EnableSwap()
{
    if (kxw::Wnd* swap = GetDlgItem(kSwap))
        swap->EnableWindow(m_nPoint1 >= 0 && m_nPoint2 >= 0 && m_nPoint1 != m_nPoint2);
}

void KxRefLineDialog::NameLookupTail()
{
    RedrawIfChanged(UpdateLine(1.0));
    EnableSwap();
}

void KxRefLineDialog::OnNameChanged(std::int64_t& point, unsigned id)
{
    if (!m_bReady) return;
    KxProject* project = GetProject();
    if (!project) return;
    const QString text = GetDlgItemText(int(id)).trimmed();
    if (id == kName1)
        m_name1 = text;
    else
        m_name2 = text;
    if (point >= 0 && PointName(point) != text) point = -1;
    if (point < 0 && !text.isEmpty()) {
        point = project->GetPointIndex(text, nullptr);
        if (point >= 0 && !PlanOf(point, nullptr, nullptr)) point = -1;
    }
    NameLookupTail();
}

void KxRefLineDialog::OnName1Changed()
{
    OnNameChanged(m_nPoint1, kName1);
}

void KxRefLineDialog::OnName2Changed()
{
    OnNameChanged(m_nPoint2, kName2);
}

void KxRefLineDialog::OnCoordinateChanged()
{
    if (m_bReady) RedrawIfChanged(UpdateLine(0.0));
}

void KxRefLineDialog::OnScaleChanged()
{
    if (!m_bReady) return;
    m_scaleText = GetDlgItemText(kScale);
    RedrawIfChanged(UpdateLine(GetDouble(m_scaleText)));
}

void KxRefLineDialog::OnReductionClicked()
{
    if (!m_bReady) return;
    if (IsDlgButtonChecked(kReduction) && (m_nPoint1 < 0 || m_nPoint2 < 0)) {
        m_bReduction = false;
        CheckDlgButton(kReduction, 0);
    }
    m_bReduction = IsDlgButtonChecked(kReduction) != 0;
    if (kxw::Wnd* scale = GetDlgItem(kScale)) scale->EnableWindow(!m_bReduction);
    RedrawIfChanged(UpdateLine(0.0));
}

void KxRefLineDialog::OnDefinition()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    if (kxw::Wnd* box = GetDlgItem(kReduction)) box->EnableWindow(project->CanReduceObs() != 0);
    if (m_bReduction) RedrawIfChanged(UpdateLine(0.0));
}

void KxRefLineDialog::OnFocusField()
{
    OnFocus();
}

void KxRefLineDialog::SwapPoints()
{
    using namespace kxreflinedialog;
    ReadEdits();
    std::swap(m_nPoint1, m_nPoint2);
    const QString name1 = PointName(m_nPoint1), name2 = PointName(m_nPoint2);
    m_name1 = name1;
    m_name2 = name2;
    const double o1 = m_dOrdinate1;
    m_dOrdinate1 = -m_dOrdinate2;
    m_dOrdinate2 = -o1;
    m_ordinate1Text = Coordinate(m_dOrdinate1, true);
    m_ordinate2Text = Coordinate(m_dOrdinate2, true);
    SetText(kName1, m_name1);
    SetText(kName2, m_name2);
    SetText(kOrdinate1, m_ordinate1Text);
    SetText(kOrdinate2, m_ordinate2Text);
    UpdateLine(m_bReduction ? 0.0 : m_dScale);
    EnableSwap();
    NotifyChanged(0, nullptr);
}

int KxRefLineDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || !PlanOf(index, nullptr, nullptr)) return 0;
    if (HasFocus(kName1)) {
        const std::int64_t before = m_nPoint1;
        m_nPoint1 = index;
        m_name1 = PointName(index);
        SetText(kName1, m_name1);
        if (kxw::Wnd* next = GetDlgItem(kName2)) GotoDlgCtrl(next);
        OnFocus();
        if (before != index) NameLookupTail();
        return 1;
    }
    if (HasFocus(kName2)) {
        const std::int64_t before = m_nPoint2;
        m_nPoint2 = index;
        m_name2 = PointName(index);
        SetText(kName2, m_name2);
        if (before != index) NameLookupTail();
        return 1;
    }
    return 0;
}

int KxRefLineDialog::CatchCoords(double x, double y, double /*tolerance*/, unsigned flags)
{
    if (flags != 0) return 0;
    if (m_bSkipMove) {
        m_bSkipMove = false;
        return 0;
    }
    DrawRubberLine(x, y);
    return 0;
}

void KxRefLineDialog::DrawRubberLine(double x, double y)
{
    const bool shown = m_rubber.has_value();
    if (HasFocus(kName1) || m_nPoint1 < 0 || std::abs(x) >= 1e99 || std::abs(y) >= 1e99)
        m_rubber.reset();
    else
        m_rubber = KxPoint(x, y);
    m_bRubberBand = m_rubber ? 1 : 0;
    if (shown || m_rubber) NotifyChanged(0, nullptr);
}

void KxRefLineDialog::EraseRubberLine()
{
    if (!m_rubber) return;
    m_rubber.reset();
    m_bRubberBand = 0;
    NotifyChanged(0, nullptr);
}

void KxRefLineDialog::OnActivate(int, const kxw::Wnd* other)
{
    KxWinApp* app = KxWinApp::Current();
    if (other == this || (other && app && other == app->GetMainFrame())) return;
    EraseRubberLine();
    m_bSkipMove = true;
}

void KxRefLineDialog::OnActivationLost(const kxw::Wnd* other)
{
    OnActivate(0, other);
}

void KxRefLineDialog::OnOK()
{
    if (!UpdateData(true)) return;
    ReadEdits();
    KxPoint a, b;
    if (m_nPoint1 < 0 || m_nPoint2 < 0 || !PlanOf(m_nPoint1, &a, nullptr) || !PlanOf(m_nPoint2, &b, nullptr)) {
        // Without both points there is no line to accept; Esc leaves without one.
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    const double d = a.DistTo(b.x, b.y);
    const double e = KxRefLine::LineDistance(m_dOrdinate1, m_dAbscissa1, m_dOrdinate2, m_dAbscissa2);
    const double tolerance = KxTolDistRule(KxServices::Get().GetPersist()).CalcTolerance(d);
    if (std::abs(d - e) >= tolerance && Feedback().Ask(QStringLiteral("RefLine"), kTemplate, 1095, 0,
                                                       kDeviationQuestion, std::abs(d - e), m_dScale) != -2)
        return;
    m_bAccepted = true;
    EndTask();
    KxTaskDialog::OnOK();
}

void KxRefLineDialog::OnCancel()
{
    m_bAccepted = false;
    KxTaskDialog::OnCancel();
}

void KxRefLineDialog::DrawLineWithArrow(const KxRefLine& line, kxw::DC* dc, double pixelX, double orgX, double pixelY,
                                        double orgY, std::uint32_t colour)
{
    if (!dc) return;
    const QPoint p1 = GetDrawPoint(line.F1(), pixelX, orgX, pixelY, orgY);
    const QPoint p2 = GetDrawPoint(line.F2(), pixelX, orgX, pixelY, orgY);
    dc->MoveTo(p1);
    dc->LineTo(p2);
    const double dx = double(p2.x() - p1.x()), dy = double(p2.y() - p1.y());
    const double pixels = std::hypot(dx, dy);
    if (pixels <= 20.0) return;
    const double ux = dx / pixels, uy = dy / pixels;
    const double mx = 0.5 * (p1.x() + p2.x()), my = 0.5 * (p1.y() + p2.y());
    QPolygon arrow;
    arrow << QPoint(int(std::lround(mx + 15.0 * ux)), int(std::lround(my + 15.0 * uy)))
          << QPoint(int(std::lround(mx - 7.5 * uy)), int(std::lround(my + 7.5 * ux)))
          << QPoint(int(std::lround(mx + 7.5 * uy)), int(std::lround(my - 7.5 * ux)));
    const QBrush previous = dc->SelectBrush(QBrush(kxw::ColorFromRef(colour)));
    dc->Polygon(arrow);
    dc->SelectBrush(previous);
}

void KxRefLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double /*size*/)
{
    KxPoint a, b;
    if (!dc || !PlanOf(m_nPoint1, &a, nullptr)) return;
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    const QPoint p1 = GetDrawPoint(a, pixelX, orgX, pixelY, orgY);
    if (m_rubber && !HasFocus(kName1)) {
        dc->SelectPen(dotted);
        dc->MoveTo(p1);
        dc->LineTo(GetDrawPoint(*m_rubber, pixelX, orgX, pixelY, orgY));
        dc->SelectPen(previous);
    }
    if (!PlanOf(m_nPoint2, &b, nullptr)) return;
    ReadEdits();
    const std::optional<KxRefLine> line = GetLine();
    if (!line) return;
    DrawLineWithArrow(*line, dc, pixelX, orgX, pixelY, orgY, colour);
    dc->SelectPen(dotted);
    const QPoint f1 = GetDrawPoint(line->F1(), pixelX, orgX, pixelY, orgY);
    const QPoint f2 = GetDrawPoint(line->F2(), pixelX, orgX, pixelY, orgY);
    const QPoint p2 = GetDrawPoint(b, pixelX, orgX, pixelY, orgY);
    if (f1 != p1 || f2 != p2) {
        dc->MoveTo(f1);
        dc->LineTo(p1);
        dc->MoveTo(f2);
        dc->LineTo(p2);
    }
    dc->SelectPen(previous);
}
