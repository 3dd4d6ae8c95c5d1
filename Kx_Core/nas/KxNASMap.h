#pragma once
// KxNASMap: one mapping of pre-scanned NAS features into the record lists (KxNASRead::MapToLists). Five phases over
// the features sorted stably by id (the first of equal ids takes part): points and texts, lines (their vertices are
// the points found within twice the position tolerance, else vertices made for them), owner records through the
// land-register chain, then the summaries (CreateLists): per reference system its counts and extent, per class its
// count, and the value lists the import dialogs offer.
//
// Progress and cancel through the feedback: a cancel ends the running phase, and every later phase ends at its first
// step; what was made stays, and the summaries are made all the same.

#include "nas/KxNASFeatureMember.h"
#include "nas/KxNASRecords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class KxFeedback;

/// What a mapping makes besides the points, and the value lists it fills (each may be null).
struct KxNASMapRequest
{
    bool lines = false;  ///< lines and line classes, and the owner records
    bool texts = false;  ///< presentation objects: texts, text classes and the lines of presentation objects
    bool owners = false; ///< keep the owner records (with `lines` only)
    QStringList* lineFunctions = nullptr;   ///< class "_" functions of the lines
    QStringList* modelKinds = nullptr;      ///< model kinds of the texts
    QStringList* attributeValues = nullptr; ///< "H" origin, "G" accuracy level, "V" marking of the points
    QStringList* acquisitions = nullptr;    ///< data acquisition codes of the lines
    double tolerance = 0.0;                 ///< the position tolerance (m); a vertex takes a point within twice it
};

/// The summaries of a mapping for the import dialogs.
struct KxNASMapSummary
{
    /// In: the reference systems of the pre-scan. Out: "name|points|lines" ("|texts" with texts) for each system
    /// that holds anything, in the same order.
    QStringList crsList;
    QStringList pointClasses; ///< "system|class|count"
    QStringList lineClasses;  ///< "system|class|count"
    QStringList textClasses;  ///< "system|class|model kind|count"
};

class KxNASMap
{
public:
    /// A mapping into `lists`; all arguments must outlive it.
    KxNASMap(const QString& defaultCrs, KxNASMapSummary& summary, KxNASFeatureLists& lists,
             const KxNASMapRequest& request, KxFeedback& feedback);

    /// Maps and frees the features; 1 when a reference system holds anything, else 0 after message 7539.
    int Run(KxNASFeatures& features);

    /// The text of a salutation code: "Frau" 1000, "Herr" 2000, "Firma" 3000, else empty.
    static QString Salutation(const QString& code);

private:
    /// A grid of the points met so far for the nearest-point look-ups of the vertices.
    class Index
    {
    public:
        explicit Index(double radius);
        void Add(tagNASPOINT* point);
        void Reserve(qsizetype count) { m_chain.reserve(static_cast<std::size_t>(count)); }
        /// The nearest point within the radius; null when none.
        tagNASPOINT* Nearest(double x, double y) const;

    private:
        /// A key and its last point (index + 1; 0 marks a free slot).
        struct Slot
        {
            std::int64_t key = 0;
            std::size_t last = 0;
        };
        std::int64_t Key(std::int64_t i, std::int64_t j) const
        {
            // Unsigned, so that the cells of coordinates in the millions wrap instead of overflowing.
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(i) * 73856093u ^
                                             static_cast<std::uint64_t>(j) * 19349663u);
        }
        std::int64_t Cell(double v) const;
        /// The slot of the key: its own, else the free one where it would go (open addressing, linear probing).
        std::size_t SlotOf(std::int64_t key) const;
        /// Twice the slots, the keys placed anew.
        void Grow();
        double m_radius;
        double m_cell;
        /// The last point of each key; a key may also hold points of another cell. A flat table rather than a node
        /// per key: a look-up touches one slot, which matters once the vertices run into the millions.
        std::vector<Slot> m_slots;
        std::size_t m_used = 0;
        /// Each point with the one added before it under its key (index + 1, 0 for none): newest first.
        std::vector<std::pair<tagNASPOINT*, std::size_t>> m_chain;
    };

    /// The key "a|b" of a record; the last one made is kept, as records of one class follow each other.
    class KeyCache
    {
    public:
        const QString& Of(const QString& a, const QString& b)
        {
            if (!m_made || a != m_a || b != m_b) {
                m_a = a;
                m_b = b;
                m_key = a + u'|' + b;
                m_made = true;
            }
            return m_key;
        }

    private:
        bool m_made = false;
        QString m_a, m_b, m_key;
    };

    void FillFeatureMap(KxNASFeatures& features);
    void MapPointsAndTexts();
    void MapPoint(const tagFEATUREMEMBER& feature);
    void MapText(const tagFEATUREMEMBER& feature);
    void MapLines();
    void MapLine(const tagFEATUREMEMBER& feature, Index& vertices);
    void MapOwners();
    void FillOwner(tagNASOWNER& owner, const tagFEATUREMEMBER& number) const;
    void AddParcels(tagNASOWNER& owner, const tagFEATUREMEMBER& place) const;
    int CreateLists();
    void AddValue(QStringList* list, const QString& value) const;
    static void AddKey(QStringList& keys, QSet<QString>& seen, const QString& key);
    /// Progress of a phase at feature `i`; false when the user stopped now or before.
    bool Step(std::size_t i, bool wholePercents);
    const tagFEATUREMEMBER* Find(const QString& id) const;
    QString CrsOf(const tagFEATUREMEMBER& feature) const;

    QString m_defaultCrs;
    KxNASMapSummary& m_summary;
    KxNASFeatureLists& m_lists;
    const KxNASMapRequest& m_request;
    KxFeedback& m_feedback;
    std::vector<const tagFEATUREMEMBER*> m_map;            ///< one feature per id, in id order
    Index m_points;
    QStringList m_pointKeys;
    QStringList m_lineKeys;
    QStringList m_textKeys;
    QSet<QString> m_pointKeySet;
    QSet<QString> m_lineKeySet;
    QSet<QString> m_textKeySet;
    KeyCache m_pointKey;
    KeyCache m_lineKey;
    double m_shown = 0.0;
    bool m_cancelled = false;
    /// Features by a text key, as a multimap: in key order, those of one key in the order they were added; kept in
    /// one array, sorted once before the look-ups.
    class Multi
    {
    public:
        using Entry = std::pair<QString, const tagFEATUREMEMBER*>;
        void emplace(const QString& key, const tagFEATUREMEMBER* feature) { m_entries.emplace_back(key, feature); }
        void Sort();
        std::pair<const Entry*, const Entry*> equal_range(const QString& key) const;
        /// The first feature of the key; null when none.
        const tagFEATUREMEMBER* First(const QString& key) const;
        const Entry* begin() const { return m_entries.data(); }
        const Entry* end() const { return m_entries.data() + m_entries.size(); }
        void clear() { m_entries.clear(); }

    private:
        /// The first entry whose key is not below `key`.
        const Entry* LowerBound(const QString& key) const;
        std::vector<Entry> m_entries;
    };

    Multi m_parcels;  ///< by the place they are booked on
    Multi m_places;   ///< booking places by their sheet
    Multi m_sheets;   ///< by id
    Multi m_numbers;  ///< name numbers by id
    Multi m_persons;  ///< by id
    Multi m_addresses; ///< by id
    Multi m_addressesOf; ///< by the address id they carry
};
