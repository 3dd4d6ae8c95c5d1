#pragma once
// The alignment the pavement-book dialog tests build their books on: straight east from (0, 0) to (500, 0), its
// right side south, with a level gradient of 100 m over its whole length.

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"

#include <QString>

#include <memory>
#include <vector>

/// Adds the alignment under the name to the project's alignments (made when missing); the alignments.
inline KxAxesFacade* AddLevelStraight(KxProject& project, const QString& name)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    auto axis = std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(500.0, 0.0)}, 0.0);
    axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
    if (axes) axes->AddAxis(std::move(axis), 0);
    return axes;
}
