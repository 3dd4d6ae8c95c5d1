/*
 * Searches for pairs by the three components of a vector, using points converted to geocentric
 * coordinates. The base dialog handles DX and its tolerance as its ordinary value and tolerance
 * fields, while the overrides here load, show, take and report the DY and DZ fields beside them.
 * SearchPoints converts at the first search and keeps the result in m_geocentric for later ones.
 */
#include "obstasks/ui/KxSeekVectorDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxSeekVectorDialog)
{
    using Dialog = KxSeekVectorDialog;
    // The layout is built here because AddControls has room for one value only. Point field,
    // report box, button and list keep the base's ids, so the base's handlers find them.
    kxw::Dlg d(Dialog::kTemplate, u"Suche GNSS-Vektor");
    d.font(u"Microsoft Sans Serif", 8).size(250, 220);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, u"Toleranz (m)").at(110, 6, 60, 8);
    d.label(-1, u"&DX (m)").at(7, 18, 40, 8);
    d.edit(Dialog::kDx).at(50, 16, 55, 12);
    d.edit(Dialog::kTolDx).at(110, 16, 45, 12);
    d.label(-1, u"D&Y (m)").at(7, 34, 40, 8);
    d.edit(Dialog::kDy).at(50, 32, 55, 12);
    d.edit(Dialog::kTolDy).at(110, 32, 45, 12);
    d.label(-1, u"D&Z (m)").at(7, 50, 40, 8);
    d.edit(Dialog::kDz).at(50, 48, 55, 12);
    d.edit(Dialog::kTolDz).at(110, 48, 45, 12);
    d.label(-1, u"&Referenzpunkt (leer = alle)").at(7, 66, 90, 8);
    d.edit(KxSeekPairDialog::kPoint).at(110, 64, 45, 12);
    d.check(KxSeekPairDialog::kReport, u"&Protokoll erstellen").at(165, 16, 80, 10);
    d.defButton(KxSeekPairDialog::kSearch, u"&Suchen...").at(165, 62, 78, 14);
    d.placeholder(KxSeekPairDialog::kList, kxw::Kind::ListView).at(7, 82, 236, 112);
    d.button(IDCANCEL, u"Schließen").at(189, 200, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSeekVectorDialog::KxSeekVectorDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog(
          {kTemplate, kDx, "SeekVectorDialog", "SEEKDX", "100.0", "0.100", 4, 22477, 5, false, "TOLDX", kTolDx},
          KxObsSearchReport::kVector, parent, base)
{
    // The window is created here and not in the base constructor, where virtual calls would not
    // yet reach the overrides of this class.
    Create(kTemplate, parent);
}

void KxSeekVectorDialog::LoadMoreSettings()
{
    // The initial texts of these members serve as defaults; registering happens before
    // OnInitDialog loads the section.
    LoadINI(QStringLiteral("SEEKDY"), &m_strDy);
    LoadINI(QStringLiteral("SEEKDZ"), &m_strDz);
    LoadINI(QStringLiteral("TOLDY"), &m_strTolDy);
    LoadINI(QStringLiteral("TOLDZ"), &m_strTolDz);
}

void KxSeekVectorDialog::ShowMoreSettings()
{
    // OnInitDialog calls this with m_bNotifying set, so these texts do not count as edits.
    SetDlgItemText(kDy, m_strDy);
    SetDlgItemText(kDz, m_strDz);
    SetDlgItemText(kTolDy, m_strTolDy);
    SetDlgItemText(kTolDz, m_strTolDz);
}

bool KxSeekVectorDialog::TakeMoreSettings()
{
    return TakeNumber(kDy, m_strDy) && TakeNumber(kDz, m_strDz) && TakeNumber(kTolDy, m_strTolDy) &&
           TakeNumber(kTolDz, m_strTolDz);
}

std::vector<KxObsPointSearch::Point> KxSeekVectorDialog::SearchPoints() const
{
    if (m_geocentric) return *m_geocentric;
    // Points without position and height, or that the reference system cannot convert, take no part.
    std::vector<KxObsPointSearch::Point> points = KxSeekPairDialog::SearchPoints();
    const KxDatum* datum = GetProject()->GetDatum();
    for (KxObsPointSearch::Point& p : points) {
        double wgs[3] = {};
        // Mask 7 joins position (1|2) and height (4): a point of validity 3 has no height and
        // drops out.
        const bool complete = (p.validity & 7u) == 7u;
        if (!complete || !datum || !datum->TerrestrialToWgs(p.x, p.y, p.z, wgs, 0)) {
            // An unusable point stays in the vector with validity 0, because removing it would
            // shift the indices of the points behind it against the project's.
            p.validity = 0;
            continue;
        }
        p.x = wgs[0];
        p.y = wgs[1];
        p.z = wgs[2];
    }
    // The member is mutable so that this const method can fill it.
    m_geocentric = points;
    return points;
}

QList<KxObsPointSearch::Match> KxSeekVectorDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                        std::int64_t reference, KxFeedback& feedback) const
{
    // The components stand in the order X, Y, Z, and each tolerance must sit at the same position
    // as its component.
    const double delta[3] = {value, GetDouble(m_strDy), GetDouble(m_strDz)};
    const double tolerances[3] = {tolerance, GetDouble(m_strTolDy), GetDouble(m_strTolDz)};
    return search.SeekVector(delta, tolerances, reference, feedback);
}

void KxSeekVectorDialog::ReportValues(KxObsSearchReport::Search& search) const
{
    // Report has already put DX and its tolerance into value and tolerance, so they are copied
    // from there.
    search.delta[0] = search.value;
    search.delta[1] = GetDouble(m_strDy);
    search.delta[2] = GetDouble(m_strDz);
    search.tolerances[0] = search.tolerance;
    search.tolerances[1] = GetDouble(m_strTolDy);
    search.tolerances[2] = GetDouble(m_strTolDz);
}

QString KxSeekVectorDialog::RowText(const KxObsPointSearch::Match& match, int decimals) const
{
    KxProject* project = GetProject();
    // Only three columns are filled, such as "P1|P2|0.042": the one value of a match cannot show
    // three components, so it is left out.
    return project->GetPointName(match.first, 0).trimmed() + u'|' + project->GetPointName(match.second, 0).trimmed() +
           u'|' + QString::number(match.deviation, 'f', decimals);
}
