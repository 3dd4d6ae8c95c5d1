// KxObsData: the lists of the network set-up, of the zenith reduction and of the normal-height reduction, written
// through the report templates.

#include "obs/KxObsData.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "api/KxNetObs.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
// Writes three kinds of list through the report templates: the zenith reduction, the normal-height
// reduction and the set-up of one observation kind. ListSetup first lets the reduction that
// belongs to its kind write its own list, then fills its template from the rows it is given.
// ListOrthoReduction writes a head before the first station that qualifies and hands the stations
// one by one to ListStationOrtho, which counts the marked values in an array both share. A list is
// made by loading a template, setting its values and putting it out, in that order.
const QString& ListsSetupTemplate(unsigned kind)
{
    static const QString distance = QStringLiteral("Network.SetupE");
    static const QString direction = QStringLiteral("Network.SetupR");
    static const QString height = QStringLiteral("Network.SetupH");
    static const QString zenith = QStringLiteral("Network.SetupV");
    switch (kind) {
    case kxNetDistance:
        return distance;
    case kxNetDirection:
        return direction;
    case kxNetZenith:
        return zenith;
    // Levelled and other height differences share one template.
    default:
        return height;
    }
}

/// The module tag of the notes of one station's reduction.
const QString& ListsStationModule()
{
    static const QString module = QStringLiteral("Station");
    return module;
}

// The index is tested first, so NetIndex is not asked about a point that was not found.
bool ListsIsNetPoint(const KxObsPoints& points, std::int64_t index)
{
    return index >= 0 && points.NetIndex(index) >= 0;
}

/// Picture of the message boxes that tell what a list assumed.
constexpr unsigned kxListsInfoPicture = 1070;
} // namespace

// Takes its rows from ZenithReductionRows, which covers the sights between network points; without
// rows the template is still put out. 0 means that the template could not be loaded.
int KxObsData::ListZenithReduction(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Obs.ReduceZenith"), 0))
        return 0;
    reports.SetListValue(QStringLiteral("RADIUS"), m_earthRadius);
    static const QString corr[4] = {QStringLiteral("CORR1"), QStringLiteral("CORR2"), QStringLiteral("CORR3"),
                                    QStringLiteral("CORR4")};
    for (const KxZenithRow& row : ZenithReductionRows()) {
        reports.SetListValue(QStringLiteral("$NAME1"), row.name1);
        reports.SetListValue(QStringLiteral("$NAME2"), row.name2);
        reports.SetListValue(QStringLiteral("READ"), row.read);
        reports.SetListValue(QStringLiteral("IMINT"), row.imint);
        reports.SetListValue(QStringLiteral("REFK"), row.refk);
        for (int i = 0; i < 4; ++i)
            reports.SetListValue(corr[i], row.corr[i]);
        reports.SetListValue(QStringLiteral("VALUE"), row.value);
    }
    reports.OutputList(1);
    return 1;
}

// setup.reports must be set; LoadNetObs tests it before the call. The result tells of the set-up
// list alone: a reduction list that fails does not stop it.
bool KxObsData::ListSetup(unsigned kind, const QList<KxNetSetupRow>& rows, const KxNetObsSetup& setup,
                          KxFeedback& feedback) const
{
    KxReports& reports = *setup.reports;
    // The reductions load templates of their own, so they are finished before the template of this
    // list is loaded.
    if (kind == kxNetZenith)
        ListZenithReduction(reports);
    if ((kind == kxNetLevelled || kind == kxNetHeight) && setup.ortho && setup.listOrtho)
        ListOrthoReduction(*setup.ortho, true, true, reports, feedback);
    if (!reports.LoadTemplate(ListsSetupTemplate(kind), 0))
        return false;
    reports.SetListValue(QStringLiteral("$SIGMA"), setup.sigmaText);
    reports.SetListValue(QStringLiteral("$SIGADD"), setup.sigAddText);
    for (const KxNetSetupRow& row : rows) {
        reports.SetListValue(QStringLiteral("$NAME1"), row.name1);
        reports.SetListValue(QStringLiteral("$NAME2"), row.name2);
        // Directions are not pooled and have no count. They show the reading as measured beside
        // the oriented value instead, and the offset across the sight in metres.
        if (kind != kxNetDirection)
            reports.SetListValue(QStringLiteral("COUNT"), row.count);
        reports.SetListValue(QStringLiteral("VALUE"), row.value);
        reports.SetListValue(QStringLiteral("CALC"), row.calc);
        reports.SetListValue(QStringLiteral("DIFF"), row.diff);
        reports.SetListValue(QStringLiteral("SIGMA"), row.sigma);
        if (kind == kxNetDirection) {
            reports.SetListValue(QStringLiteral("MEAS"), row.meas);
            reports.SetListValue(QStringLiteral("OFFSET"), row.offset);
        }
        reports.SetListValue(QStringLiteral("$WARN"), row.warn);
    }
    reports.OutputList(1);
    return true;
}

// params is a copy because the means are written into it. The result is 0 without a datum that can
// reduce, without both means, or when a template fails; if no station qualifies, nothing is listed
// and the result is 1.
int KxObsData::ListOrthoReduction(KxObsOrtho::Params params, bool netOnly, bool withHeader, KxReports& reports,
                                  KxFeedback& feedback) const
{
    const KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    double means[2] = {};
    if (!datum || !datum->CanReduce() || !GetMeanHeightAndAttrib(params.attributeName, means)) {
        feedback.Ask(Module(), 0, 1050, 0, 1004u);
        return 0;
    }
    params.meanHeight = means[0];
    params.meanGravity = means[1];
    std::int64_t counts[3] = {};
    // Delays the head until a station qualifies, so that no head stands without a station.
    bool first = true;
    for (const KxObsStationRecord& station : m_stations) {
        // One target with a height is enough here. ListStationOrtho picks the targets itself and
        // with netOnly may still end up without a row.
        const bool heights = std::any_of(station.targets.cbegin(), station.targets.cend(),
                                         [](const KxObsTarget& t) { return t.Has(kxObsHeight); });
        if (!heights || (netOnly && !ListsIsNetPoint(*m_points, m_points->FindPoint(station.name))))
            continue;
        if (first && withHeader) {
            const QString head = netOnly ? QStringLiteral("Obs.ReduceOrtho0") : QStringLiteral("Obs.ReduceOrtho1");
            // The two general heads are put out one after the other; the third, with coefficients
            // and means, depends on the method, as the station templates do.
            if (!reports.LoadTemplate(head, netOnly ? 0 : 1) || !reports.OutputList(1) ||
                !reports.LoadTemplate(QStringLiteral("Obs.ReduceOrtho2"), 0) || !reports.OutputList(1))
                return 0;
            if (!reports.LoadTemplate(params.method == 0 ? QStringLiteral("Obs.ReduceOrtho2a")
                                                         : QStringLiteral("Obs.ReduceOrtho2b"),
                                      0))
                return 0;
            for (int k = 0; k < 4; ++k)
                reports.SetListValue(QStringLiteral("COEFF%1").arg(k + 1), params.coeff[k]);
            reports.SetListValue(QStringLiteral("MEANZ"), params.meanHeight);
            reports.SetListValue(QStringLiteral("MEANGA"), params.meanGravity);
            reports.OutputList(1);
        }
        first = false;
        if (!ListStationOrtho(station, params, netOnly, reports, counts, feedback))
            return 0;
    }
    // The counts are heights, gravity and north, in the order ListStationOrtho keeps. One box
    // gives the totals; the single cases stand in the notes.
    if (counts[0] > 0 || counts[1] > 0 || counts[2] > 0)
        feedback.Ask(Module(), 21190, kxListsInfoPicture, 0, 21292u, counts[0], counts[1], counts[2]);
    return 1;
}

// Adds to counts without resetting them, so the caller must start them at 0. False means a
// template that could not be loaded or rows that could not be put out.
bool KxObsData::ListStationOrtho(const KxObsStationRecord& station, const KxObsOrtho::Params& params, bool netOnly,
                                 KxReports& reports, std::int64_t counts[3], KxFeedback& feedback) const
{
    if (!reports.LoadTemplate(params.method == 0 ? QStringLiteral("Obs.ReduceOrtho3a")
                                                 : QStringLiteral("Obs.ReduceOrtho3b"),
                              0))
        return false;
    const std::int64_t sp = m_points->FindPoint(station.name);
    bool rows = false;
    for (const KxObsTarget& t : station.targets) {
        const std::int64_t tp = t.Has(kxObsHeight) ? m_points->FindPoint(t.name) : -1;
        if (!t.Has(kxObsHeight) || (netOnly && !ListsIsNetPoint(*m_points, tp)))
            continue;
        // Without netOnly sp or tp may be -1 here, for a name that is no known point.
        const KxObsOrtho::Result r = KxObsOrtho::Reduce(*m_points, sp, tp, t.dH, params);
        // The station name stands in its first row and is blank below.
        reports.SetListValue(QStringLiteral("$NAME1"), rows ? QString() : station.name);
        reports.SetListValue(QStringLiteral("$NAME2"), t.name);
        reports.SetListValue(QStringLiteral("RISE1"), t.dH);
        reports.SetListValue(QStringLiteral("RISE2"), r.value);
        // The mean is set as well as both single values: ends at 100 m and 140 m give a HEIGHT of
        // 120.
        reports.SetListValue(QStringLiteral("HEIGHT"), (r.height[0] + r.height[1]) / 2);
        reports.SetListValue(QStringLiteral("HEIGHT1"), r.height[0]);
        reports.SetListValue(QStringLiteral("HEIGHT2"), r.height[1]);
        reports.SetListValue(QStringLiteral("$HEIGHT"), r.heightMark);
        reports.SetListValue(QStringLiteral("DNORTH"), r.dNorth);
        reports.SetListValue(QStringLiteral("$DNORTH"), r.northMark);
        reports.SetListValue(QStringLiteral("ANOMAL"), (r.gravity[0] + r.gravity[1]) / 2);
        reports.SetListValue(QStringLiteral("ANOMAL1"), r.gravity[0]);
        reports.SetListValue(QStringLiteral("ANOMAL2"), r.gravity[1]);
        reports.SetListValue(QStringLiteral("$ANOMAL"), r.gravityMark);
        reports.SetListValue(QStringLiteral("CORR1"), r.normalTerm);
        reports.SetListValue(QStringLiteral("CORR2"), r.gravityTerm);
        // A sigma E below -0.5 marks a levelled difference, as in NetSetupTakes.
        reports.SetListValue(QStringLiteral("$LEVEL"), t.sigmaE < -0.5 ? kxobs::Text(21652) : QString());
        rows = true;
        // marks, notes and counts go by the same k, so a change of order in one must be made in
        // the others and in the message of ListOrthoReduction.
        const QString* marks[3] = {&r.heightMark, &r.gravityMark, &r.northMark};
        static const unsigned notes[3] = {21653, 21654, 21655};
        for (int k = 0; k < 3; ++k) {
            if (marks[k]->isEmpty())
                continue;
            ++counts[k];
            feedback.Note(ListsStationModule(),
                          kxw::Format(kxobs::Text(notes[k]), station.name.trimmed(), t.name.trimmed()));
        }
    }
    // Without rows the template is discarded, so that it does not stay open for the next one.
    return reports.OutputList(rows ? 1 : 0) || !rows;
}
