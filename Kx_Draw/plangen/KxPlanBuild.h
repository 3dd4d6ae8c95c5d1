#pragma once
// KxPlanBuild: what every builder of a site plan works with - the project, the started sheet, the plan geometry
// with its rectangle in plan coordinates (cm; the clip and density rectangle), the plan-wide settings, the two
// object-type tables, the attribute names that symbol kinds above 0 name, the project folder, and the feedback
// that takes the progress (percent of the whole run) and the questions.

#include "geometry/KxRect.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class KxCoorBase;
class KxDrawSheet;
class KxFeedback;

struct KxPlanBuild
{
    KxCoorBase& project;
    KxDrawSheet& sheet;
    KxPlanGeometry geometry;
    KxRect planRect;
    KxPlanSettings settings;
    std::vector<PlanPointType>& pointTypes;
    std::vector<PlanLineType>& lineTypes;
    QStringList attributeNames;
    QString projectPath;
    KxFeedback& feedback;

    /// The masked layer of the base layer when the kind uses masks, else the base layer; created as a copy of the
    /// base layer in the sheet's table when missing. Each mask and base layer is looked up once per build.
    QString Layer(KxPlanSettings::Kind kind, KxPlanSettings::Mask mask, const QString& base) const;

    /// The masked layers found so far, by mask and base layer.
    mutable std::map<std::pair<int, QString>, QString> maskedLayers{};
};
