#pragma once
// KxAttributeAssignmentDecision: the user chooses into which attribute slot each named value goes ("Attribute
// zuweisen", template 7085). The records are the decision's copy; confirmed, their slots are the answer. Nobody
// deciding leaves the caller's records as they were.

#include "objects/KxObjectType.h"
#include "utilities/KxDecision.h"

#include <vector>

class KxAttributeAssignmentDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7085;

    explicit KxAttributeAssignmentDecision(std::vector<tag_ATTRIB> given)
        : KxDecision(kDialogId, QStringLiteral("Attribute zuweisen")), records(std::move(given))
    {}

    std::vector<tag_ATTRIB> records;
};
