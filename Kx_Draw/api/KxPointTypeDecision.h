#pragma once
// KxPointTypeDecision: the object type and the attribute text of a new point (dialog 11230 "Punktart"), chosen among
// the object types of the project: one row per type, the default type (empty code) first, the others in code order.
// The rows' codes and descriptions are what the dialog shows; the answer is the chosen row and the attribute text.
// Nobody deciding keeps the point's type as it is and counts as cancelled (KxProject::QueryPointType).

#include "utilities/KxDecision.h"

#include <QString>
#include <vector>

class KxPointTypeDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 11230;

    /// pointName: the name of the new point the type is chosen for (may be empty).
    explicit KxPointTypeDecision(const QString& pointName) : KxDecision(kDialogId, pointName) {}

    struct Row
    {
        QString code;
        QString description;
    };
    /// The object types offered, in the dialog's order.
    std::vector<Row> rows;
    /// The answer: the row of the chosen type (at first the point's type), and the attribute text.
    int row = -1;
    QString attributes;
};
