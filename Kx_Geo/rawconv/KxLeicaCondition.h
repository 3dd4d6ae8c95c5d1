#pragma once
// KxLeicaCondition: a condition over the words of a GSI line, written with word references, for example
// "[21.08-15] = '10'" or "[41.01-02]='41' & [42.08-15]>5" (word index, first and last column inside the word).
// The references are cut out of the line's words and handed to a logical term (KxLogiTerm); a condition that
// names a word the line does not have does not hold.

#include <QString>
#include <memory>
#include <vector>

class KxGsiLine;
class KxLogiTerm;

class KxLeicaCondition
{
public:
    KxLeicaCondition();
    ~KxLeicaCondition();

    /// Reads the condition; false when it has no word reference or the term is not valid.
    bool SetTerm(const QString& condition);
    /// 1 when every word the condition names is in the line and the condition holds, else 0.
    int Check(const KxGsiLine& line) const;

private:
    struct Reference
    {
        int word;
        int first;
        int last;
    };
    std::vector<Reference> m_refs;
    std::unique_ptr<KxLogiTerm> m_term;
};
