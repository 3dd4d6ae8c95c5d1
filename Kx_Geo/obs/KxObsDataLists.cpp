// KxObsData: the lists of the network set-up and of the zenith reduction, written through the report templates.

#include "obs/KxObsData.h"

#include "app/KxReports.h"
#include "obs/KxNetObs.h"

namespace
{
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
    default:
        return height;
    }
}
} // namespace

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

bool KxObsData::ListSetup(unsigned kind, const QList<KxNetObsRow>& rows, const KxNetObsSetup& setup) const
{
    KxReports& reports = *setup.reports;
    if (kind == kxNetZenith)
        ListZenithReduction(reports);
    if (!reports.LoadTemplate(ListsSetupTemplate(kind), 0))
        return false;
    reports.SetListValue(QStringLiteral("$SIGMA"), setup.sigmaText);
    reports.SetListValue(QStringLiteral("$SIGADD"), setup.sigAddText);
    for (const KxNetObsRow& row : rows) {
        reports.SetListValue(QStringLiteral("$NAME1"), row.name1);
        reports.SetListValue(QStringLiteral("$NAME2"), row.name2);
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
