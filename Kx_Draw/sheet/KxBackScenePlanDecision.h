#pragma once
// KxBackScenePlanDecision: which sheet of a file with several is loaded as the back scene (dialog "Plan
// auswählen", list "Planname"). Nobody deciding means no plan: the load is cancelled.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>
#include <utility>

class KxBackScenePlanDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 12412;

    explicit KxBackScenePlanDecision(QStringList names)
        : KxDecision(kDialogId, QStringLiteral("Plan auswählen")), m_names(std::move(names))
    {
    }

    /// The names of the sheet blocks in file order.
    const QStringList& GetNames() const { return m_names; }

    /// The answer: the index into GetNames(), -1 none.
    int chosen = -1;

private:
    QStringList m_names;
};
