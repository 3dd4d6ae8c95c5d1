#pragma once
// KxXMLPath: a list of element names, such as the names of the elements open around a place in an
// XML document, written as a text with the separator '/' after each name ("LandXML/Surfaces/").

#include <string>
#include <vector>

class KxXMLTag;

class KxXMLPath
{
public:
    /// The names of `path` split at the separator (empty parts dropped); valid when at least one
    /// name results.
    explicit KxXMLPath(const std::string& path = std::string());
    /// The names of `other` when it is valid; otherwise an empty, invalid path.
    KxXMLPath(const KxXMLPath& other);
    KxXMLPath& operator=(const KxXMLPath&) = delete;
    virtual ~KxXMLPath();

    /// Appends a name; returns the index of the new last name.
    int push(const std::string& name);
    /// Appends the tag's name; returns the index of the new last name.
    int push(const KxXMLTag& tag);
    /// Removes the name at `index` (the last one when `index` is negative; nothing when it is beyond
    /// the end); returns the index of the new last name (-1 when none is left).
    int pop(int index = -1);
    /// Exactly one name.
    bool isSingle() const { return m_names.size() == 1; }
    /// At least one name.
    bool isValid() const { return m_valid; }
    /// The names from the first up to index `upTo` (all when negative), each followed by the separator.
    std::string toString(int upTo = -1) const;

private:
    int lastIndex() const { return static_cast<int>(m_names.size()) - 1; }

    char m_separator = '/';
    bool m_valid = false;
    std::vector<std::string> m_names;
};
