#pragma once
// KxMathTerm: the arithmetic column term. Computes a number from a formula
// whose operands are constants, functions and references to character columns of a text line, for
// example SIN([5-12])*2 or [1-10]+[12-20]/2. Parsed once with SetTerm, evaluated per line with
// CalculateResult.
//
// References: [n] one column, [n-m] columns n..m (counted from 1, inclusive), [d.n-m] the columns of
// the line d rows away, [Ad.n-m] of row number d, and the line values [LN]/[ZN] line number,
// [LL]/[ZL] line length, [LM]/[ZM] number among the marked lines, [LS]/[ZS] number within the
// selected block, [ML]/[MZ] number of marked lines.

#include "utilities/KxTerm.h"

#include <QStringList>
#include <array>
#include <string>

class KxMathTerm : public KxTerm
{
public:
    KxMathTerm();
    ~KxMathTerm() override;

    /// Parses the term; 1 when valid. With `keepBraces` "{" and "}" are not read as brackets.
    int SetTerm(const QString& term, int keepBraces = 0, int showErrors = 1);

    /// Evaluates with the text of reference i given as fields[i]. `lineValues` points to the five
    /// line values (line number, length, marked number, selected number, marked count) or is null
    /// (all -1). `error` (may be null) is set to 1 for a result that is no finite number (then 0.0,
    /// message 2174 with `showErrors`), else 0. `forceGon` takes gon whatever the angle unit.
    /// A missing field throws kx::InvalidArgument.
    double CalculateResult(const QStringList& fields, const int64_t* lineValues = nullptr, int* error = nullptr,
                           int showErrors = 0, int forceGon = 0);
    /// Cuts the fields of the references out of the line (null: no line) and evaluates.
    double CalculateResult(const char16_t* line, const int64_t* lineValues = nullptr, int* error = nullptr,
                           int showErrors = 0, int forceGon = 0);
    /// The same for a QString line.
    double CalculateResult(const QString& line, const int64_t* lineValues = nullptr, int* error = nullptr,
                           int showErrors = 0, int forceGon = 0);

    /// Largest last column of the references.
    int64_t GetMinLineLen() const { return m_minLineLength; }
    /// Widest column range of the references with from above 0.
    int64_t GetMaxWidth() const { return m_maxWidth; }
    int NeedLineNo() const { return m_need[0]; }
    int NeedLineLen() const { return m_need[1]; }
    int NeedMarkLin() const { return m_need[2]; }
    int NeedSelLin() const { return m_need[3]; }
    int NeedMarkCount() const { return m_need[4]; }
    /// 1 when a reference has a row offset or an absolute row.
    int HasDifferentRow() const { return m_refs.HasDifferentRow(); }
    /// Copies from, to, row offset and absolute row of every reference; returns the reference count.
    int64_t GetTextNumberAreas(int64_t* from, int64_t* to, int64_t* rowOffset, int64_t* absoluteRow) const
    {
        return m_refs.CopyTo(from, to, rowOffset, absoluteRow);
    }

    bool IsValid() const { return m_valid != 0; }
    /// The working text in token coding (for tests and traces).
    QString WorkingText() const { return QString::fromStdU16String(m_work); }

private:
    double CalculateLine(const QString& line, bool hasLine, const int64_t* lineValues, int* error, int showErrors,
                         int forceGon);
    int Fail(unsigned help, unsigned picture, unsigned flags, unsigned message, int showErrors);

    std::array<double, kMaxItems> m_constants{};
    References m_refs;
    std::u16string m_work;
    int64_t m_length = 0;
    int m_valid = 0;
    int64_t m_minLineLength = 0;
    int64_t m_maxWidth = 0;
    std::array<int, 5> m_need{};
    QString m_typed; ///< the typed term, for messages
};
