#include "ptcalc/KxNewPointName.h"

#include "files/KxFileName.h"
#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

namespace
{
const QString& NewPointNameSection()
{
    static const QString section = QStringLiteral("IncrementNames");
    return section;
}

const QString& NewPointNameKey()
{
    static const QString key = QStringLiteral("CUTNAME");
    return key;
}

KxPersistence* NewPointNamePersist()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}
} // namespace

KxNewPointName::KxNewPointName(const QString& given)
{
    if (!given.isEmpty()) {
        m_proposal = given;
        return;
    }
    m_counter = true;
    m_proposal = QStringLiteral("M 01");
    QString stored;
    if (KxPersistence* persist = NewPointNamePersist();
        persist && persist->LoadKey(2, NewPointNameSection(), NewPointNameKey(), &stored) &&
        !stored.trimmed().isEmpty())
        m_proposal = stored;
}

int KxNewPointName::Added(const QString& added, KxFeedback& feedback)
{
    KxPersistence* persist = NewPointNamePersist();
    if (!m_counter || added.isEmpty() || !persist) return 0;
    QString next = added;
    IncrementName(next);
    if (!persist->SaveKey(2, NewPointNameSection(), NewPointNameKey(), &next, feedback)) return 0;
    m_proposal = next;
    return 1;
}
