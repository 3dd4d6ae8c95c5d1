#include "ctrltrans/ui/KxTrans2dDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTaskChecks.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "ctrltrans/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "objects/KxLayers.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
using Trans2d = KxTrans2dDialog;

QString Trans2dTitles()
{
    return QStringLiteral("Punktname       |Rechts  |Hoch    |Gewicht ");
}

QColor Trans2dColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

QString Trans2dNumber(double value, int decimals)
{
    return QString::number(value, 'f', std::max(decimals, 0));
}
} // namespace

KXW_REGISTER_RESOURCES(KxTrans2dDialog)
{
    kxw::Dlg d(Trans2d::kTemplate, u"Lage-Einpassung (nach HELMERT)");
    d.font(u"Microsoft Sans Serif", 8).size(245, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(Trans2d::kHeading, u"Helmert 2D").at(7, 6, 231, 8);
    d.group(22717, u"Parameter").at(7, 18, 231, 40);
    d.radio(Trans2d::kFreeScale, u"&Freier Maßstab").at(14, 28, 70, 10);
    d.radio(Trans2d::kGivenScale, u"&Maßstab gegeben").at(14, 42, 70, 10);
    d.end();
    d.label(22718, u"Maßstabszahl").at(90, 28, 70, 8);
    d.label(Trans2d::kScaleShown, u"").at(90, 42, 70, 8);
    d.edit(Trans2d::kScaleEntered).at(90, 40, 70, 12);
    d.label(22719, u"Drehung").at(166, 28, 66, 8);
    d.label(Trans2d::kRotation, u"").at(166, 42, 66, 8);
    d.placeholder(Trans2d::kList, kxw::Kind::ListView).at(7, 62, 231, 90);
    d.label(22720, u"Restklaffen: Std.abw. (m)").at(7, 158, 100, 8);
    d.label(Trans2d::kRmsEast, u"").at(110, 158, 60, 8);
    d.label(Trans2d::kRmsNorth, u"").at(174, 158, 60, 8);
    d.button(Trans2d::kCompute, u"&Berechnen").at(7, 178, 54, 14);
    d.button(Trans2d::kShowReport, u"Ergebnis...").at(66, 178, 54, 14);
    d.defButton(IDOK, u"OK").at(184, 178, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans2dDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxTrans2dDialog::OnListCheck)
    .on(kxm::ListChanged, &KxTrans2dDialog::OnListEdited)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kCompute, &KxTrans2dDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kFreeScale, &KxTrans2dDialog::OnFreeScale)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kGivenScale, &KxTrans2dDialog::OnGivenScale)
    .onControl(kxm::EN_CHANGE, KxTrans2dDialog::kScaleEntered, &KxTrans2dDialog::OnScaleEdited)
    .onControl(kxm::BN_CLICKED, KxTrans2dDialog::kShowReport, &KxTrans2dDialog::OnShowReport);

KxTrans2dDialog::KxTrans2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                 const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTaskDialog(kTemplate, parent), m_pTarget(target), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    const std::int64_t n = std::min(sourceIndices.GetSize(), targetIndices.GetSize());
    for (std::int64_t i = 0; i < n; ++i) {
        m_sourceIndices.Add(sourceIndices[i]);
        m_targetIndices.Add(targetIndices[i]);
    }
    Create(kTemplate, parent);
}

KxTrans2dDialog::~KxTrans2dDialog()
{
    // What OK did not commit to the list file is discarded with the task.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

KxCtrlPairs KxTrans2dDialog::Pairs() const
{
    KxCtrlPairs pairs;
    pairs.source = GetProject() ? GetProject()->GetPointArray() : nullptr;
    pairs.target = m_pTarget;
    pairs.sourceIndices = &m_sourceIndices;
    pairs.targetIndices = &m_targetIndices;
    return pairs;
}

bool KxTrans2dDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(Trans2dTitles(), 1.0);
        m_pList->SetListMode(3, 0);
        m_pList->EnableEdit(QStringLiteral("|||Gewicht?"), nullptr, 2, 1, 0);
    }
    m_weights.assign(std::size_t(Pairs().Count()), 0.0);
    m_bComputed = CalcHelmertParamsChecked(Pairs(), m_weights, 0, m_transformation, m_record) != 0;
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    SetScaleMode(0);
    if (m_bComputed) {
        ShowResult();
        WriteReport();
    } else {
        MakeStale();
    }
    InitDraw(0);
    return true;
}

void KxTrans2dDialog::SetScaleMode(int mode)
{
    m_nScaleMode = mode;
    CheckRadioButton(kFreeScale, kGivenScale, mode ? kGivenScale : kFreeScale);
    if (kxw::Wnd* shown = GetDlgItem(kScaleShown)) shown->ShowWindow(mode ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* entered = GetDlgItem(kScaleEntered)) entered->ShowWindow(mode ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxTrans2dDialog::OnFreeScale()
{
    if (m_nScaleMode == 0) return;
    SetScaleMode(0);
    MakeStale();
}

void KxTrans2dDialog::OnGivenScale()
{
    if (m_nScaleMode == 1) return;
    SetScaleMode(1);
    MakeStale();
}

void KxTrans2dDialog::OnScaleEdited()
{
    if (m_nScaleMode == 1 && !m_bFilling) MakeStale();
}

void KxTrans2dDialog::MakeStale()
{
    m_bComputed = false;
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(true);
    GotoCtrl(kCompute, IDOK, kShowReport, 0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    if (kxw::Wnd* report = GetDlgItem(kShowReport)) report->EnableWindow(false);
    InitDraw(0);
}

void KxTrans2dDialog::OnCompute()
{
    const double scale = m_nScaleMode ? GetDouble(GetDlgItemText(kScaleEntered)) : 0.0;
    if (!KxGeometry::CalcHelmertParams(Pairs(), m_weights, scale, m_transformation, m_record)) {
        m_pFeedback->Ask(kxctrltexts::Module(), 0, 1095, 0, kxctrltexts::TooFewPoints());
        return;
    }
    m_bComputed = true;
    ShowResult();
    WriteReport();
}

QString KxTrans2dDialog::FormatRow(std::int64_t pair) const
{
    const KxCtrlPairs pairs = Pairs();
    const KxCtrlPoint3 s = pairs.Source(pair), t = pairs.Target(pair);
    const KxPoint moved = m_transformation.TransPoint(s.x, s.y);
    const int decimals = KxCoreServices::Get().GetDecimals(0) - 1;
    return m_pTarget->GetName(pairs.TargetIndex(pair)).trimmed() + u'|' + Trans2dNumber(t.x - moved.x, decimals) +
           u'|' + Trans2dNumber(t.y - moved.y, decimals) + u'|' + KxCtrlWeight::Format(m_weights[std::size_t(pair)]);
}

void KxTrans2dDialog::ShowResult()
{
    m_bFilling = true;
    SetDlgItemText(kScaleShown, FormatDouble(m_transformation.GetScale(3), 8));
    SetDlgItemText(kRotation, FormatDouble(m_transformation.GetAngle(2), 4));
    if (m_pList) {
        m_pList->DeleteAllItems();
        for (std::int64_t i = 0; i < Pairs().Count(); ++i)
            if (m_pList->InsertItem(int(i), FormatRow(i), std::uint64_t(i), KxCtrlActive(m_weights[std::size_t(i)]))
                < 0)
                break;
    }
    SetDlgItemText(kRmsEast, KxStdFile::FormatDist(m_record.residuals[0], 1, u'.', 0));
    SetDlgItemText(kRmsNorth, KxStdFile::FormatDist(m_record.residuals[1], 1, u'.', 0));
    m_bFilling = false;
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(false);
    if (kxw::Wnd* report = GetDlgItem(kShowReport)) report->EnableWindow(true);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(true);
    GotoCtrl(IDOK, 0, 0, 0);
    InitDraw(0);
}

void KxTrans2dDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (!reports || !m_bComputed) return;
    reports->OpenTmpList(1, 0);
    KxCtrlReportInput input;
    input.sourceName = GetProject() ? GetProject()->GetName(0) : QString();
    input.pairs = Pairs();
    input.weights = &m_weights;
    input.transformation = &m_transformation;
    input.record = &m_record;
    KxCtrlReports::WriteHelmert(*reports, input, m_nScaleMode);
}

void KxTrans2dDialog::OnShowReport()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

kxw::LRESULT KxTrans2dDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM)
{
    if (check.rangeEnd || !m_pList || check.row < 0 || check.row >= m_pList->GetItemCount()) return 0;
    const std::uint64_t pair = m_pList->GetKey(check.row);
    if (pair >= m_weights.size()) return 0;
    m_weights[pair] = KxCtrlWeight::Switched(m_weights[pair], check.state != 0);
    m_pList->SetItemText(check.row, 3, KxCtrlWeight::Format(m_weights[pair]));
    MakeStale();
    return 0;
}

int KxTrans2dDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return 1;
    const QString name = project->GetPointName(index, 0);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetItemText(row, 0).trimmed() != name) continue;
        if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) {
            const int state = m_pList->GetCheck(row) ? 0 : 1;
            m_pList->SetCheck(row, state);
            OnListCheck(kxw::ListCheck{row, state, 1, false}, 0);
        }
        m_pList->SetCurSel(row);
        break;
    }
    return 1;
}

kxw::LRESULT KxTrans2dDialog::OnListEdited(kxw::ListChange change, kxw::LPARAM)
{
    if (change.code != kxw::ListChange::Changed || !m_pList) return 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t pair = m_pList->GetKey(row);
        if (!m_pList->IsSelected(row) || pair >= m_weights.size()) continue;
        const QString text = m_pList->GetItemText(row, 3);
        if (!KxCtrlWeight::IsWeightText(text)) continue;
        const double weight = GetDouble(text);
        if (std::abs(weight - m_weights[pair]) <= 1e-6) continue;
        m_weights[pair] = weight;
        m_pList->SetItemText(row, 3, KxCtrlWeight::Format(weight));
        m_pList->SetCheck(row, KxCtrlActive(weight));
    }
    MakeStale();
    return 0;
}

void KxTrans2dDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                           std::uint32_t colour, double size)
{
    const KxCtrlPairs pairs = Pairs();
    if (!dc || pairs.Count() == 0) return;
    KxTransformation inverse;
    inverse.SetTrans(m_transformation);
    if (!inverse.Invert()) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(9.5 * size)));
    const QFont previousFont = dc->SelectFont(font);
    const QColor previousText = dc->SetTextColor(Trans2dColour(colour));
    for (std::int64_t i = 0; m_bComputed && i < pairs.Count(); ++i) {
        if (!KxCtrlActive(m_weights[std::size_t(i)])) continue;
        const KxCtrlPoint3 s = pairs.Source(i), t = pairs.Target(i);
        const KxPoint back = inverse.TransPoint(t.x, t.y);
        const double k = 1000.0 * size;
        DrawArrow(dc, GetDrawPoint(s.x, s.y, pixelX, orgX, pixelY, orgY),
                  GetDrawPoint(s.x + (back.x - s.x) * k, s.y + (back.y - s.y) * k, pixelX, orgX, pixelY, orgY),
                  Trans2dColour(colour));
    }
    DrawCtrlPoints(dc, inverse, pixelX, orgX, pixelY, orgY, colour);
    dc->SetTextColor(previousText);
    dc->SelectFont(previousFont);
    m_bHotPlace = 0;
}

void KxTrans2dDialog::DrawArrow(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const
{
    dc->MoveTo(from);
    dc->LineTo(to);
    const double dx = to.x() - from.x(), dy = to.y() - from.y(), length = std::hypot(dx, dy);
    if (length < 32.0) return;
    // The head: 5n back along the arrow and n to either side of it.
    const double n = std::clamp(length / 20.0, 2.0, 8.0), ux = dx / length, uy = dy / length;
    const QPointF tip(to), back = tip - QPointF(ux, uy) * 5.0 * n, side = QPointF(-uy, ux) * n;
    dc->FillPolygon(QPolygonF({tip, back + side, back, back - side}).toPolygon(), colour);
}

void KxTrans2dDialog::DrawCtrlPoints(kxw::DC* dc, const KxTransformation& inverse, double pixelX, double orgX,
                                     double pixelY, double orgY, std::uint32_t colour)
{
    if (!m_pList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const int r = m_nMarkRadius;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t pair = m_pList->GetKey(row);
        if (pair >= m_weights.size()) continue;
        const bool checked = m_pList->GetCheck(row) != 0;
        std::uint32_t rowColour = colour;
        if (layers && m_pList->IsSelected(row)) rowColour = layers->GetActiveColor(colour);
        else if (layers && checked) rowColour = layers->GetSelColor();
        const KxCtrlPoint3 t = Pairs().Target(std::int64_t(pair));
        const QPoint at = GetDrawPoint(inverse.TransPoint(t.x, t.y), pixelX, orgX, pixelY, orgY);
        const QColor c = Trans2dColour(rowColour);
        if (checked) {
            const QPen previousPen = dc->SelectPen(QPen(c));
            const QBrush previousBrush = dc->SelectBrush(QBrush(c));
            dc->Ellipse(QRect(at - QPoint(r, r), at + QPoint(r, r)));
            dc->SelectBrush(previousBrush);
            dc->SelectPen(previousPen);
        } else {
            dc->MoveTo(at - QPoint(r, 0));
            dc->LineTo(at + QPoint(r, 0));
            dc->MoveTo(at - QPoint(0, r));
            dc->LineTo(at + QPoint(0, r));
        }
        dc->SetTextColor(c);
        dc->ExtTextOut(at.x() + r, at.y() - r, 0, QRect(), m_pList->GetItemText(row, 0));
    }
}

KxRect KxTrans2dDialog::ProjectExtent() const
{
    KxRect extent;
    KxProject* project = GetProject();
    if (!project) return extent;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if ((project->GetPointValidity(i) & 3u) == 3u) {
            const KxPoint3D p = project->GetPoint3D(i);
            extent.AddPoint(p.x, p.y, 1);
        }
    return extent;
}

void KxTrans2dDialog::OnOK()
{
    if (!m_bComputed && KxCtrlActiveCount(m_weights) >= 2) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    KxProject* project = GetProject();
    // Without a result here there are fewer than two active pairs: the check refuses with its message.
    if (!project || !KxCtrlTaskChecks::AcceptResult(Pairs(), m_weights, ProjectExtent(), 2, true, *m_pFeedback))
        return;
    double params[8] = {};
    m_transformation.GetParams(params, 8);
    if (!project->TransformTaskPoints(params, *m_pFeedback)) return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    OfferReplace();
    KxTaskDialog::OnOK();
}

void KxTrans2dDialog::OfferReplace()
{
    kxw::Wnd* parent = GetParent();
    if (!m_nReplaceMessage || !parent) return;
    KxCtrlTaskPairs task;
    task.kind = KxCtrlKind::Plane;
    task.pairs = Pairs();
    task.weights = &m_weights;
    const std::vector<std::int64_t> block = KxCtrlTaskChecks::OfferNominalCoordinates(task, *m_pFeedback);
    if (block.empty()) return;
    auto indices = std::make_unique<KxIntArray>();
    for (const std::int64_t value : block)
        indices->Add(value);
    if (parent->PostMessage(m_nReplaceMessage, kxw::WPARAM(indices.get()), kxw::LPARAM(m_pTarget)))
        indices.release();
}
