#pragma once
// KxNewPointName: the name proposed for a point that a computation hands to the user ("Neuer Punkt"). The proposal is
// a counter kept under "CUTNAME" in the section "IncrementNames" of the project's settings chain (scope 2), "M 01"
// before anything was stored; adding a point under the proposal stores the next name, so consecutive points get
// consecutive names, also after a restart. A name handed in by the caller is proposed unchanged and leaves the
// counter where it is.

#include <QString>

class KxFeedback;
class KxPersistence;

class KxNewPointName
{
public:
    /// `persist`: the settings chain that keeps the counter (not owned; null: no counter is read or kept);
    /// `given`: the caller's name for the point, or empty for the counter's proposal.
    explicit KxNewPointName(KxPersistence* persist, const QString& given = QString());

    /// The name to propose.
    const QString& Proposal() const { return m_proposal; }
    /// The point was added under `added`: with the counter in use, the name after `added` becomes the next
    /// proposal and is saved (questions through `feedback`). 1 when saved, 0 when nothing was to be saved or the
    /// settings could not be written.
    int Added(const QString& added, KxFeedback& feedback);

private:
    KxPersistence* m_persist;
    QString m_proposal;
    bool m_counter = false;
};
