/*
 * Proposes the caller's name or the stored counter, and moves the counter on once a point has been
 * added.
 */
#include "ptcalc/KxNewPointName.h"

#include "files/KxFileName.h"
#include "files/KxPersistence.h"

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
} // namespace

KxNewPointName::KxNewPointName(KxPersistence* persist, const QString& given) : m_persist(persist)
{
    if (!given.isEmpty()) {
        m_proposal = given;
        return;
    }
    // A null chain, a failed load or a blank stored text leaves the start name in place.
    m_counter = true;
    m_proposal = QStringLiteral("M 01");
    QString stored;
    if (m_persist && m_persist->LoadKey(2, NewPointNameSection(), NewPointNameKey(), &stored) &&
        !stored.trimmed().isEmpty())
        m_proposal = stored;
}

int KxNewPointName::Added(const QString& added, KxFeedback& feedback)
{
    if (!m_counter || added.isEmpty() || !m_persist) return 0;
    QString next = added;
    IncrementName(next);
    // The proposal changes only after the save succeeds, so it does not run ahead of the stored
    // counter.
    if (!m_persist->SaveKey(2, NewPointNameSection(), NewPointNameKey(), &next, feedback)) return 0;
    m_proposal = next;
    return 1;
}
