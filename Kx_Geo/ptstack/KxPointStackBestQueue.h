#pragma once
// KxPointStackBestQueue: the best next point of a run, kept up to date as points are computed instead of scoring
// every candidate again at each step. It gives exactly the point that KxBestPoint::Choose (the facade's
// GetBestPoint) gives for the same observations, working array, asked components and candidates: the same scores
// (distances, directions of oriented stations, height differences and zenith angles to known ends), the same
// holding back of polar points while other candidates compete, and the same scan in candidate order with its
// ties going to the earlier candidate.
//
// Scores are kept per candidate in a tree over the candidate order that holds, per branch, the highest score of
// each kind of candidate (lacking a position, lacking a height, lacking both); the scan of Choose is replayed by
// jumping from one improving candidate to the next, which the integer scores bound. When a point's validity in
// the working array changes (PointChanged), only the candidates that share a station with it are scored again.
//
// Validity bits: 1 and 2 a plan position, 4 a height. UI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxIntArray;
class KxObsData;
class KxObsNameTable;
class KxPointArray;
class KxPointCategories;

class KxPointStackBestQueue
{
public:
    /// The queue over `names` (the category table's names) for what is asked (3 plan, 4 height, 7 both). With
    /// `candidates` exactly those indices into `names` compete, in their order; without, every name whose validity
    /// in `working` shares no bit with `asked`. `store` and `categories` may be null (no store: no best point).
    KxPointStackBestQueue(const KxObsData* store, const KxPointCategories* categories, const QStringList& names,
                          KxPointArray& working, unsigned asked, const KxIntArray* candidates);
    ~KxPointStackBestQueue();
    KxPointStackBestQueue(const KxPointStackBestQueue&) = delete;
    KxPointStackBestQueue& operator=(const KxPointStackBestQueue&) = delete;

    /// The index into the names of the best next point, -1 when none scores (as KxBestPoint::Choose).
    std::int64_t Best() const;
    /// Takes the first competing entry of the name index out of the candidates (as removing it from the candidate
    /// array); false when it does not compete.
    bool Remove(std::int64_t nameIndex);
    /// The named point's validity in the working array has changed (it was computed, filed or removed).
    void PointChanged(const QString& name);
    /// The number of entries still competing.
    qsizetype Count() const { return m_active; }

private:
    struct Leaf;
    struct Node;
    struct Occurrence;

    void BuildOccurrences();
    void AddCompeting(std::int64_t nameIndex);
    std::uint32_t ValidityOf(const QString& name) const;
    bool IsOriented(qsizetype station) const;
    void ScoreLeaf(qsizetype position);
    void SetLeaf(qsizetype position);
    void RefreshPolarHold();
    qsizetype FirstImproving(qsizetype from, int bestO, int bestT) const;
    qsizetype FirstImproving(qsizetype node, qsizetype lo, qsizetype hi, qsizetype from, int bestO, int bestT) const;

    const KxObsData* m_store;
    const KxPointCategories* m_categories;
    QStringList m_names;
    KxPointArray& m_working;
    unsigned m_asked;
    bool m_allNames;
    std::unique_ptr<KxObsNameTable> m_storeNames;
    QList<std::uint32_t> m_storeValidity;   ///< per store name
    QList<QList<Occurrence>> m_occurrences; ///< per store name
    QList<bool> m_oriented;                 ///< per station
    std::vector<Leaf> m_leaves;             ///< per candidate position
    std::vector<Node> m_tree;
    QHash<std::int64_t, QList<qsizetype>> m_positionsOfStoreName;
    QHash<std::int64_t, QList<qsizetype>> m_positionsOfName; ///< by index into the names
    QHash<QString, QList<qsizetype>> m_positionsOfText;      ///< by the trimmed name
    qsizetype m_active = 0;
    qsizetype m_polar = 0;
    bool m_holdPolar = false;
};
