#pragma once
// KxPointInfosDecision: the object type of a point (dialog 7040 "Objektart für Punkt"), chosen by code or by
// description among the object types of the application's table; a code that no type has makes a new type. In the
// line-information form (dialog 7050) the line-code value is edited too. The answer is the chosen type and, in that
// form, the line code; nobody deciding keeps the point's type and counts as cancelled (KxObjectTypes::QueryPointInfos).

#include "utilities/KxDecision.h"

#include <utility>

class KxObjectType;

class KxPointInfosDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7040;
    static constexpr unsigned kLineDialogId = 7050;

    /// pointName: the name of the point the type is chosen for; `current` its type (may be null); with lineForm the
    /// line code is edited too.
    KxPointInfosDecision(QString pointName, KxObjectType* current, bool lineForm, QString currentLineCode)
        : KxDecision(lineForm ? kLineDialogId : kDialogId, std::move(pointName)), type(current),
          lineCode(std::move(currentLineCode)), lineInfo(lineForm)
    {}

    KxObjectType* type;
    QString lineCode;
    bool lineInfo;
};
