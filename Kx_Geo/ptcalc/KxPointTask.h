#pragma once
// KxPointTask: what the computations of one new point from reference points of a project share, apart from any
// window: the reference points by name, the check of the new name, the height a reduction takes, the project's
// reference system when reductions are asked for, and the measured values stored in the project's observations.
// The project is reached through its face (KxProject), the observations through the geodetic part (may be absent);
// every message goes to the feedback handed in. A dialog shows the result and moves the focus to the field a
// failure names.

#include "geometry/KxPoint3D.h"
#include "obs/KxObsTarget.h"
#include "ptcalc/KxPtCalcTolerances.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class KxDatum;
class KxFeedback;
class KxGeoFacade;
class KxProject;
class KxReports;

class KxPointTask
{
public:
    /// geo: the project's geodetic part, null when it has none; helpId: the help id of the messages; tolerances:
    /// those of the precision level the task compares against.
    KxPointTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback, unsigned helpId,
                const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());
    virtual ~KxPointTask() = default;

    /// The index of the named point when it has a position (and, with `withHeight`, a height); else message
    /// 22913 with the name and -1.
    std::int64_t GetRefPoint(const QString& name, bool withHeight = false) const;
    /// 1 when the new name is a valid point name (else the point store's message) that differs from each non-empty
    /// reference name (else message 22949).
    int CheckNewName(const QString& newName, const QStringList& referenceNames) const;
    /// The point's height, or the site level of the project's reference system when it has none (metres).
    double GetRefHeight(std::int64_t index) const;
    KxPoint3D GetPoint(std::int64_t index) const;
    /// The project's reference system when `reduce` is asked for and the system can reduce, else null.
    KxDatum* ReducingDatum(bool reduce) const;
    /// The weighted mean (weights 1/σ²) of the horizontal distances stored between the two points, measured
    /// either way; none without observations or without such a distance.
    std::optional<double> StoredHzDist(const QString& from, const QString& to) const;
    /// The weighted mean of the height differences stored from `from` to `to` (either way, the reverse with its sign
    /// turned); none without observations or without such a height difference.
    std::optional<double> StoredHeight(const QString& from, const QString& to) const;
    /// The refraction coefficient and the earth radius (metres) of the project's reductions.
    void GetEarthParams(double& refraction, double& radius) const;
    /// A target of a user station without standard deviations, so that the observation data's defaults apply:
    /// flags of KxObsFlag, distance (metres), direction (gon), height difference (metres).
    static KxObsTarget UserTarget(const QString& name, std::uint32_t flags, double distance, double direction,
                                  double heightDiff);
    /// The object type of the new point as a report shows it ("$INFO", "$TEXT", "$LAYER").
    struct ObjectTexts
    {
        QString code, description, layer;
    };
    /// The height as a report shows it: one decimal fewer than the project's height decimals, empty without.
    static QString HeightText(double height, bool has);
    /// "$NAMEn", "EASTn", "NORTHn" of a reference point (n = "1", "2", "3" or "S"), with `withHeight` also
    /// "HEIGHTn" (its height as text, empty when it has none).
    void ReportReference(KxReports& reports, const QString& n, std::int64_t index, const QString& name,
                         bool withHeight) const;
    /// "$NAME", "EAST", "NORTH" of the new point.
    static void ReportNewPoint(KxReports& reports, const QString& newName, const KxPoint& point);
    /// "$INFO", "$TEXT", "$LAYER".
    static void ReportObjectTexts(KxReports& reports, const ObjectTexts& texts);
    /// 1 when the project has observations to look measured values up in.
    int HasObservations() const;

protected:
    KxProject& m_project;
    KxGeoFacade* m_geo;
    KxFeedback& m_feedback;
    unsigned m_helpId;
    KxPtCalcTolerances m_tolerances;
};
