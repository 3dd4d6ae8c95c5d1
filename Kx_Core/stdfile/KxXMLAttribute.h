#pragma once
// KxXMLAttribute: one attribute of an XML tag, name and value as narrow ANSI texts. Attributes order
// by name (byte comparison), so a tag's set holds at most one of a name.
//
// The value is decoded once: the text constructor decodes its entities; the constructor from name
// and value keeps the value as given (the tag parse hands it over already converted and decoded).
// toString writes the value in UTF-8 with '&', '<', '>' and '"' escaped, so that what is written
// reads back as it was.

#include <string>

class KxXMLAttribute
{
public:
    KxXMLAttribute() = default;
    /// From name=value or name="value", split at the first '='; the name is taken untrimmed, the
    /// quotes are dropped and the value decoded. A text without '=' gives an empty attribute.
    explicit KxXMLAttribute(const std::string& text);
    /// Name and value as given.
    KxXMLAttribute(const std::string& name, const std::string& value);
    KxXMLAttribute(const KxXMLAttribute&) = default;
    KxXMLAttribute& operator=(const KxXMLAttribute&) = default;
    virtual ~KxXMLAttribute();

    const std::string& name() const { return m_name; }
    const std::string& value() const { return m_value; }
    /// name="value" with the value converted from ANSI to UTF-8 and escaped; empty when the name or
    /// the value is empty.
    std::string toString() const;
    bool operator<(const KxXMLAttribute& other) const { return m_name < other.m_name; }

private:
    std::string m_name;
    std::string m_value;
};
