#pragma once
// KxLogiTermPointSel: the point selection term. Selects the points of a
// project by a condition on their properties, for example [HE]>250.5 & [CO]='BAUM' | [VA]=0.
//
// A point is handed over as texts (attribute count + 6 entries):
//   0 [PN] name (text)          1 [EA] east x "%f" or empty     2 [NO] north y "%f" or empty
//   3 [HE] height "%f" or empty 4 [CO] point code (text)        5 [VA] validity 7, 3, 4 or 0
//   6 + k [A1]... user attribute k + 1 (text)
// A numeric property that is no number reads as 1e100 (not set): every relation on it is false.
// Texts compare as point names do (StrCompare, numbers as numbers); double-quoted texts with "*" or
// "?" are case-sensitive patterns, without them they compare without case.

#include "utilities/KxLogiTerm.h"

#include <vector>

class KxLogiTermPointSel : public KxLogiTermBase
{
public:
    /// `compareLeft`: names compare left-aligned (leading blanks ignored); `attributeCount`: number
    /// of user attributes per point.
    KxLogiTermPointSel(int compareLeft, int attributeCount);
    ~KxLogiTermPointSel() override;

    /// Parses the condition and tries it on a point of empty texts; 1 when valid.
    int SetTerm(const QString& term, int showErrors = 1);
    /// 1 when the point fulfils the condition. Null: attribute count + 6 empty texts. `error` (may be
    /// null) is 0, or 1 when a numeric property was compared with a constant that is no number
    /// (message 2181).
    int CalculateResult(const std::vector<QString>* point, int* error = nullptr);

protected:
    int ParseBracket(int64_t pos, int64_t close, int showErrors) override;
    int UnknownWord(int64_t pos, int64_t end) override;
    void ReferenceSlot(int r, Slot& slot) override;
    void ConstantSlot(int j, size_t stackDepth, Slot& slot) override;
    int EvaluateRelation(int r, const Slot& s0, const Slot& s1) override;
    bool KeepsUnset() const override { return true; }

private:
    static bool IsNumericProperty(int64_t code) { return code == -1 || code == -2 || code == -3 || code == -5; }
    QString PropertyText(int64_t code) const;

    int m_compareLeft = 0;
    int m_attributeCount = 0;
    int64_t m_current = 0; ///< code of the most recently read reference
    const std::vector<QString>* m_point = nullptr;
    int* m_error = nullptr;
};
