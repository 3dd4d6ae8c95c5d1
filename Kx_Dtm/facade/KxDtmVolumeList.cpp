/*
 * Turns the callbacks of a cut-and-fill run into fields and rows of report templates. Begin comes
 * first, then the triangle callbacks, and Finish or Abort closes the run. m_bOpen says that a
 * loaded template still waits for OutputList; without m_bHeader neither a block nor the totals are
 * loaded. A plane or summary run keeps one template open from Begin to Finish, while a detailed
 * run opens and closes one per step.
 */
#include "facade/KxDtmVolumeList.h"

#include "app/KxReports.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxdtmvolumelist
{
/// Contributions at or below this sum of absolute areas and volumes are left out of the lists.
constexpr double kNothing = 1e-5;

QString YesNo(bool flag)
{
    return QStringLiteral("Nein|Ja").split(u'|').value(flag ? 1 : 0);
}

// Absolute values keep cut and fill from cancelling: volumes of 2 and -2 give 4, not 0, so such a
// part stays in the list.
double Magnitude(const KxDtmVolumeTotals& sums)
{
    return std::fabs(sums.plusArea) + std::fabs(sums.plusVolume) + std::fabs(sums.minusArea) +
           std::fabs(sums.minusVolume);
}
} // namespace kxdtmvolumelist

// The detailed request is dropped when earlier is null, so m_bDetailed implies a non-null
// m_pEarlier, which EndEarlier dereferences without a check of its own.
KxDtmVolumeList::KxDtmVolumeList(KxReports& reports, KxDtmBase& later, KxDtmBase* earlier, bool detailed)
    : m_reports(reports), m_later(later), m_pEarlier(earlier), m_bDetailed(detailed && earlier)
{
}

bool KxDtmVolumeList::Begin(const Header& header)
{
    using kxdtmvolumelist::YesNo;
    const QString name = !m_pEarlier ? QStringLiteral("Dtm.CalcVolume1")
                                     : (m_bDetailed ? QStringLiteral("Dtm.CalcVolume3") : QStringLiteral("Dtm.CalcVolume2"));
    m_bHeader = m_reports.LoadTemplate(name, 1) != 0;
    if (!m_bHeader) return false;
    m_bOpen = true;
    if (m_pEarlier) {
        m_reports.SetListValue(QStringLiteral("$NAME1"), header.earlierName);
        m_reports.SetListValue(QStringLiteral("DH1"), header.options.earlierHeight);
        m_reports.SetListValue(QStringLiteral("$BORDER1"), YesNo(header.options.borderEarlier));
        m_reports.SetListValue(QStringLiteral("$EXHOLE1"), YesNo(header.options.excludeHolesEarlier));
    } else {
        m_reports.SetListValue(QStringLiteral("HEIGHT"), header.options.earlierHeight);
    }
    m_reports.SetListValue(QStringLiteral("$NAME2"), header.laterName);
    m_reports.SetListValue(QStringLiteral("DH2"), header.options.laterShift);
    m_reports.SetListValue(QStringLiteral("$BORDER2"), YesNo(header.options.borderLater));
    m_reports.SetListValue(QStringLiteral("$EXHOLE2"), YesNo(header.options.excludeHolesLater));
    if (m_bDetailed) {
        // The header goes out now because each triangle block loads a template of its own; m_bOpen
        // then stays false until BeginEarlier.
        m_reports.OutputList(1);
        m_bOpen = false;
    }
    return true;
}

void KxDtmVolumeList::BeginEarlier(const std::int64_t points[3], std::int64_t running)
{
    // EndEarlier gets neither the points nor the running index, so both are kept here until the
    // block is written.
    std::copy(points, points + 3, m_earlierPoints);
    m_earlierRunning = running;
    // A summary list skips this load and leaves m_bOpen alone, since its header must stay open for
    // the totals.
    if (m_bHeader && m_bDetailed) m_bOpen = m_reports.LoadTemplate(QStringLiteral("Dtm.CalcVolume4"), 0) != 0;
}

void KxDtmVolumeList::SetPoints(KxDtmBase& model, const std::int64_t points[3], const KxDtmPrismTriangle& prism,
                                int prefix)
{
    for (int i = 0; i < 3; ++i) {
        // Numbers run from prefix + 1 to prefix + 3: prefix 20 gives 21, 22 and 23 for the later
        // model, prefix 10 gives 11 to 13 for the earlier one.
        const QString suffix = QString::number(prefix + i + 1);
        m_reports.SetListValue(QStringLiteral("$NAME") + suffix, model.TrimmedName(points[i]));
        m_reports.SetListValue(QStringLiteral("EAST") + suffix, prism.x[i]);
        m_reports.SetListValue(QStringLiteral("NORTH") + suffix, prism.y[i]);
        m_reports.SetListValue(QStringLiteral("HEIGHT") + suffix, prism.z[i]);
    }
}

void KxDtmVolumeList::SetSums(const QString& prefix, const KxDtmVolumeTotals& sums, bool onEarlier)
{
    m_reports.SetListValue(prefix + QStringLiteral("AREAP"), sums.plusArea);
    m_reports.SetListValue(prefix + QStringLiteral("AREA3DP"), onEarlier ? sums.plusArea3dEarlier : sums.plusArea3dLater);
    m_reports.SetListValue(prefix + QStringLiteral("VOLP"), sums.plusVolume);
    m_reports.SetListValue(prefix + QStringLiteral("AREAN"), sums.minusArea);
    m_reports.SetListValue(prefix + QStringLiteral("AREA3DN"),
                           onEarlier ? sums.minusArea3dEarlier : sums.minusArea3dLater);
    m_reports.SetListValue(prefix + QStringLiteral("VOLN"), sums.minusVolume);
    double heights[3] = {};
    KxDtmBase::GetPrismHeights(sums.plusArea, sums.plusVolume, sums.minusArea, sums.minusVolume, heights);
    // These names take no prefix, so the overlap and the triangle part write to the same three
    // fields; EndEarlier sets them last, just before the block goes out.
    m_reports.SetListValue(QStringLiteral("HPRISM"), heights[0]);
    m_reports.SetListValue(QStringLiteral("HPRISMP"), heights[1]);
    m_reports.SetListValue(QStringLiteral("HPRISMN"), heights[2]);
}

void KxDtmVolumeList::Overlap(const std::int64_t points[3], std::int64_t running, const KxDtmPrismTriangle& later,
                              const KxDtmVolumeTotals& sums)
{
    // A plane run passes with its header open and a detailed run with its block open; a summary
    // against an earlier model sets no overlap fields.
    if (!m_bOpen || (m_pEarlier && !m_bDetailed) || kxdtmvolumelist::Magnitude(sums) <= kxdtmvolumelist::kNothing)
        return;
    m_reports.SetListValue(QStringLiteral("TRINO2"), m_later.GetTriangleNumber(running));
    SetPoints(m_later, points, later, 20);
    SetSums(QStringLiteral("X"), sums, false);
}

void KxDtmVolumeList::EndEarlier(const KxDtmPrismTriangle& earlier, const KxDtmVolumeTotals& sums)
{
    // Without the m_bDetailed test a summary list would lose its open header here, and Finish
    // would then write nothing.
    if (!m_bOpen || !m_bDetailed) return;
    m_bOpen = false;
    if (kxdtmvolumelist::Magnitude(sums) <= kxdtmvolumelist::kNothing) {
        m_reports.OutputList(0);
        return;
    }
    m_reports.SetListValue(QStringLiteral("TRINO1"), m_pEarlier->GetTriangleNumber(m_earlierRunning));
    SetPoints(*m_pEarlier, m_earlierPoints, earlier, 10);
    SetSums(QStringLiteral("T"), sums, true);
    m_reports.OutputList(1);
}

void KxDtmVolumeList::Finish(const KxDtmVolumeTotals& totals)
{
    if (!m_bHeader) return;
    if (m_bDetailed) m_bOpen = m_reports.LoadTemplate(QStringLiteral("Dtm.CalcVolume5"), 0) != 0;
    if (!m_bOpen) return;
    m_reports.SetListValue(QStringLiteral("AREAP"), totals.plusArea);
    m_reports.SetListValue(QStringLiteral("AREA3DP1"), totals.plusArea3dEarlier);
    m_reports.SetListValue(QStringLiteral("AREA3DP2"), totals.plusArea3dLater);
    m_reports.SetListValue(QStringLiteral("VOLP"), totals.plusVolume);
    m_reports.SetListValue(QStringLiteral("AREAN"), totals.minusArea);
    m_reports.SetListValue(QStringLiteral("AREA3DN1"), totals.minusArea3dEarlier);
    m_reports.SetListValue(QStringLiteral("AREA3DN2"), totals.minusArea3dLater);
    m_reports.SetListValue(QStringLiteral("VOLN"), totals.minusVolume);
    // Each difference is the plus part less the minus part: volumes of 120 and 45 give 75. The 3D
    // one uses the areas on the earlier surface.
    m_reports.SetListValue(QStringLiteral("AREADIFF"), totals.plusArea - totals.minusArea);
    m_reports.SetListValue(QStringLiteral("AREA3DDIFF"), totals.plusArea3dEarlier - totals.minusArea3dEarlier);
    m_reports.SetListValue(QStringLiteral("VOLDIFF"), totals.plusVolume - totals.minusVolume);
    m_reports.OutputList(1);
    m_bOpen = false;
}

void KxDtmVolumeList::Abort()
{
    // In a detailed run this drops just the current block; the header and the finished blocks have
    // already gone out.
    if (m_bOpen) m_reports.OutputList(0);
    m_bOpen = false;
}
