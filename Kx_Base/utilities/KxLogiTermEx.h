#pragma once
// KxLogiTermEx: the logical term of the user-defined text file formats.
// Works directly on the line text: column references [n], [n-m] (open upper bound [n-]), the line
// values [LN]/[ZN] (line number) and [LL]/[ZL] (line length), and, when separators are given, fields
// of a separated line: {3} is the third field. Relations = # < > <= >= and connectives & | ! (and
// their alternative forms); "$=" and "$#" are not known here.

#include "utilities/KxLineElements.h"
#include "utilities/KxLogiTerm.h"

class KxLogiTermEx : public KxLogiTermBase
{
public:
    KxLogiTermEx();
    ~KxLogiTermEx() override;

    /// Stores the separators and the field mode (non-zero: every separator ends a field; 0: runs of
    /// separators count as one), then parses the condition; 1 when valid.
    int SetTerm(const QString& term, const QString& separators, int fieldMode, int showErrors = 1);
    /// 1 when the condition holds for the line (null: no line; references read empty, value 0).
    int CalculateResult(const char16_t* line, int64_t lineNumber, int64_t lineLength, int64_t markedLine = -1,
                        int showErrors = 0);
    int CalculateResult(const QString& line, int64_t lineNumber, int64_t lineLength, int64_t markedLine = -1,
                        int showErrors = 0);

    /// Looks the fields up in `elements` (null: in its own split), a split that the caller shares with
    /// its own reading of the same lines; it must outlive the term's evaluations.
    void ShareElements(KxLineElements* elements) { m_shared = elements; }

    int NeedMarkLin() const { return 0; }
    int64_t GetMinLineLen() const { return 0; }

protected:
    int ParseBracket(int64_t pos, int64_t close, int showErrors) override;
    int ParseBrace(int64_t pos, int64_t close, int showErrors) override;
    /// A field or column reference leaves its number pending: one compared with a text is not read as a
    /// number.
    void ReferenceSlot(int r, Slot& slot) override;
    double PendingNumber(const Slot& slot) override;
    int EvaluateRelation(int r, const Slot& first, const Slot& second) override;

private:
    int Evaluate(const QString* line, int64_t lineNumber, int64_t lineLength, int showErrors);
    /// The range of field `index` (from 0) of the line as LimitText finds it; false when missing.
    bool FindField(int64_t index, int64_t range[2]);
    /// Columns a..b (from 1, inclusive) of the line, cut at its end.
    QString Columns(int64_t a, int64_t b) const;

    int64_t m_minLineLength = 0;
    QString m_separators;
    /// The separators as zero-terminated characters, for the line splits.
    std::u16string m_separatorChars;
    int m_fieldMode = 0;
    const QString* m_line = nullptr;
    /// The fields of the line last evaluated, found once for all its field references.
    KxLineElements m_elements;
    /// The split shared by the caller (null: m_elements is used).
    KxLineElements* m_shared = nullptr;
    int64_t m_lineNumber = 0;
    int64_t m_lineLength = 0;
};
