/*
 * Fills the network set-up report through KxReports: Write loads the template, sets the two rule
 * texts once, lets PutRow set the fields of one baseline after another and ends with a single
 * OutputList. The X, Y and Z fields differ just in name, so PutRow takes the names from Component
 * and runs one loop over the three axes. Nothing is kept between calls apart from constant names.
 */
#include "gps/KxGpsSetupList.h"

#include "app/KxReports.h"

namespace kxgpssetuplist
{
/// The field names of the three components, in the order X, Y, Z.
struct ComponentFields
{
    QString value, sigma, calc, diff;
};

const ComponentFields& Component(int c)
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // argument c must be 0, 1 or 2, because it indexes the table directly.
    static const ComponentFields fields[3] = {
        {QStringLiteral("XVALUE"), QStringLiteral("XSIGMA"), QStringLiteral("XCALC"), QStringLiteral("XDIFF")},
        {QStringLiteral("YVALUE"), QStringLiteral("YSIGMA"), QStringLiteral("YCALC"), QStringLiteral("YDIFF")},
        {QStringLiteral("ZVALUE"), QStringLiteral("ZSIGMA"), QStringLiteral("ZCALC"), QStringLiteral("ZDIFF")}};
    return fields[c];
}
} // namespace kxgpssetuplist

const QString& KxGpsSetupList::TemplateName()
{
    static const QString name = QStringLiteral("Network.SetupB");
    return name;
}

bool KxGpsSetupList::Write(KxReports& reports, const QList<KxGpsSetupRow>& rows, const QString& sigmaText,
                           const QString& sigAddText)
{
    // Without rows the table's fields stay unset and the writer would ask about them.
    if (rows.isEmpty() || !reports.LoadTemplate(TemplateName(), 0)) return false;
    reports.SetListValue(QStringLiteral("$SIGMA"), sigmaText);
    reports.SetListValue(QStringLiteral("$SIGADD"), sigAddText);
    for (const KxGpsSetupRow& row : rows)
        PutRow(reports, row);
    // Comes after the loop, so that the table has all its rows before the list goes out.
    reports.OutputList(1);
    return true;
}

void KxGpsSetupList::PutRow(KxReports& reports, const KxGpsSetupRow& row)
{
    reports.SetListValue(QStringLiteral("$NAME1"), row.name1);
    reports.SetListValue(QStringLiteral("$NAME2"), row.name2);
    for (int c = 0; c < 3; ++c) {
        const kxgpssetuplist::ComponentFields& f = kxgpssetuplist::Component(c);
        reports.SetListValue(f.value, row.value[c]);
        reports.SetListValue(f.sigma, row.sigma[c]);
        reports.SetListValue(f.calc, row.calc[c]);
        reports.SetListValue(f.diff, row.diff[c]);
    }
    reports.SetListValue(QStringLiteral("SIGMA"), row.sigmaTotal);
    reports.SetListValue(QStringLiteral("LDIFF"), row.lDiff);
    reports.SetListValue(QStringLiteral("HDIFF"), row.hDiff);
    reports.SetListValue(QStringLiteral("DIFF"), row.diffTotal);
    reports.SetListValue(QStringLiteral("$WARN"), row.warn);
}
