#pragma once
// KxObsCompareList: the list that checks the polar observations against the project's coordinates. Per selected
// station on a placed point: each distance (reduced into the projection on request) and direction to a placed
// target point against the values from the coordinates, with the point probably meant when a target misses its own
// by more than 0.2 m ("Obs.Compare3"); on request each height difference or zenith angle to a target point with a
// height against the heights ("Obs.Compare5"). Heads "Obs.Compare1" (the method), "Obs.Compare2" and "Obs.Compare4".

#include <QList>
#include <QString>

class KxObsData;
class KxObsPoints;
class KxObsStation;
class KxReports;

class KxObsCompareList
{
public:
    /// One height comparison: a height difference (observed, from the heights) or a zenith angle (observed, from
    /// the plan distance and the heights less instrument minus target height), and computed minus observed.
    struct HeightRow
    {
        QString target;
        bool zenith = false;
        double observed = 0;
        double computed = 0;
        double difference = 0;
    };
    /// The height comparisons of a station whose links are assigned.
    static QList<HeightRow> HeightRows(const KxObsStation& station, const KxObsPoints& points);
    /// Whether the station has distances or directions (`heights` false) or heights (true) to compare.
    static bool HasRows(const KxObsData& data, qsizetype station, const KxObsPoints& points, bool heights);
    /// Writes the list of the selected stations; false when no station had anything to compare (or a template
    /// did not load before the first one).
    static bool List(const KxObsData& data, const KxObsPoints& points, bool reduce, bool heights,
                     KxReports& reports);
};
