#pragma once
// KxLineConditions: the condition terms of the 39 slots of a column-coded option table, each a logical term over
// the whole line ("[27-28] = '4'"), with the column look-up that the Trimble DC and Zeiss converters share.
// Columns are coded start x 1000 + end (1-based, end included; 0 or less: not defined).

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class KxLogiTerm;
class KxObjectTypes;
struct tag_LINEINFO;

class KxLineConditions
{
public:
    static constexpr int kCount = 39;

    KxLineConditions();
    ~KxLineConditions();

    /// Makes the terms of the non-empty conditions (a term that cannot be read stays out). Slots with the same
    /// condition text share one term: a term's result depends on its text and the line alone. The conditions
    /// set last keep their terms.
    void SetTerms(const std::array<QString, kCount>& conditions);
    /// 1 when slot's term holds over the line; 0 without a term.
    int Check(int slot, const QString& line) const;
    /// 0 for a code below 1; else the 0-based start and exclusive end of the columns, and 1 when the slot's term
    /// holds or there is none.
    int GetColumn(int slot, const QString& line, int code, int& start, int& end) const;

    /// The target's point type and attributes 1 to 8 (slots 21 to 29, untrimmed) and, when the object types link
    /// lines, its line code (slot 6) from the fields of the line; codes are looked up in `types` (may be null).
    void ReadTargetInfo(const QString& line, const std::array<int, kCount>& columns, tag_LINEINFO& info,
                        KxObjectTypes* types) const;

private:
    /// The first slot before `slot` with the same condition text, or -1.
    static int EarlierSlot(const std::array<QString, kCount>& conditions, int slot);

    /// One term per distinct condition text, and the term of each slot (null: none).
    std::vector<std::unique_ptr<KxLogiTerm>> m_owned;
    std::array<KxLogiTerm*, kCount> m_terms{};
    /// The conditions the terms were made of (none yet: not set).
    std::optional<std::array<QString, kCount>> m_conditions;
};
