#pragma once
// KxDesObStation: one planned station of a network design - its targets with the kinds of observation planned to
// each (horizontal distance, direction, levelled and other height difference, zenith angle, GNSS baseline) and
// how many of each were measured. Several records of one name hold repeated planned kinds.

#include "obs/KxObsTarget.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class KxReports;

class KxDesObStation
{
public:
    /// Kinds in the order of a record's arrays.
    enum Kind
    {
        kDistance,
        kDirection,
        kLevelled,
        kHeight,
        kZenith,
        kBaseline,
        kKindCount
    };
    struct Target
    {
        QString name;
        std::array<bool, kKindCount> planned{};
        std::array<std::int64_t, kKindCount> measured{};
    };

    explicit KxDesObStation(QString name) : m_name(std::move(name)) {}

    const QString& GetName() const { return m_name; }
    qsizetype AddTarget(const Target& target);
    qsizetype GetTargetCount() const { return m_targets.size(); }
    /// Throws std::out_of_range outside the list.
    const Target& GetTarget(qsizetype index) const;
    /// Plans a network observation kind (3 E, 4 R, 6 L, 7 H, 8 V, 9 B) to the name on the first record of that
    /// name that does not plan it yet, or on a new record. False for another kind.
    bool PlanObs(int netKind, const QString& target);
    /// Counts the measured kinds of a target on the first record of its name; false when there is none.
    bool CountObs(const KxObsTarget& target);
    /// As CountObs, making the record when it is missing.
    bool AddObs(const KxObsTarget& target);
    bool CountBaseline(const QString& target);
    bool AddBaseline(const QString& target);
    /// The share (percent) of the record's planned kinds that were measured; 0 when nothing is planned.
    static double GetFulfilment(const Target& target);
    /// The mean fulfilment of the targets (0 without targets).
    double GetMeanFulfilment() const;
    /// Lists the station with its mean fulfilment and per target record the planned kinds ("X"), the measured
    /// counts (levelled and other height differences together) and its fulfilment ("Network.FulfilPlan2"); false
    /// when the template does not load.
    bool ReportFulfilment(KxReports& reports) const;

private:
    Target* FindTarget(const QString& name);

    QString m_name;
    QList<Target> m_targets;
};
