#pragma once
// KxGpsSetupList: the set-up list of the GNSS baselines taken into the network adjustment ("Network.SetupB"):
// the weighting rule and how its terms combine, then per baseline its observed vector, the weighted standard
// errors, the vector of the approximate coordinates and their difference (components in metres, WGS 84). The
// rows come from KxGpsData::LoadNetObs; the rule texts are the network library's.

#include "gps/KxGpsData.h"

#include <QList>
#include <QString>

class KxReports;

class KxGpsSetupList
{
public:
    /// The template of the list ("Network.SetupB").
    static const QString& TemplateName();

    /// Writes the list: "$SIGMA" and "$SIGADD" from the texts, one table row per baseline in the order given.
    /// False, with nothing written, when there are no rows or the template is missing.
    static bool Write(KxReports& reports, const QList<KxGpsSetupRow>& rows, const QString& sigmaText,
                      const QString& sigAddText);

private:
    static void PutRow(KxReports& reports, const KxGpsSetupRow& row);
};
