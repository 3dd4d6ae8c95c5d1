// KxStringList.

#include "utilities/KxStringList.h"

#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <new>

// Keeps texts in a vector of separately allocated entries and finds them by bisection or by linear
// search, depending on the sorted flag. Lookup and insertion share one path: the search that fails
// to find a text also yields the position where it belongs. Access by position goes through one
// range check that throws, while a text that is missing or can't be stored is reported as -1.
KxStringList::KxStringList(int sorted) : m_sorted(sorted) {}

KxStringList::KxStringList(int64_t maximumSize, int sorted)
    : m_sorted(sorted), m_maximumSize(maximumSize > 0 ? maximumSize : 0)
{
}

KxStringList::~KxStringList() = default;

// A text already present is returned at its existing position even with `add`, so adding never
// creates a duplicate.
int64_t KxStringList::IndexOfString(const char16_t* text, int length, int add)
{
    static const char16_t empty[1] = {0};
    if (!text)
        text = empty;
    int64_t n = length;
    if (n < 1)
        n = StrSize(text);
    const int64_t count = GetCount();
    int64_t insertion = 0;
    if (count > 0)
    {
        if (m_sorted)
        {
            int64_t low = 0;
            int64_t high = count - 1;
            while (low <= high)
            {
                const int64_t middle = (low + high) / 2;
                const Entry& e = *m_entries[static_cast<size_t>(middle)];
                const int c = StrCompare(e.text.get(), e.length, text, n, 1, 0, 0);
                if (c > 0)
                    high = middle - 1;
                else if (c < 0)
                    low = middle + 1;
                else
                    return middle;
            }
            // On a miss, `low` is the first position whose text sorts after the new one. With "A",
            // "C" and the search text "B", middle 0 sets low to 1, middle 1 sets high to 0, and
            // "B" goes in at 1.
            insertion = low;
        }
        else
        {
            for (int64_t i = 0; i < count; ++i)
            {
                const Entry& e = *m_entries[static_cast<size_t>(i)];
                if (StrCompare(e.text.get(), e.length, text, n, 1, 0, 0) == 0)
                    return i;
            }
            insertion = count;
        }
    }
    // Entry::length is an int, so a longer text is refused rather than cut.
    if (!add || n > INT32_MAX)
        return -1;
    // Tested after the search, so a full list still finds the texts it holds.
    if (m_maximumSize > 0 && count >= m_maximumSize)
        return -1;
    try
    {
        auto entry = std::make_unique<Entry>();
        entry->text = std::make_unique<char16_t[]>(static_cast<size_t>(n) + 1); // zeroed
        std::copy(text, text + n, entry->text.get());
        entry->length = static_cast<int>(n);
        // Only the owning pointers shift here; the character buffers stay where they are.
        m_entries.insert(m_entries.begin() + insertion, std::move(entry));
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    return insertion;
}

int64_t KxStringList::IndexOfString(const QString& text, int add)
{
    if (text.isEmpty())
    {
        // The length form reads a length below 1 as "up to the terminator", which is 0 here too.
        return IndexOfString(KxBuffer(text), 0, add);
    }
    return IndexOfString(KxBuffer(text), static_cast<int>(text.size()), add);
}

const KxStringList::Entry& KxStringList::At(int64_t position) const
{
    // The design leaves positions outside the list untested; here they raise the invalid-argument
    // exception instead of reading freed memory.
    if (position < 0 || position >= GetCount())
        throw kx::InvalidArgument("KxStringList: position outside the list");
    return *m_entries[static_cast<size_t>(position)];
}

// In a sorted list, rewritten characters must keep the entry's place in the order, or bisection
// can miss it.
char16_t* KxStringList::GetElement(int64_t position, int* length)
{
    const Entry& e = At(position);
    if (length)
        *length = e.length;
    return e.text.get();
}

const char16_t* KxStringList::GetElement(int64_t position, int* length) const
{
    const Entry& e = At(position);
    if (length)
        *length = e.length;
    return e.text.get();
}

QString KxStringList::GetString(int64_t position) const
{
    const Entry& e = At(position);
    return QString(reinterpret_cast<const QChar*>(e.text.get()), e.length);
}

void KxStringList::DeleteElement(int64_t position)
{
    // Called for its range check alone, which must come before the erase.
    At(position);
    m_entries.erase(m_entries.begin() + position);
}

void KxStringList::Empty()
{
    m_entries.clear();
    // clear() alone keeps the vector's capacity.
    m_entries.shrink_to_fit();
}
