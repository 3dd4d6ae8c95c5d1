#pragma once
// KxDrawFontChoiceDecision: the choice of a drawing font slot (0 to 9) for a text with its slant (degrees) and
// width factor (the font choice, template 5190), optionally opened at a screen position. Confirmed, the three
// values hold the choice; nobody deciding changes nothing.

#include "utilities/KxDecision.h"

#include <QPoint>

class KxDrawFontChoiceDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 5190;

    KxDrawFontChoiceDecision(int slot, double slant, double widthFactor, const QPoint* position)
        : KxDecision(kDialogId, QString()), slot(slot), slant(slant), widthFactor(widthFactor),
          hasPosition(position != nullptr), position(position ? *position : QPoint())
    {}

    int slot;
    double slant;
    double widthFactor;
    bool hasPosition;
    QPoint position;
};
