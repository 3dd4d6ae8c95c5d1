#pragma once
// KxObsStationRecord: a station of the observations as a plain value - its name, object info, targets in file
// order and whether it is selected (new stations are).

#include "obs/KxObsTarget.h"

#include <QList>
#include <QString>

struct KxObsStationRecord
{
    QString name;    ///< station point name, at most 16 characters
    QString objInfo; ///< object type and attributes of the station point, in the object-type text form
    QList<KxObsTarget> targets;
    bool selected = true;

    bool operator==(const KxObsStationRecord&) const = default;
};
