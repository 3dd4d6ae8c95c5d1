#pragma once
// KxXMLTag: one tag as read by the XML tokenizer (from '<' to '>'), split into its kind, its name and
// its attributes. An end tag keeps its '/' in the stored name; comments, CDATA sections and document
// type declarations are special and carry no attributes. The parse is lenient: the first attribute
// of a name wins, an attribute without a value is dropped, apostrophes are no quotes (they stay in
// the value) unless the tag is built with KxXMLTagSplitter::Quotes::Both, and a fault inside the tag
// (an unclosed quoted value) only ends the attribute list.
//
// A value, a tag is parsed once when built and changed afterwards only through setAttribute. Kind and
// name are taken at once; the attributes are split on their first use, since most tags a reader meets
// (those of the elements it skips) are never asked for one.

#include "stdfile/KxXMLAttribute.h"
#include "stdfile/KxXMLTagSplitter.h"

#include <set>
#include <string>

class KxXMLTag
{
public:
    KxXMLTag() = default;
    /// Stores `text` and, when it is valid, parses it. `encoding`: the declared encoding of the
    /// document (KxXMLParser::encoding), by which attribute values are converted like text tokens
    /// (1 and 2: UTF-8 -> ANSI; 0: no code-page conversion), then decoded once. `quotes`: which
    /// bytes delimit attribute values.
    explicit KxXMLTag(const std::string& text, int encoding = 1,
                      KxXMLTagSplitter::Quotes quotes = KxXMLTagSplitter::Quotes::DoubleOnly);
    /// Everything but the raw text.
    KxXMLTag(const KxXMLTag& other);
    KxXMLTag& operator=(const KxXMLTag& other);
    /// Everything, the raw text and the attributes not split yet too: the stack of open elements moves its tags
    /// when it grows, instead of copying each and splitting its attributes.
    KxXMLTag(KxXMLTag&& other) noexcept = default;
    KxXMLTag& operator=(KxXMLTag&& other) noexcept = default;
    virtual ~KxXMLTag();

    /// At least two bytes, from '<' to '>'.
    bool isValid() const { return m_valid; }
    /// Not an end tag (a processing instruction both opens and closes).
    bool opens() const { return m_opens; }
    /// An end tag or an empty-element tag.
    bool closes() const { return m_closes; }
    /// A comment, a CDATA section or a document type declaration.
    bool isSpecial() const { return m_special; }
    /// The element name (without the '/' of an end tag); empty for a tag that is not valid.
    std::string name() const;
    /// The raw text (empty in a copy).
    const std::string& text() const { return m_text; }
    /// The stored name, then for each attribute in name order a space and its toString.
    std::string toString() const;
    /// The tag closes and its name is `name`.
    bool isEndOf(const std::string& name) const;
    /// Sets the attribute, the value as given; true when there was none of that name.
    bool setAttribute(const std::string& name, const std::string& value);
    bool hasAttribute(const std::string& name) const;
    /// The value; empty when absent.
    std::string attribute(const std::string& name) const;
    bool hasAttributes() const;
    const std::set<KxXMLAttribute>& attributes() const;

private:
    void parse();
    bool parseSpecial();
    /// The splitter over the inner text: from the second byte to before the '>' (before the "/>" or "?>" of a
    /// tag that opens and closes).
    KxXMLTagSplitter innerSplitter() const;
    void splitName();
    /// Splits the attributes of the inner text the first time they are asked for.
    void splitAttributes() const;

    std::string m_text;
    std::string m_name;
    int m_encoding = 1;
    KxXMLTagSplitter::Quotes m_quotes = KxXMLTagSplitter::Quotes::DoubleOnly;
    bool m_valid = false;
    bool m_special = false;
    bool m_opens = false;
    bool m_closes = false;
    mutable bool m_attributesPending = false;
    mutable std::set<KxXMLAttribute> m_attributes;
};
