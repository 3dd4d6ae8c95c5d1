#pragma once
// The records of the result lists a network keeps beside its observation table: one error ellipse (of a point or
// between two points) and the reliability figures of one network point; and a row of the accuracy list that the
// network fills after an adjustment. Plain values; the network owns the lists.

#include <QString>
#include <cstdint>

/// One error ellipse.
struct NETELLIPSE
{
    std::int64_t point = 0;       ///< network index of the point
    double bearing = 0.0;         ///< bearing of the semi-major axis, clockwise from north (gon)
    double major = 0.0;           ///< semi-major axis (m)
    double minor = 0.0;           ///< semi-minor axis (m)
    double heightError = 0.0;     ///< standard error (or confidence half-length) of the height (m)
    std::uint32_t flags = 0;      ///< bits 1 and 2: plan ellipse present; bit 4: height error present
    std::int64_t secondPoint = -1; ///< network index of the other point of a relative ellipse; -1 for one point
};

/// The reliability of one network point (values 1e100 = infinite; observation numbers from 1, 0 = none).
struct NETRELIABILITY
{
    double bearing = 0.0;          ///< direction of the largest plan effect (gon)
    double plan = 0.0;             ///< length of the largest plan effect (m)
    std::int64_t planObs = 0;      ///< the observation causing it
    double across = 0.0;           ///< largest plan effect across the bearing (m)
    std::int64_t acrossObs = 0;
    double vertical = 0.0;         ///< largest height effect (m)
    std::int64_t verticalObs = 0;
};

/// A network point's component whose object type holds a standard deviation, with its new value.
struct KxNetAccuracyRow
{
    QString name;         ///< the point name without blanks
    QChar component;      ///< 'E', 'N' or 'H'
    QString oldValue;     ///< the attribute's current text
    QString newValue;     ///< the new standard deviation (mm); "0.00" for a component that is no unknown
    std::int64_t key = 0; ///< network index x component count + component index
};
