#include "stdfile/KxXMLTag.h"

#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLTagSplitter.h"

KxXMLTag::KxXMLTag(const std::string& text, int encoding, KxXMLTagSplitter::Quotes quotes)
    : m_text(text)
{
    parse(encoding, quotes);
}

KxXMLTag::KxXMLTag(const KxXMLTag& other)
    : m_name(other.m_name)
    , m_valid(other.m_valid)
    , m_special(other.m_special)
    , m_opens(other.m_opens)
    , m_closes(other.m_closes)
    , m_attributes(other.m_attributes)
{
}

KxXMLTag& KxXMLTag::operator=(const KxXMLTag& other)
{
    if (this == &other)
        return *this;
    m_text.clear();
    m_name = other.m_name;
    m_valid = other.m_valid;
    m_special = other.m_special;
    m_opens = other.m_opens;
    m_closes = other.m_closes;
    m_attributes = other.m_attributes;
    return *this;
}

KxXMLTag::~KxXMLTag() = default;

void KxXMLTag::parse(int encoding, KxXMLTagSplitter::Quotes quotes)
{
    const std::size_t n = m_text.size();
    m_valid = n >= 2 && m_text.front() == '<' && m_text.back() == '>';
    if (!m_valid)
        return;
    m_opens = m_text[1] != '/';
    m_closes = m_text[1] == '/' || m_text[n - 2] == '/';
    if (m_text[1] == '?' && m_text[n - 2] == '?')
        m_opens = m_closes = true;
    if (parseSpecial())
        return;
    splitInner(encoding, quotes);
}

bool KxXMLTag::parseSpecial()
{
    const std::size_t n = m_text.size();
    if (n <= 4)
        return false;
    if (m_text.compare(1, 3, "!--") == 0) {
        m_special = true;
        m_name = "!--";
        return true;
    }
    const bool cdata = m_text[1] == '!' && m_text[2] == '[' && m_text[n - 2] == ']';
    const bool doctype = m_text[1] == '!' && m_text.compare(2, 3, "DOC") == 0;
    if (!cdata && !doctype)
        return false;
    m_special = true;
    m_name = m_text.substr(1, 8);
    return true;
}

void KxXMLTag::splitInner(int encoding, KxXMLTagSplitter::Quotes quotes)
{
    // The inner text runs from the second byte to before the '>' (before the "/>" or "?>" of a tag
    // that opens and closes).
    const std::size_t n = m_text.size();
    const std::size_t dropped = (m_opens && m_closes) ? 3 : 2;
    KxXMLTagSplitter splitter(m_text.data() + 1, n > dropped ? n - dropped : 0, quotes);
    splitter.next(m_name);
    std::string name;
    std::string value;
    while (!splitter.atEnd()) {
        splitter.next(name);
        splitter.next(value);
        if (splitter.failed())
            return;   // an unclosed quoted value ends the attribute list
        if (name.empty() || value.empty())
            continue;
        XmlConvertToken(value, encoding);
        if (!value.empty())
            m_attributes.insert(KxXMLAttribute(name, value));
    }
}

std::string KxXMLTag::name() const
{
    if (!m_valid)
        return std::string();
    if (m_opens || m_name.empty())
        return m_name;
    return m_name.substr(1);
}

std::string KxXMLTag::toString() const
{
    std::string text = m_name;
    for (const KxXMLAttribute& attribute : m_attributes) {
        const std::string part = attribute.toString();
        if (part.empty())
            continue;
        text += ' ';
        text += part;
    }
    return text;
}

bool KxXMLTag::isEndOf(const std::string& name) const
{
    return m_closes && this->name() == name;
}

bool KxXMLTag::setAttribute(const std::string& name, const std::string& value)
{
    const KxXMLAttribute attribute(name, value);
    const bool isNew = m_attributes.erase(attribute) == 0;
    m_attributes.insert(attribute);
    return isNew;
}

bool KxXMLTag::hasAttribute(const std::string& name) const
{
    return m_attributes.count(KxXMLAttribute(name, std::string())) > 0;
}

std::string KxXMLTag::attribute(const std::string& name) const
{
    const auto found = m_attributes.find(KxXMLAttribute(name, std::string()));
    return found == m_attributes.end() ? std::string() : found->value();
}
