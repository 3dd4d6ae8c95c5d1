#pragma once
// KxLeicaTerm: a condition over the words of one GSI record, a logical term (KxLogiTerm) whose operands are word
// references in square brackets, "[41.08-15] = 4" or "[71.08-09]='21' & [42.08-15]>5": word index, first and
// last column counted from the word's position 1. A reference without a word ("[08-15]") names no word of any
// record. The term is evaluated over one text per reference, which ExtractLeicaConditionTexts cuts out of the
// record.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxLogiTerm;

class KxLeicaTerm
{
public:
    KxLeicaTerm();
    ~KxLeicaTerm();
    KxLeicaTerm(const KxLeicaTerm&) = delete;
    KxLeicaTerm& operator=(const KxLeicaTerm&) = delete;

    /// Reads the condition; false when it holds no bracketed reference or the term language does not parse it.
    bool SetTerm(const QString& condition);
    /// The references in the order of the text: word index (0 when none is named), first and last column.
    int ReferenceCount() const { return static_cast<int>(m_words.size()); }
    const int* Words() const { return m_words.data(); }
    const int* FirstColumns() const { return m_firsts.data(); }
    const int* LastColumns() const { return m_lasts.data(); }
    /// 1 when the term holds for the texts, one per reference.
    int CalculateResult(const QStringList& texts) const;

private:
    std::vector<int> m_words;
    std::vector<int> m_firsts;
    std::vector<int> m_lasts;
    std::unique_ptr<KxLogiTerm> m_term;
};
