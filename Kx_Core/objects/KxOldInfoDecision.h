#pragma once
// KxOldInfoDecision: how the line coding of point information in the old fixed-column layout is taken over (the
// dialog "Migration der Liniencodierung", template 7070): the link method (in: the table's; out: the one chosen)
// and the information field that holds the line code (0 the object type, 1 to 7 an old field). `fields` offers
// the fields by label: "Objektart" with 0, then each old field of a width above 0. Nobody deciding stores nothing.

#include "utilities/KxDecision.h"

#include <QString>
#include <utility>
#include <vector>

class KxOldInfoDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7070;

    KxOldInfoDecision(int linkMethod, std::vector<std::pair<QString, int>> fields)
        : KxDecision(kDialogId, QStringLiteral("Migration der Liniencodierung")), linkMethod(linkMethod),
          fields(std::move(fields))
    {}

    int linkMethod;
    int infoField = 0;
    std::vector<std::pair<QString, int>> fields;
};
