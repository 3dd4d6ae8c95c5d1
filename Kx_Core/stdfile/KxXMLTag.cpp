/*
 * Splits the raw text of a tag in two stages. The constructor takes kind and name through parse;
 * the attributes wait behind m_attributesPending until attributes() or setAttribute needs them,
 * and are then split from m_text into the mutable set. Copying forces that split in the source,
 * because the copy gets no raw text.
 */
#include "stdfile/KxXMLTag.h"

#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLTagSplitter.h"

KxXMLTag::KxXMLTag(const std::string& text, int encoding, KxXMLTagSplitter::Quotes quotes)
    : m_text(text)
    , m_encoding(encoding)
    , m_quotes(quotes)
{
    parse();
}

KxXMLTag::KxXMLTag(const KxXMLTag& other)
    : m_name(other.m_name)
    , m_encoding(other.m_encoding)
    , m_quotes(other.m_quotes)
    , m_valid(other.m_valid)
    , m_special(other.m_special)
    , m_opens(other.m_opens)
    , m_closes(other.m_closes)
{
    // The copy has no raw text to split later: it takes the attributes split.
    m_attributes = other.attributes();
}

KxXMLTag& KxXMLTag::operator=(const KxXMLTag& other)
{
    // Without this check, clearing m_text would lose attributes of the tag itself that are not
    // split yet.
    if (this == &other)
        return *this;
    m_text.clear();
    m_name = other.m_name;
    m_encoding = other.m_encoding;
    m_quotes = other.m_quotes;
    m_valid = other.m_valid;
    m_special = other.m_special;
    m_opens = other.m_opens;
    m_closes = other.m_closes;
    m_attributes = other.attributes();
    // The old flag may still be set, and there is no raw text left for it to refer to.
    m_attributesPending = false;
    return *this;
}

KxXMLTag::~KxXMLTag() = default;

void KxXMLTag::parse()
{
    const std::size_t n = m_text.size();
    m_valid = n >= 2 && m_text.front() == '<' && m_text.back() == '>';
    if (!m_valid)
        return;
    m_opens = m_text[1] != '/';
    m_closes = m_text[1] == '/' || m_text[n - 2] == '/';
    // A declaration such as <?xml ...?> has no slash, so it is marked here as a tag complete in
    // itself.
    if (m_text[1] == '?' && m_text[n - 2] == '?')
        m_opens = m_closes = true;
    // A special tag returns before splitName, so its attributes never become pending.
    if (parseSpecial())
        return;
    splitName();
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
    // Eight bytes from the second one give "!DOCTYPE" or "![CDATA[".
    m_name = m_text.substr(1, 8);
    return true;
}

KxXMLTagSplitter KxXMLTag::innerSplitter() const
{
    const std::size_t n = m_text.size();
    // For <a b="1"/> 10 - 3 leaves the 7 bytes a b="1"; for </a> 4 - 2 leaves /a, so the slash
    // stays in the stored name.
    const std::size_t dropped = (m_opens && m_closes) ? 3 : 2;
    return KxXMLTagSplitter(m_text.data() + 1, n > dropped ? n - dropped : 0, m_quotes);
}

void KxXMLTag::splitName()
{
    KxXMLTagSplitter splitter = innerSplitter();
    splitter.next(m_name);
    m_attributesPending = !splitter.atEnd();
}

void KxXMLTag::splitAttributes() const
{
    if (!m_attributesPending)
        return;
    // Cleared before the work, so the split runs once even when it stops early.
    m_attributesPending = false;
    KxXMLTagSplitter splitter = innerSplitter();
    std::string name;
    std::string value;
    // The first token is the element name, already taken by splitName; names and values alternate
    // after it.
    splitter.next(name);
    while (!splitter.atEnd()) {
        splitter.next(name);
        splitter.next(value);
        if (splitter.failed())
            return;   // an unclosed quoted value ends the attribute list
        if (name.empty() || value.empty())
            continue;
        XmlConvertToken(value, m_encoding);
        // insert leaves an existing entry alone, so x="1" x="2" keeps 1.
        if (!value.empty())
            m_attributes.insert(KxXMLAttribute(name, value));
    }
}

std::string KxXMLTag::name() const
{
    if (!m_valid)
        return std::string();
    // The test for an empty name also guards substr(1), which throws on an empty string.
    if (m_opens || m_name.empty())
        return m_name;
    return m_name.substr(1);
}

std::string KxXMLTag::toString() const
{
    std::string text = m_name;
    for (const KxXMLAttribute& attribute : attributes()) {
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
    // An empty-element tag closes too, so <a/> counts as the end of a.
    return m_closes && this->name() == name;
}

bool KxXMLTag::setAttribute(const std::string& name, const std::string& value)
{
    // Attributes still in the raw text must be split first, or one of this name would be reported
    // as new.
    splitAttributes();
    const KxXMLAttribute attribute(name, value);
    // insert would not replace an entry of the same name, hence the erase; its count tells whether
    // there was one.
    const bool isNew = m_attributes.erase(attribute) == 0;
    m_attributes.insert(attribute);
    return isNew;
}

bool KxXMLTag::hasAttributes() const
{
    return !attributes().empty();
}

const std::set<KxXMLAttribute>& KxXMLTag::attributes() const
{
    splitAttributes();
    return m_attributes;
}

bool KxXMLTag::hasAttribute(const std::string& name) const
{
    return attributes().count(KxXMLAttribute(name, std::string())) > 0;
}

std::string KxXMLTag::attribute(const std::string& name) const
{
    const std::set<KxXMLAttribute>& all = attributes();
    // Entries are found by name alone, so the probe carries an empty value.
    const auto found = all.find(KxXMLAttribute(name, std::string()));
    return found == all.end() ? std::string() : found->value();
}
