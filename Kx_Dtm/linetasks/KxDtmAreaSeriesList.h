#pragma once
// KxDtmAreaSeriesList: the list of the areas task - the areas inside several polylines, one row per area with its
// number and title, the values reduced into the reference system below it, and the totals.
//
// Templates: "Dtm.CalcArea1" (short protocol) or "Dtm.CalcArea2" (detailed) opens the list; per area
// "Dtm.CalcArea5" (NO, $TITLE, RING2D, AREA2D, RING3D, AREA3D) or, for a plane area of kLeastArea m² or less,
// "Dtm.CalcArea5a" (NO and $TITLE only); its reduced values in "Dtm.CalcArea6" (level 1, with $DATUM) or
// "Dtm.CalcArea6a" (level 2); at the end "Dtm.CalcArea7" (COUNT and the sums of the plane values of every area) and
// "Dtm.CalcArea8" (level 1, with $DATUM) or "Dtm.CalcArea9" (level 2) with the sums of the reduced values. Every
// template after the first continues the list. A template that cannot be loaded ends the list output of the run
// there. Values in metres and square metres, in the order RING2D, AREA2D, RING3D, AREA3D. UI thread only.

#include <QString>

#include <cstdint>

class KxReports;

class KxDtmAreaSeriesList
{
public:
    /// The plane area (m²) up to which an area is listed without values and not reduced.
    static constexpr double kLeastArea = 0.0001;

    /// The list into the report writer (may be null: nothing is listed) with the protocol (detailed or short), the
    /// reference level (0 coordinate plane, 1 ellipsoid horizon, 2 terrain horizon) and the reference system's
    /// description for $DATUM.
    KxDtmAreaSeriesList(KxReports* reports, bool detailed, int level, const QString& datum);

    /// Opens the list with the protocol's template; false when it cannot be loaded.
    bool Begin();
    /// Whether an area of these plane values is reduced (a level is chosen and its plane area is above kLeastArea).
    bool Reduces(const double plane[4]) const;
    /// Lists the next area with its title: the plane values, and the reduced ones when it reduces (they must be
    /// given then). The plane values go into the sums in any case.
    void Add(const QString& title, const double plane[4], const double reduced[4]);
    /// Lists the totals.
    void End();

    /// The number of areas listed so far.
    std::int64_t Count() const { return m_count; }
    /// The sums of the plane and of the reduced values.
    const double* PlaneSums() const { return m_plane; }
    const double* ReducedSums() const { return m_reduced; }

private:
    /// Loads a template continuing the list; false (and the output of the run ends) when it cannot be loaded.
    bool Load(const QString& name);
    void SetValues(const double values[4]);

    KxReports* m_reports;
    bool m_detailed;
    int m_level;
    QString m_datum;
    bool m_listing = false;
    std::int64_t m_count = 0;
    double m_plane[4] = {0, 0, 0, 0};
    double m_reduced[4] = {0, 0, 0, 0};
};
