#pragma once
// CUmformung: a line reformatting recipe, a named ordered list of partial reformattings (CTeilUmformung) that
// rebuilds a source line into an output line as wide as the recipe's highest target column; columns no partial
// writes stay blank, later partials overwrite earlier ones.
//
// Stored as one line of the definitions file "EdiUmf.DAT" (KxUmformData), in the field form (character 127,
// name, character 127, one record per partial) or, read only, in the older column form (name in columns 1 to 24,
// then records introduced by a type character).
//
// Messages (2555 overlapping target columns) go through the feedback handed in. UI thread only.

#include "editor/CTeilUmformung.h"

#include <QString>
#include <memory>
#include <vector>

class KxEditBase;
class KxFeedback;

class CUmformung
{
public:
    using int64 = std::int64_t;

    explicit CUmformung(int codePage = 1);

    /// Reads a field-form line; 1.
    int Load(const QString& line);
    /// Reads a column-form line; 0 when it is shorter than 24 characters.
    int LoadOld(const QString& line);
    /// The field-form line of the recipe.
    QString FormatLine() const;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name);
    int64 Count() const { return int64(m_partials.size()); }
    CTeilUmformung& Partial(int64 index) { return *m_partials[size_t(index)]; }
    /// Takes the partial over; its index.
    int64 AppendTeilUmformung(std::unique_ptr<CTeilUmformung> partial);
    /// Takes the partial over at the index (the count appends); the index.
    int64 InsertTeilUmformung(int64 index, std::unique_ptr<CTeilUmformung> partial);
    /// Puts the partial in the place of the one at the index, which goes; the recipe counts as modified only
    /// when their records differ. 0 for an index outside the list.
    int ReplaceTeilUmformung(int64 index, std::unique_ptr<CTeilUmformung> partial);
    /// Deletes the partial at the index; 0 for an index outside the list.
    int RemoveTeilUmformung(int64 index);
    void ActivateAll();
    bool IsAllActive() const;
    /// Whether the recipe can run: it has partials (else message 2533) whose target columns do not overlap
    /// (else message 2555).
    bool Validate(KxFeedback& feedback) const;
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    /// The highest target column of the partials first (1-based) .. last (0: all); 0 on an overlap, which is
    /// reported with message 2555 when report is positive; a negative report lets overlaps pass.
    int64 CheckTargetColumns(int64 first, int64 last, int report, KxFeedback& feedback) const;
    /// Builds one output line of width characters from the partials first .. last (0: all).
    int ReformatLine(KxEditBase* base, int64 lineIndex, const QString& line, const CTeilUmformung::Context& context,
                     char16_t* output, int64 width, int64 first = 1, int64 last = 0);
    /// Parses the term of every term partial again.
    void PrepareTerms();

private:
    /// Creates the partial of the type character at the head of a column-form rest; 0 when there is none.
    int CreateTeilUmformung(QString& rest);

    QString m_name;
    std::vector<std::unique_ptr<CTeilUmformung>> m_partials;
    bool m_modified = false;
    int m_codePage;
};
