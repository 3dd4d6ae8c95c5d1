#include "ptcalc/KxNewPointName.h"

#include "files/KxFileName.h"
#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

namespace
{
const QString& NameSection()
{
    static const QString section = QStringLiteral("IncrementNames");
    return section;
}

const QString& NameKey()
{
    static const QString key = QStringLiteral("CUTNAME");
    return key;
}

KxPersistence* NamePersist()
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
    if (KxPersistence* persist = NamePersist(); persist && persist->LoadKey(2, NameSection(), NameKey(), &stored) &&
                                                !stored.trimmed().isEmpty())
        m_proposal = stored;
}

int KxNewPointName::Added(const QString& added, KxFeedback& feedback)
{
    KxPersistence* persist = NamePersist();
    if (!m_counter || added.isEmpty() || !persist)
        return 0;
    QString next = added;
    IncrementName(next);
    if (!persist->SaveKey(2, NameSection(), NameKey(), &next, feedback))
        return 0;
    m_proposal = next;
    return 1;
}
