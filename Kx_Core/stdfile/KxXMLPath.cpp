/*
 * Keeps a list of element names that can be split from a path text, grown, shrunk and joined
 * again, with m_valid following whether the list holds a name.
 */
#include "stdfile/KxXMLPath.h"

#include "stdfile/KxXMLTag.h"

#include <algorithm>

KxXMLPath::KxXMLPath(const std::string& path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(m_separator, start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            m_names.push_back(path.substr(start, end - start));
        // Without a further separator `end` is the size, so this step ends the loop. "a//b" yields
        // "a" (0 to 1), an empty part at 2 that is dropped, and "b" (3 to 4).
        start = end + 1;
    }
    m_valid = !m_names.empty();
}

KxXMLPath::KxXMLPath(const KxXMLPath& other)
    : m_separator(other.m_separator)
    , m_valid(other.m_valid)
{
    if (other.m_valid)
        m_names = other.m_names;
}

KxXMLPath::~KxXMLPath() = default;

int KxXMLPath::push(const std::string& name)
{
    m_names.push_back(name);
    m_valid = true;
    return lastIndex();
}

int KxXMLPath::push(const KxXMLTag& tag)
{
    return push(tag.name());
}

int KxXMLPath::pop(int index)
{
    if (index < 0)
        index = lastIndex();
    // On an empty list the last index is -1, which this test keeps from erase.
    if (index >= 0 && index < static_cast<int>(m_names.size()))
        m_names.erase(m_names.begin() + index);
    m_valid = !m_names.empty();
    return lastIndex();
}

std::string KxXMLPath::toString(int upTo) const
{
    const int last = upTo < 0 ? lastIndex() : std::min(upTo, lastIndex());
    std::string text;
    for (int i = 0; i <= last; ++i) {
        text += m_names[static_cast<std::size_t>(i)];
        text += m_separator;
    }
    return text;
}
