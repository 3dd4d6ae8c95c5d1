#include "ctrltrans/ui/KxTrans1dDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "ctrltrans/KxPlaneFits.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
using Trans1d = KxTrans1dDialog;

QString Trans1dNumber(double value, int decimals)
{
    return QString::number(value, 'f', std::max(decimals, 0));
}
} // namespace

KXW_REGISTER_RESOURCES(KxTrans1dDialog)
{
    kxw::Dlg d(Trans1d::kTemplate, u"Höhen-Einpassung");
    d.font(u"Microsoft Sans Serif", 8).size(215, 190);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    KxTransDialog::AddParameters(d, u"Helmert 1D", 215, u"Verschiebung", Trans1d::kShift);
    d.placeholder(Trans1d::kList, kxw::Kind::ListView).at(7, 62, 201, 90);
    d.label(Trans1d::kTemplate, u"Restklaffen:   Std.abw.").at(7, 158, 80, 8);
    d.label(Trans1d::kRms, u"").at(90, 158, 50, 8);
    d.button(Trans1d::kCompute, u"&Neu berechnen").at(156, 155, 52, 14);
    d.button(Trans1d::kSave, u"&Speichern...").at(7, 172, 54, 14);
    d.check(Trans1d::kWriteReport, u"&Protokoll erstellen").at(66, 174, 76, 10);
    d.defButton(IDOK, u"OK").at(156, 172, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxTrans1dDialog, KxTransDialog)
    .onControl(kxm::BN_CLICKED, KxTrans1dDialog::kCompute, &KxTrans1dDialog::OnCompute);

KxTrans1dDialog::KxTrans1dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target,
                                 const KxIntArray& sourceIndices, const KxIntArray& targetIndices)
    : KxTransDialog(kTemplate, KxCtrlKind::Height, 2, parent, base, target, sourceIndices, targetIndices)
{
    Create(kTemplate, parent);
}

KxTrans1dDialog::KxTrans1dDialog(const KxCtrlReview& review)
    : KxTransDialog(kTemplate, KxCtrlKind::Height, 2, nullptr, nullptr, review.target, review.heightSource,
                    review.heightTarget),
      m_title(review.title)
{
    if (review.transformation) MakeReview(review.source, review.heightWeights, *review.transformation, review.record);
}

bool KxTrans1dDialog::OnInitDialog()
{
    LoadLayout(QStringLiteral("KxTrans1Dialog"));
    KxTaskDialog::OnInitDialog();
    CheckDlgButton(kWriteReport, m_bModal ? 0 : 1);
    CreateList(QStringLiteral("Punktname    |Klaffe   |Gewicht  "), QStringLiteral("||Gewicht?"), m_dFactor);
    // Every start shows the given scale: the one of the first fit.
    SetScaleMode(1);
    if (m_bModal) {
        // The review keeps the caller's scale and writes no report.
        SetDlgItemText(kHeading, m_title);
        for (unsigned id : {unsigned(kFreeScale), unsigned(kWriteReport)})
            if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(false);
        StartWith(1);
        return true;
    }
    StartWith(CalcHeightParamsChecked(Pairs(), m_weights, m_transformation, m_record));
    return true;
}

double KxTrans1dDialog::Residual(std::int64_t pair) const
{
    const KxCtrlPairs pairs = Pairs();
    return pairs.Target(pair).z - m_transformation.TransHeight(pairs.Source(pair).z);
}

QString KxTrans1dDialog::FormatRow(std::int64_t pair) const
{
    const int decimals = KxCoreServices::Get().GetDecimals(1);
    return m_pTarget->GetName(Pairs().TargetIndex(pair)).trimmed() + u'|' + Trans1dNumber(Residual(pair), decimals) +
           u'|' + KxCtrlWeight::Format(m_weights[std::size_t(pair)]);
}

void KxTrans1dDialog::ShowResult()
{
    m_bFilling = true;
    SetDlgItemText(kScaleEntered, QString::number(m_transformation.GetScale(4), 'f', 8));
    SetDlgItemText(kScaleShown, QString::number(m_transformation.GetScale(4), 'f', 8));
    SetDlgItemText(kShift, KxPointArray::FormatZ(m_transformation.GetParam(KxTransformation::kTz), 4, 1, u'.', 0));
    FillList();
    SetDlgItemText(kRms, KxPointArray::FormatZ(m_record.residuals[2], 4, 0, u'.', 0));
    m_bFilling = false;
    ShowFitted();
}

void KxTrans1dDialog::OnCompute()
{
    if (!GivenScaleIsNumber()) return;
    Recomputed(CalcHeightParams(Pairs(), m_weights, GivenScale(), m_transformation, m_record));
}

void KxTrans1dDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                           std::uint32_t colour, double size)
{
    const KxCtrlPairs pairs = Pairs();
    if (!dc || pairs.Count() == 0) return;
    const DrawState state = BeginDraw(dc, colour, size);
    DrawHeightBars(dc, pairs, m_weights, pixelX, orgX, pixelY, orgY, size);
    DrawCtrlPoints(dc, pixelX, orgX, pixelY, orgY, colour);
    EndDraw(dc, state);
}

void KxTrans1dDialog::OnOK()
{
    KxPointArray* source = Pairs().source;
    if (!source) return;
    double low = 0, high = 0;
    if (!source->GetMinMaxHeight(&low, &high)) low = high = 0;
    if (!KxCtrlTaskChecks::AcceptHeightResult(Pairs(), m_weights, m_nScaleMode == 0, low, high, *m_pFeedback))
        return;
    if (!m_bComputed) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    if (m_bModal) {
        EndReview();
        return;
    }
    if (IsDlgButtonChecked(kWriteReport)) WriteReport();
    ApplyToProject();
}

void KxTrans1dDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !m_bComputed) return;
    KxCtrlReports::WriteHeight(*reports, ReportInput());
}
