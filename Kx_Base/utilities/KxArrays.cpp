// KxStringArray's searches; the numeric arrays are wholly in the header.

#include "utilities/KxArrays.h"

#include "utilities/KxStrings.h"

namespace
{
struct TextOrder
{
    int caseSensitive;
    bool operator()(const QString& a, const QString& b) const
    {
        return StrCompare(a, b, caseSensitive, 0, 0) < 0;
    }
};

struct NeverUnordered
{
    bool operator()(const QString&, const QString&) const { return false; }
};
} // namespace

int64_t KxStringArray::FindIndex(const QString& text) const
{
    const int caseSensitive = m_case;
    return FindIndexBy(text, TextOrder{caseSensitive}, [&text, caseSensitive](const QString& e) {
        return StrCompare(e, text, caseSensitive, 0, 0) == 0;
    });
}

int64_t KxStringArray::GetIndex(const QString& text) const
{
    return GetIndexBy(text, TextOrder{m_case}, NeverUnordered());
}

int64_t KxStringArray::Add(const QString& text, int unique)
{
    if (unique)
        if (const int64_t found = FindIndex(text); found >= 0)
            return found;
    return AddBy(text, TextOrder{m_case}, NeverUnordered());
}
