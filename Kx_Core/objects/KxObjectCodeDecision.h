#pragma once
// KxObjectCodeDecision: the choice of one or several codes from a list the caller offers (the code selection,
// template 7080), each shown with its object type's description and layer when the table knows it. The
// selection holds the indices (into the codes) to preselect and, once confirmed, the chosen ones; nobody
// deciding chooses nothing.

#include "utilities/KxDecision.h"

#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class KxObjectCodeDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7080;

    KxObjectCodeDecision(QString title, QStringList offered, std::vector<std::int64_t> preselected, bool several)
        : KxDecision(kDialogId, std::move(title)), codes(std::move(offered)), selection(std::move(preselected)),
          multiple(several)
    {}

    QStringList codes;
    std::vector<std::int64_t> selection;
    bool multiple;
};
