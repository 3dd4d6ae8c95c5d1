// KxObjectTypes: the attribute exchange between a point list and the points, and the assignment of named values
// to attribute slots, each through its decision.

#include "objects/KxObjectTypes.h"

#include "objects/KxAttrExchangeDecision.h"
#include "objects/KxAttributeAssignmentDecision.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

int KxObjectTypes::ExchangeAttribute(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType,
                                     KxAttrExchangeChanges* changes, KxFeedback& feedback)
{
    KxAttrExchangeDecision decision(points, rows, attributeType, changes);
    return feedback.Decide(decision) ? decision.result : 0;
}

int KxObjectTypes::BuildAttributeVector(const QString& text, std::vector<tag_ATTRIB>& records)
{
    const QStringList parts = text.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        tag_ATTRIB record;
        record.number = static_cast<int>(GetInt(parts[i]));
        record.name = parts[i + 1];
        records.push_back(record);
    }
    return static_cast<int>(records.size());
}

int KxObjectTypes::EditAttributeAssignment(std::vector<tag_ATTRIB>& records, KxFeedback& feedback)
{
    KxAttributeAssignmentDecision decision(records);
    if (!feedback.Decide(decision)) return 0;
    records = std::move(decision.records);
    return 1;
}
