#pragma once
// KxPatterns: the hatch-pattern table of the application (KxCoreServices::GetPatterns), a data-set store
// keyed by pattern name (letter case ignored) that owns its KxPattern objects:
//  - the files PATTERN.DAT of scopes 1 (global), 2 (regional) and 3 (local: the project folder);
//  - the temporary scope 4: solid patterns made for names the table lacks, never saved;
//  - scope 0: the built-ins "SOLID" (no families) and "STANDARD" (horizontal lines 1 cm apart), made on
//    every load and never read from or written to a file.
//
// PATTERN.DAT:
//     [name]                  opens a pattern (leading "[" and trailing "]" stripped, DXF-safe, "L" if empty)
//     ! comment               the comment (the last one counts; written "! " also when empty)
//     45., 0., 0., 0., 1., 0.5, -0.25, 0.
//                             a family: angle, origin x, y, offset x, y, up to six dashes
// Blank lines and lines before the first "[" are ignored; invalid families and patterns named like a
// built-in are dropped without a message.
//
// A name asked for with create and not found is told once per table (an error line in silent mode),
// then made a solid temporary pattern. Questions go through the store's feedback. UI thread only.

#include "objects/KxDataSetTable.h"

#include <QString>
#include <memory>

class KxPattern;

class KxPatterns : public KxDataSetTable<KxPattern>
{
public:
    /// Case-insensitive keys, scopes 1 to 3 read and written, the temporary scope. With load the files
    /// "PATTERN.DAT" are named and read, the built-ins added and the table marked not modified.
    /// `feedback` (not owned; null: the silent one) takes the table's questions, those of the load included.
    explicit KxPatterns(int load, KxFeedback* feedback = nullptr);
    ~KxPatterns() override;

    /// Reads the scope files and adds the built-ins; not modified afterwards.
    void LoadPatternData();
    /// A copy for editing (every pattern copied), not modified; null when it cannot be made.
    std::unique_ptr<KxPatterns> CopyPatterns();
    /// The pattern of the name in the scope (negative: the visible one). When missing: null without
    /// create, else a solid temporary pattern of the name (the first per table is reported).
    KxPattern* GetPattern(const QString& name, int create, int scope);
    /// The built-in "STANDARD".
    KxPattern* GetStandardPattern();
    /// The visible pattern of the DXF-safe trimmed name, else the one sharing the longest start; null for
    /// an empty name or no match.
    KxPattern* SeekBestPattern(const QString& name);
    /// How many names were asked for with create and not found.
    int GetMissingNameCount() const { return m_missingCount; }

    /// Scope 3 (Lokal) for 0, the temporary scope 4 otherwise.
    int GetDefaultScope(int withTemporary) const override;

    // ---- Data-set operations --------------------------------------------------------------------

    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    /// A new solid pattern of the name (comment 5151 for a standard name, else 5152) added in the scope.
    KxPattern* AddNewPattern(const QString& name, int scope);
    /// Adds the pattern (owned from now on) visible in the scope (negative: the default scope); the
    /// pattern already held there when the name exists (the new one is then deleted).
    KxPattern* AddNewPattern(KxPattern* pattern, int scope);
    void AddStandardPattern();

    int m_missingCount = 0;
};
