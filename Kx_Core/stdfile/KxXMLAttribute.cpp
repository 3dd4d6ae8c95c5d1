/*
 * Builds an attribute from raw tag text or from a ready name and value, and writes it back as
 * markup. Reading strips the quotes and decodes entities, while writing converts to UTF-8 and then
 * escapes, so m_value holds plain text in between.
 */
#include "stdfile/KxXMLAttribute.h"

#include "stdfile/KxXMLConvert.h"
#include "utilities/KxCodePages.h"

#include <algorithm>

namespace
{
// Works in one pass over the input, so the '&' of an entity just written is not escaped again: a<b
// becomes a&lt;b.
std::string EscapeXmlAttributeValue(const std::string& value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string XmlAnsiToUtf8(const std::string& text)
{
    // ASCII bytes are the same in UTF-8, so such text skips the conversion. The cast matters where
    // char is signed: a byte such as 0xE4 would be negative and pass as ASCII.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? text : ToCodePage(text, 0, 65001);
}
} // namespace

KxXMLAttribute::KxXMLAttribute(const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return;
    m_name = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    if (!value.empty() && value.front() == '"')
        value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
    m_value = XmlDecodeEntities(value);
}

KxXMLAttribute::KxXMLAttribute(const std::string& name, const std::string& value)
    : m_name(name)
    , m_value(value)
{
}

KxXMLAttribute::~KxXMLAttribute() = default;

std::string KxXMLAttribute::toString() const
{
    if (m_name.empty() || m_value.empty())
        return std::string();
    return m_name + "=\"" + EscapeXmlAttributeValue(XmlAnsiToUtf8(m_value)) + '"';
}
