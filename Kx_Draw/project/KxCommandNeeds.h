#pragma once
// KxCommandNeeds: what a project window command whose item is greyed waits for, in the user's words ("Punkte",
// "Polardaten", "ein aktiver Punkt", ...). It does not restate the enabling rules: it asks the command's own rule
// (KxCommandTable) which facts, made present in the project's facts, would enable the item, and names the
// smallest such set. So the answer stays true when a rule changes.
//
// Data only: no window is touched here.

#include <QStringList>

struct KxCommandRow;
struct KxProjectFacts;

class KxCommandNeeds
{
public:
    /// How many facts the search combines at most: the rules ask for up to three things at once.
    static constexpr int kMostFacts = 3;

    /// The names of the smallest set of facts (up to kMostFacts, in the order of the facts) that would enable the
    /// row's item on `facts`; empty when the item is enabled on them, or when no such set exists (a rule that asks
    /// for something to be absent).
    static QStringList Of(const KxCommandRow& row, const KxProjectFacts& facts);
    /// Whether the row's rule enables its item on `facts` (a row without a rule always does).
    static bool Holds(const KxCommandRow& row, const KxProjectFacts& facts);
};
