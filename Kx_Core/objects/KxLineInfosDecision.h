#pragma once
// KxLineInfosDecision: the object type of a line (dialog 7060 "Objektart für Linie"), chosen among all object types
// of the application's table, which the list shows with their presentation and filters by line type. The answer is
// the chosen type (at first the line's own, may be null); nobody deciding keeps the line's type and counts as
// cancelled (KxObjectTypes::QueryLineInfos).

#include "utilities/KxDecision.h"

#include <utility>

class KxObjectType;

class KxLineInfosDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7060;

    /// lineName: the name of the line the type is chosen for; `current` its type (may be null).
    KxLineInfosDecision(QString lineName, KxObjectType* current)
        : KxDecision(kDialogId, std::move(lineName)), type(current)
    {}

    KxObjectType* type;
};
