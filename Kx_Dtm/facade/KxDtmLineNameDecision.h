#pragma once
// KxDtmLineNameDecision: the name and the object type of the polyline that a model line, ring or breakline becomes
// in the project (dialog 16260 "Linie ins Projekt"). The decision carries the project in, whose next polyline name
// is proposed and among whose object types the user chooses; the answer is the name typed (checked) and the object
// type with its attributes. A decision that nobody takes changes nothing.

#include "objects/KxObjectType.h"
#include "utilities/KxDecision.h"

class KxProject;

class KxDtmLineNameDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16260;

    explicit KxDtmLineNameDecision(KxProject* project = nullptr)
        : KxDecision(kDialogId, QStringLiteral("Linie ins Projekt")), project(project)
    {}

    KxProject* const project;
    /// The answer: the polyline's name and its object type.
    QString name;
    tag_OBJINFO info;
};
