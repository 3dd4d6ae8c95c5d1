// KxLineJoinByArcDialog: line 2, the centre and the radius of the joining arc, its preview and the join on OK.

#include "linecons/ui/KxLineJoinByArcDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxMiniDialog.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/KxLineJoinByArc.h"
#include "linecons/ui/KxCenterDefDialog.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QPolygon>
#include <cmath>

namespace kxlinejoinbyarcdialog
{
/// A typed radius that differs from the shown one by at most this changes nothing (m).
constexpr double kRadiusStep = 0.001;
/// The suite's message that an action changed nothing (base library).
constexpr unsigned kNothingDone = 1004;

QPoint DevicePoint(const KxPoint& p, double pixelX, double orgX, double pixelY, double orgY)
{
    return QPoint(int((p.x - orgX) * pixelX + 0.5), int((orgY - p.y) * pixelY + 0.5));
}

void DrawMarker(kxw::DC* dc, const KxPoint& p, int radius, double pixelX, double orgX, double pixelY, double orgY)
{
    const QPoint c = DevicePoint(p, pixelX, orgX, pixelY, orgY);
    dc->Ellipse(QRect(c.x() - radius, c.y() - radius, 2 * radius + 1, 2 * radius + 1));
}
} // namespace kxlinejoinbyarcdialog

KXW_REGISTER_RESOURCES(KxLineJoinByArcDialog)
{
    using D = KxLineJoinByArcDialog;
    kxw::Dlg d(D::kTemplate, u"Zwei Linien mit Bogen verbinden");
    d.font(u"Microsoft Sans Serif", 8).size(220, 168);
    d.button(D::kDatum, u"&Datum...").at(7, 6, 60, 14);
    d.check(D::kReduce, u"&Reduktion").at(75, 8, 80, 10);
    d.label(-1, u"Linie 1:").at(7, 28, 40, 8);
    d.label(D::kLine1Name, u"").at(50, 28, 90, 8);
    d.check(D::kReverse, u"&Umkehren").at(150, 27, 63, 10);
    d.label(-1, u"Linie &2:").at(7, 46, 40, 8);
    d.button(D::kLine2, u"&Definition...").at(50, 44, 60, 14);
    d.label(-1, u"Bogen:").at(7, 64, 40, 8);
    d.button(D::kCentre, u"&Mittelpunkt...").at(50, 62, 60, 14);
    d.label(D::kCentreX, u"").at(115, 64, 48, 8);
    d.label(D::kCentreY, u"").at(165, 64, 48, 8);
    d.button(D::kRadius, u"&Radius...").at(50, 80, 60, 14);
    d.label(D::kRadiusText, u"").at(115, 82, 60, 8);
    d.label(-1, u"&Namen der beiden Bogen- punkte").at(7, 100, 100, 8);
    d.edit(D::kStartName).at(110, 98, 50, 12);
    d.edit(D::kEndName).at(163, 98, 50, 12);
    d.check(D::kDelete, u"&Alte Linien löschen").at(7, 118, 100, 10);
    d.check(D::kInterpolate, u"&Höhe interpolieren").at(110, 118, 100, 10);
    d.defButton(IDOK, u"OK").at(107, 146, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(163, 146, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLineJoinByArcDialog, KxTaskDialog)
    .on(kxm::TaskEnded, &KxLineJoinByArcDialog::OnEndTaskDialog)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kLine2, &KxLineJoinByArcDialog::OpenLineDefinition)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kCentre, &KxLineJoinByArcDialog::OpenCentreDefinition)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kRadius, &KxLineJoinByArcDialog::OnRadius)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kReverse, &KxLineJoinByArcDialog::OnReverse)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kDatum, &KxLineJoinByArcDialog::OnDatum)
    .onControl(kxm::BN_CLICKED, KxLineJoinByArcDialog::kReduce, &KxLineJoinByArcDialog::OnReduction)
    .onControl(kxm::EN_SETFOCUS, KxLineJoinByArcDialog::kStartName, &KxLineJoinByArcDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxLineJoinByArcDialog::kEndName, &KxLineJoinByArcDialog::OnFocusField);

KxLineJoinByArcDialog::KxLineJoinByArcDialog(kxw::Wnd* view, KxCoorBase* base, std::int64_t line)
    : KxTaskDialog(kTemplate, view), m_ownReduction(nullptr), m_solver(OwnFeedback()), m_nLine1(line)
{
    m_pBase = base;
    if (KxProject* project = GetProject()) {
        if (m_nLine1 < 0) m_nLine1 = project->GetActiveLineIndex();
        m_projectTarget = std::make_unique<KxLineJoinProjectTarget>(*project);
        m_pTarget = m_projectTarget.get();
        m_ownReduction.SetDatum(project->GetDatum());
        m_solver.SetLine1(KxLineDefLine::FromPolyline(*project, m_nLine1));
        if (const KxLineDefLine* line1 = m_solver.Line1())
            m_solver.SetArcs(1, KxJoinArcSolver::ArcsOf(*project, m_nLine1, *line1));
    }
    m_solver.SetReduction(m_pReduction);
    m_nWanted = kWantPoint;
    Create(kTemplate, view);
}

KxLineJoinByArcDialog::~KxLineJoinByArcDialog() = default;

void KxLineJoinByArcDialog::SetReduction(KxLineDefReduction* reduction)
{
    m_pReduction = reduction ? reduction : &m_ownReduction;
    m_solver.SetReduction(m_pReduction);
}

bool KxLineJoinByArcDialog::OnInitDialog()
{
    const QString names = kxw::LoadString(kDefaultNames);
    m_startName = names.section(QLatin1Char('|'), 0, 0);
    m_endName = names.section(QLatin1Char('|'), 1, 1);
    m_bReverse = m_bReduce = 0;
    m_bDelete = m_bInterpolate = 0;
    LoadINI(QStringLiteral("METHOD"), &m_bDelete);
    LoadINI(QStringLiteral("START"), &m_bInterpolate);
    LoadINI(1, QStringLiteral("LineJoinByArcDialog"));
    KxTaskDialog::OnInitDialog();
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    Enable(kReduce, canReduce);
    m_bReduce = canReduce && KxDatum::PresetReduction() ? 1 : 0;
    m_solver.SetReduce(m_bReduce != 0);
    m_solver.SetReverse(false);
    if (project) SetDlgItemText(kLine1Name, project->GetLineName(m_nLine1).trimmed());
    UpdateData(false);
    ClearCentre();
    m_bReady = true;
    OpenLineDefinition();
    InitDraw(0);
    return false;
}

void KxLineJoinByArcDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kStartName, m_startName);
    kxw::DDX_Text(dx, kEndName, m_endName);
    kxw::DDX_Check(dx, kReverse, m_bReverse);
    kxw::DDX_Check(dx, kDelete, m_bDelete);
    kxw::DDX_Check(dx, kInterpolate, m_bInterpolate);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
}

void KxLineJoinByArcDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

void KxLineJoinByArcDialog::ClearCentre()
{
    m_solver.ClearCentre();
    m_arc.reset();
    Enable(kRadius, false);
    SetDlgItemText(kCentreX, QString());
    SetDlgItemText(kCentreY, QString());
    SetDlgItemText(kRadiusText, QString());
}

bool KxLineJoinByArcDialog::CanOpenSub(unsigned button, QPoint* at)
{
    if (!m_bReady) return false;
    if (m_pSub) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    OnFocus();
    SetHotPlace(0.0, 0.0, 0);
    kxw::Wnd* control = GetDlgItem(int(button));
    *at = control ? control->GetWindowRect().topRight() + QPoint(3, 0) : QPoint();
    return true;
}

void KxLineJoinByArcDialog::SetSub(std::unique_ptr<KxTaskDialog> sub, Sub kind)
{
    // A sub-dialog that ended before is deleted only now, when its handlers are off the stack.
    m_pRetired.reset();
    m_pSub = std::move(sub);
    m_subKind = m_pSub ? kind : Sub::None;
}

void KxLineJoinByArcDialog::OpenLineDefinition()
{
    QPoint at;
    if (!CanOpenSub(kLine2, &at)) return;
    SetSub(std::make_unique<KxLineDefDialog>(GetParent(), this, at, m_pBase, m_line2.get(), m_nLine2Index, 2, -1, false,
                                             nullptr, false, 0.0),
           Sub::Line);
    if (m_pSub) m_pSub->SetFocus();
}

void KxLineJoinByArcDialog::OpenCentreDefinition()
{
    QPoint at;
    if (!CanOpenSub(kCentre, &at)) return;
    SetSub(std::make_unique<KxCenterDefDialog>(GetParent(), this, at, m_pBase, m_solver.Centre()), Sub::Centre);
}

kxw::LRESULT KxLineJoinByArcDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pSub) return 0;
    if (m_subKind == Sub::Line) {
        auto* definition = dynamic_cast<KxLineDefDialog*>(m_pSub.get());
        std::int64_t index = -1;
        std::unique_ptr<KxLineDefLine> line = definition ? definition->TakeLine(&index, nullptr) : nullptr;
        if (line) {
            m_line2 = std::move(line);
            m_nLine2Index = index;
            m_solver.SetLine2(*m_line2);
            if (KxProject* project = GetProject())
                m_solver.SetArcs(2, KxJoinArcSolver::ArcsOf(*project, m_nLine2Index, *m_line2));
            const double r = m_solver.GuessCentre();
            ShowRadius(r);
            ShowCentre();
            RebuildArc();
        }
    } else if (auto* centre = dynamic_cast<KxCenterDefDialog*>(m_pSub.get()); centre && centre->IsAccepted()) {
        ShowRadius(0.0);
        ShowCentre();
        RebuildArc();
    }
    m_pRetired = std::move(m_pSub);
    m_subKind = Sub::None;
    SetFocus();
    NotifyChanged(1, nullptr);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
    OnFocus();
    return 0;
}

void KxLineJoinByArcDialog::ShowRadius(double x)
{
    const QString text = m_solver.ShowRadius(x);
    if (text.isEmpty()) return;
    SetDlgItemText(kRadiusText, text);
    Enable(kRadius, true);
}

void KxLineJoinByArcDialog::ShowCentre()
{
    const KxPoint& c = m_solver.Centre();
    SetDlgItemText(kCentreX, m_solver.HasCentre() ? KxPointArray::FormatX(c.x, 3, 0, u'.', 0) : QString());
    SetDlgItemText(kCentreY, m_solver.HasCentre() ? KxPointArray::FormatY(c.y, 3, 0, u'.', 0) : QString());
}

void KxLineJoinByArcDialog::RebuildArc()
{
    m_arc = m_solver.BuildArc();
}

void KxLineJoinByArcDialog::OnRadius()
{
    using namespace kxlinejoinbyarcdialog;
    OnFocus();
    if (!m_bReady) return;
    if (!m_solver.HasCentre()) {
        Feedback().Ask(KxJoinArcSolver::kModule, kTemplate, 1085, 0, unsigned(kNoCentre));
        OpenCentreDefinition();
        return;
    }
    const double a = m_solver.RadiusNumber();
    QString offered = m_solver.RadiusText();
    double sign = 1.0;
    if (a < 0.0) {
        offered = offered.trimmed();
        if (offered.startsWith(QLatin1Char('-'))) offered.remove(0, 1);
        sign = -1.0;
    }
    kxw::Wnd* button = GetDlgItem(kRadius);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    KxMiniDialog box(at, unsigned(kRadiusPrompt), offered, this);
    box.SetHelpID(kTemplate);
    if (box.DoModal() != IDOK) return;
    const double c = GetDouble(box.GetText(), 0, 0, 1) * sign;
    if (std::abs(c) <= kRadiusStep || std::abs(c - a) <= kRadiusStep) return;
    m_bReady = false;
    if (m_solver.SetRadius(c, true)) {
        ShowCentre();
        ShowRadius(0.0);
        RebuildArc();
        NotifyChanged(1, nullptr);
    }
    m_bReady = true;
}

void KxLineJoinByArcDialog::OnReverse()
{
    OnFocus();
    if (!m_bReady || !m_solver.HasCentre()) return;
    m_bReverse = IsDlgButtonChecked(kReverse);
    m_solver.SetReverse(m_bReverse != 0);
    RebuildArc();
    NotifyChanged(1, nullptr);
}

void KxLineJoinByArcDialog::OnReduction()
{
    UpdateData(true);
    m_solver.SetReduce(m_bReduce != 0);
    UpdateData(false);
    if (!m_bReady || !m_solver.HasCentre()) return;
    RebuildArc();
    NotifyChanged(1, nullptr);
}

void KxLineJoinByArcDialog::OnDatum()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDatum);
    if (!project) return;
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(2, 1) : QPoint();
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    if (project->CanReduceObs()) {
        Enable(kReduce, true);
        m_ownReduction.SetDatum(project->GetDatum());
        return;
    }
    m_bReduce = 0;
    CheckDlgButton(kReduce, 0);
    m_solver.SetReduce(false);
    Enable(kReduce, false);
}

void KxLineJoinByArcDialog::OnFocusField()
{
    OnFocus();
}

bool KxLineJoinByArcDialog::CheckNames()
{
    for (const auto& [id, name] : {std::pair<unsigned, QString*>{kStartName, &m_startName}, {kEndName, &m_endName}}) {
        *name = name->trimmed();
        if (KxPointArray::CheckName(*name, 1, Feedback())) continue;
        if (kxw::Wnd* edit = GetDlgItem(int(id))) GotoDlgCtrl(edit);
        OnFocus();
        return false;
    }
    return true;
}

void KxLineJoinByArcDialog::OnOK()
{
    using namespace kxlinejoinbyarcdialog;
    if (!UpdateData(true)) return;
    if (m_pSub) {
        IsClearSubDialog(m_pSub.get());
        return;
    }
    KxProject* project = GetProject();
    if (!m_solver.HasCentre() || !m_arc) {
        Feedback().Ask(KxJoinArcSolver::kModule, kTemplate, 1085, 0, unsigned(kNoArc));
        OpenCentreDefinition();
        return;
    }
    if (!CheckNames() || !project || !m_pTarget) return;
    KxLineJoinByArc::Input input;
    input.line1 = m_nLine1;
    input.line2 = m_line2.get();
    input.line2Index = m_nLine2Index;
    input.arc = *m_arc;
    input.startName = m_startName;
    input.endName = m_endName;
    input.reverse = m_bReverse != 0;
    input.deleteOld = m_bDelete != 0;
    input.interpolate = m_bInterpolate != 0;
    input.tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    const KxLineJoinByArc::Result result = KxLineJoinByArc::Run(*project, *m_pTarget, input, Feedback());
    if (result.fault == KxLineJoinByArc::Fault::NoGroup) return;
    if (result.fault != KxLineJoinByArc::Fault::None) {
        Feedback().Ask(KxJoinArcSolver::kModule, kTemplate, 1050, 0, kNothingDone);
        NotifyChanged(1, nullptr);
        return;
    }
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

int KxLineJoinByArcDialog::CatchLine(std::int64_t index)
{
    return m_pSub ? m_pSub->CatchLine(index) : 0;
}

int KxLineJoinByArcDialog::CatchPoint(std::int64_t index)
{
    return m_pSub ? m_pSub->CatchPoint(index) : 0;
}

int KxLineJoinByArcDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    return m_pSub ? m_pSub->CatchCoords(x, y, tolerance, flags) : 0;
}

unsigned KxLineJoinByArcDialog::Wanted()
{
    return m_pSub ? m_pSub->Wanted() : unsigned(kWantPoint);
}

void KxLineJoinByArcDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                 std::uint32_t colour, double size)
{
    using namespace kxlinejoinbyarcdialog;
    if (!dc) return;
    const QPen previous = dc->GetPen();
    const QPen task(kxw::ColorFromRef(colour), 1);
    if (const KxLineDefLine* line1 = m_solver.Line1()) {
        dc->SelectPen(task);
        KxLineDefDialog::DrawLine(*line1, dc, pixelX, orgX, pixelY, orgY);
        if (m_subKind == Sub::Line)
            KxLineDefDialog::DrawLineNumber(*line1, 1, dc, pixelX, orgX, pixelY, orgY, colour, size);
    }
    dc->SelectPen(previous);
    if (m_subKind == Sub::Line && m_pSub) {
        m_pSub->Draw(dc, pixelX, orgX, pixelY, orgY, colour, 1.0);
        return;
    }
    if (!m_line2) return;
    dc->SelectPen(task);
    KxLineDefDialog::DrawLine(*m_line2, dc, pixelX, orgX, pixelY, orgY);
    dc->SelectPen(previous);
    if (!m_solver.HasCentre()) return;
    const int marker = std::max(m_nMarkRadius, 1);
    DrawMarker(dc, m_solver.Centre(), marker, pixelX, orgX, pixelY, orgY);
    if (!m_arc) return;
    QPolygon polygon;
    for (const KxPoint& p : KxJoinArcSolver::ArcPoints(*m_arc, m_solver.Centre()))
        polygon << DevicePoint(p, pixelX, orgX, pixelY, orgY);
    dc->Polyline(polygon);
    DrawMarker(dc, m_arc->start, marker, pixelX, orgX, pixelY, orgY);
    DrawMarker(dc, m_arc->end, marker, pixelX, orgX, pixelY, orgY);
}
