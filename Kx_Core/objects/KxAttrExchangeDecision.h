#pragma once
// KxAttrExchangeDecision: the user exchanges an attribute type between the value column of a point list and the
// points' attributes (the attribute exchange, template 7090). Confirmed, `result` tells what changed (1 the list,
// 2 the points, whose old values `changes` then holds); nobody deciding changes nothing.

#include "objects/KxAttrExchangeChanges.h"
#include "objects/KxAttrExchangeRows.h"
#include "utilities/KxDecision.h"

class KxPointArray;

class KxAttrExchangeDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7090;

    KxAttrExchangeDecision(KxPointArray& pointStore, KxAttrExchangeRows& list, int type,
                           KxAttrExchangeChanges* undo)
        : KxDecision(kDialogId, QString()), points(pointStore), rows(list), attributeType(type), changes(undo)
    {}

    KxPointArray& points;
    KxAttrExchangeRows& rows;
    int attributeType;
    KxAttrExchangeChanges* changes;
    int result = 0;
};
