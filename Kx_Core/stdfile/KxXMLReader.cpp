/*
 * Turns the tokens of KxXMLParser into a stack of open elements and one pending event held in
 * m_state. ParseEvent reads only while the state is stText; a start, empty or end tag is returned
 * again until an open or close call has used it up, so opens and closes must be paired. The typed
 * reads fetch one text token, convert it and raise a failure as KxXMLError at the current
 * position. Copies of a reader share one stream, and ClaimStream moves it to the place of the
 * reader that is about to read.
 */
#include "stdfile/KxXMLReader.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "stdfile/KxXMLConvert.h"
#include "stdfile/KxXMLWarningLog.h"
#include "utilities/KxCodePages.h"

#include <QByteArray>
#include <utility>

namespace
{
const char* const kXmlReadEntityMarker = "<!ENTITY";

bool IsXmlReadWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// The five entities every XML document knows; declaring them again cannot change their meaning.
bool IsXmlReadPredefinedEntity(const std::string& name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

std::size_t XmlReadSkipWhite(const std::string& text, std::size_t at)
{
    while (at < text.size() && IsXmlReadWhite(text[at]))
        ++at;
    return at;
}

/// The name of the entity declared after "<!ENTITY" at `at` ("<!ENTITY name" or "<!ENTITY % name");
/// empty when none stands there.
std::string XmlReadDeclaredName(const std::string& declaration, std::size_t at)
{
    std::size_t start = XmlReadSkipWhite(declaration, at);
    if (start == at)
        return std::string();
    // A '%' must have white space on both sides. From ` % p "x">` the first skip reaches '%', the
    // second reaches "p", and the name ends at the next blank; "%p" gives no name.
    if (start < declaration.size() && declaration[start] == '%') {
        const std::size_t afterPercent = XmlReadSkipWhite(declaration, start + 1);
        if (afterPercent == start + 1)
            return std::string();
        start = afterPercent;
    }
    std::size_t end = start;
    while (end < declaration.size() && !IsXmlReadWhite(declaration[end]) && declaration[end] != '"'
           && declaration[end] != '\'' && declaration[end] != '>')
        ++end;
    return declaration.substr(start, end - start);
}

QString XmlReadAnsiText(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// Clears the space flag of a control for the life of the object (text() reads with spaces).
class KxXmlReadSpacesKept
{
public:
    // The flag is put back as it was found, so a control that already had it cleared stays so. The
    // control is held by reference and must outlive this object.
    explicit KxXmlReadSpacesKept(KxXMLCtrl& ctrl)
        : m_ctrl(ctrl)
        , m_flag(ctrl.isDelimiter(' '))
    {
        m_ctrl.setDelimiter(' ', false);
    }
    ~KxXmlReadSpacesKept() { m_ctrl.setDelimiter(' ', m_flag); }
    KxXmlReadSpacesKept(const KxXmlReadSpacesKept&) = delete;
    KxXmlReadSpacesKept& operator=(const KxXmlReadSpacesKept&) = delete;

private:
    KxXMLCtrl& m_ctrl;
    bool m_flag;
};
} // namespace

KxXMLReader::KxXMLReader(std::istream& in)
    : m_parser(in)
    , m_pReports(KxCoreServices::Get().GetReports(1))
    , m_claim(std::make_shared<StreamClaim>())
{
    m_claim->owner = this;
    m_stack.reserve(kStackReserve);
}

KxXMLReader::KxXMLReader(std::istream& in, const KxXMLCtrl& ctrl)
    : m_parser(in, ctrl, false)
    , m_pReports(KxCoreServices::Get().GetReports(1))
    , m_claim(std::make_shared<StreamClaim>())
{
    m_claim->owner = this;
    m_stack.reserve(kStackReserve);
}

// The copy shares the stream and the claim on it but has its own stack, state and declared
// entities. It becomes the owner only at its first read.
KxXMLReader::KxXMLReader(const KxXMLReader& other)
    : m_parser(other.m_parser)
    , m_stack(other.m_stack)
    , m_state(other.m_state)
    , m_pReports(other.m_pReports)
    , m_quotes(other.m_quotes)
    , m_asXml(other.m_asXml)
    , m_declaredEntities(other.m_declaredEntities)
    , m_claim(other.m_claim)
    , m_streamAt(other.m_streamAt)
{
    // While `other` owns the stream its m_streamAt is out of date, so the true place is asked of
    // the stream. Otherwise the saved place copied above still holds.
    if (m_claim->owner == &other)
        m_streamAt = m_parser.buffer().stream().rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
}

KxXMLReader::~KxXMLReader()
{
    // The claim outlives this reader when copies hold it; clearing the owner keeps ClaimStream
    // from writing a position into a destroyed reader.
    if (m_claim->owner == this)
        m_claim->owner = nullptr;
}

// ---- Events --------------------------------------------------------------------------------------

void KxXMLReader::ClaimStream()
{
    if (m_claim->owner == this)
        return;
    std::streambuf* buffer = m_parser.buffer().stream().rdbuf();
    // The owner's place must be saved before the seek below moves the shared stream away from it.
    if (m_claim->owner != nullptr)
        m_claim->owner->m_streamAt = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (m_streamAt >= 0)
        buffer->pubseekpos(m_streamAt, std::ios::in);
    m_claim->owner = this;
}

KxXML::state KxXMLReader::parse(std::string& text)
{
    std::optional<KxXMLError> refused;
    const KxXML::state event = ParseEvent(text, refused);
    if (refused)
        throw *refused;
    return event;
}

KxXML::state KxXMLReader::ParseEvent(std::string& text, std::optional<KxXMLError>& refused)
{
    text.clear();
    for (;;) {
        // An event not yet used up is returned again with empty text, and nothing is read. This is
        // also the way out after TakeTag has set a new state below.
        if (m_state != KxXML::stText)
            return m_state;
        ClaimStream();
        if (!m_parser.next(text, true))
            return EndOfInput(refused);
        if (text.empty() || text.front() != m_parser.ctrl().open) {
            // The check needs the raw token, since convert() decodes entities: "&amp;co;" is plain
            // text but would become "&co;" and look like a reference to a declared "co".
            RefuseDeclaredEntitiesOfText(text);
            m_parser.convert(text);
            return m_state;
        }
        // A refused tag stays in `text`, as when the error was thrown from here.
        if (!TakeTag(text, refused))
            return m_state;
        text.clear();
    }
}

KxXML::state KxXMLReader::EndOfInput(std::optional<KxXMLError>& refused)
{
    // Only an empty stack makes this the end of the document. With an element still open the state
    // stays stText, so the next call tries to read again.
    if (!m_stack.empty()) {
        refused.emplace(Refusal(KxXMLError::kEndTagExpected, eName()));
        return m_state;
    }
    m_state = KxXML::stEnd;
    return m_state;
}

bool KxXMLReader::TakeTag(const std::string& token, std::optional<KxXMLError>& refused)
{
    if (token.size() >= 2 && token[1] == '/')
        return TakeEndTag(token, refused);
    // Built in place on the stack: the common start tag is then never copied.
    m_stack.emplace_back(token, m_parser.encoding(), m_quotes);
    // `tag` refers into the stack and dies with pop_back, so whatever is needed from it is taken
    // first. Popping before Fail also makes eName() give the enclosing element in the error.
    const KxXMLTag& tag = m_stack.back();
    if (!tag.isValid()) {
        m_stack.pop_back();
        Fail(KxXMLError::kBadTag, eName());
    }
    if (tag.opens()) {
        // Special tokens are not elements: they leave the stack again and the state stays stText,
        // so ParseEvent goes on to the next token.
        if (tag.isSpecial()) {
            NoteDeclaredEntities(tag.text());
            m_stack.pop_back();
            return true;
        }
        RefuseTooDeepNesting();
        RefuseDeclaredEntitiesOfTag();
        m_state = tag.closes() ? KxXML::stEmpty : KxXML::stOpen;
        return true;
    }
    // A tag that opens nothing is treated as an end tag. Its name is copied and its entry removed
    // first, because hits() compares with the top of the stack.
    const std::string name = tag.name();
    m_stack.pop_back();
    if (!hits(name))
        Fail(KxXMLError::kWrongEndTag, eName());
    m_state = KxXML::stClose;
    return true;
}

bool KxXMLReader::TakeEndTag(const std::string& token, std::optional<KxXMLError>& refused)
{
    // An end tag is only compared with the innermost open element: its name is cut from the token as KxXMLTag cuts
    // it (the first part of the inside, without its '/'), and no tag is built for it.
    if (token.back() != '>') {
        refused.emplace(Refusal(KxXMLError::kBadTag, eName()));
        return false;
    }
    // The inside without '<' and '>' goes to the splitter: for "</Point>" that is the six bytes
    // "/Point", and dropping the slash leaves "Point". A token that starts with "</" and ends in
    // '>' has at least three bytes, so the length is never below one.
    KxXMLTagSplitter splitter(token.data() + 1, token.size() - 2, m_quotes);
    std::string name;
    splitter.next(name);
    if (!name.empty())
        name.erase(0, 1);
    if (!hits(name)) {
        refused.emplace(Refusal(KxXMLError::kWrongEndTag, eName()));
        return false;
    }
    m_state = KxXML::stClose;
    return true;
}

void KxXMLReader::RefuseTooDeepNesting()
{
    // The new element is already on the stack, so a depth of exactly kXmlDepthLimit is still
    // accepted. The limit holds only after readAsXml().
    if (!m_asXml || m_stack.size() <= kXmlDepthLimit)
        return;
    m_stack.pop_back();
    Fail(KxXMLError::kNestedTooDeep, std::string());
}

void KxXMLReader::NoteDeclaredEntities(const std::string& declaration)
{
    if (declaration.compare(0, 5, "<!DOC") != 0)
        return;
    const std::string marker = kXmlReadEntityMarker;
    for (std::size_t at = declaration.find(marker); at != std::string::npos;
         at = declaration.find(marker, at + marker.size())) {
        const std::string name = XmlReadDeclaredName(declaration, at + marker.size());
        if (!name.empty() && !IsXmlReadPredefinedEntity(name))
            m_declaredEntities.insert(name);
    }
}

std::string KxXMLReader::DeclaredEntityIn(const std::string& token) const
{
    if (m_declaredEntities.empty())
        return std::string();
    // The search resumes right after the '&', not after the ';', so a stray '&' hides nothing: in
    // "a & b &co;" the first candidate is " b &co", which is not declared, and the second is "co".
    for (std::size_t amp = token.find('&'); amp != std::string::npos; amp = token.find('&', amp + 1)) {
        const std::size_t semicolon = token.find(';', amp + 1);
        if (semicolon == std::string::npos)
            break;
        std::string name = token.substr(amp + 1, semicolon - amp - 1);
        if (m_declaredEntities.count(name) != 0)
            return name;
    }
    return std::string();
}

void KxXMLReader::RefuseDeclaredEntitiesOfText(std::string& token)
{
    std::string name = DeclaredEntityIn(token);
    if (name.empty())
        return;
    // The raw text must not reach the caller along with the error. The name is converted only now,
    // since the set holds names as they stand in the document.
    token.clear();
    m_parser.convert(name);
    Fail(KxXMLError::kUnresolvedEntity, name);
}

void KxXMLReader::RefuseDeclaredEntitiesOfTag()
{
    std::string name = DeclaredEntityIn(m_stack.back().text());
    if (name.empty())
        return;
    m_stack.pop_back();
    m_parser.convert(name);
    Fail(KxXMLError::kUnresolvedEntity, name);
}

bool KxXMLReader::hits(const std::string& name) const
{
    return !m_stack.empty() && m_stack.back().name() == name;
}

KxXMLError KxXMLReader::Refusal(int code, const std::string& detail) const
{
    // The position is where the parser stands now, which for a refused tag is behind it, not at
    // its start.
    return KxXMLError(code, m_parser.pos(), detail);
}

void KxXMLReader::Fail(int code, const std::string& detail) const
{
    throw Refusal(code, detail);
}

void KxXMLReader::Warn(const KxXMLError& error) const
{
    if (m_pReports)
        KxXMLWarningLog::Write(m_pReports, error.Text());
}

KxXML::state KxXMLReader::eParse(std::string& text)
{
    return parse(text);
}

// ---- Elements ------------------------------------------------------------------------------------

void KxXMLReader::ParseForOpen()
{
    std::string text;
    try {
        parse(text);
    } catch (const KxXMLError& error) {
        // The full text goes to the report; the caller gets the error without its detail, which its message
        // still names.
        Warn(error);
        throw KxXMLError::WithoutArgument(error);
    }
}

void KxXMLReader::eOpen()
{
    ParseForOpen();
    if (m_state == KxXML::stOpen) {
        m_state = KxXML::stText;
        return;
    }
    // stEmpty is kept: eClose() then finds the element already finished and reads nothing. Until
    // that call another eOpen() would return this same element.
    if (m_state == KxXML::stEmpty)
        return;
    const KxXMLPos at = pos();
    kxw::Trace(QStringLiteral("XMLRead.eOpen: StarttagExpected at line=%d col=%d, State=%d"), at.GetLine(),
               at.GetColumn(), static_cast<int>(m_state));
    Fail(KxXMLError::kStartTagExpected, std::string());
}

void KxXMLReader::eOpen(const std::string& name)
{
    ParseForOpen();
    if (m_state != KxXML::stOpen && m_state != KxXML::stEmpty)
        Fail(KxXMLError::kStartTagExpected, name);
    // The element stays on the stack with its event pending, so a caller that catches this error
    // can try another name, which is compared without reading further.
    if (eName() != name)
        Fail(KxXMLError::kWrongStartTag, name);
    if (m_state == KxXML::stOpen)
        m_state = KxXML::stText;
}

// Drives a loop over the children of an element: each true needs its own eClose() before the next
// call, and false at the end tag leaves stClose for the eClose() of the parent.
bool KxXMLReader::eOpenToEnd()
{
    if (m_state == KxXML::stEmpty)
        return false;
    ParseForOpen();
    switch (m_state) {
    case KxXML::stOpen:
        m_state = KxXML::stText;
        return true;
    case KxXML::stEmpty:
        return true;
    case KxXML::stText:
        Fail(KxXMLError::kStartTagExpected, std::string());
    default:
        return false;
    }
}

void KxXMLReader::eClose()
{
    // eat() leaves the end of the innermost element pending. When it gave up on an error or met
    // the end of the input, neither state matches and the element stays on the stack.
    eat();
    if (m_state == KxXML::stEmpty || m_state == KxXML::stClose) {
        m_stack.pop_back();
        m_state = KxXML::stText;
    }
}

void KxXMLReader::eat()
{
    // Child elements are skipped whole as if each were opened and closed in turn (eOpen, eClose), with
    // a count of the children open instead of a call per level, so that no nesting depth can exhaust
    // the call stack. A parse error ends the skipping of the innermost child only, as such a nested
    // close would: it is reported and the child stays open. An end tag that closes no open element and the end of
    // the input inside an element, the faults a damaged document repeats, come back from ParseEvent unthrown.
    std::string text;
    // Inside an element a, the input "<b><c/></b></a>" counts b to 1 and c to 2, then drops c to 1
    // and b to 0 at its end tag; "</a>" meets a count of 0 and returns, with a left for eClose()
    // to pop.
    int children = 0;
    for (;;) {
        if (m_state == KxXML::stEnd)
            return;
        if (m_state == KxXML::stEmpty || m_state == KxXML::stClose) {
            if (children == 0)
                return;
            m_stack.pop_back();
            m_state = KxXML::stText;
            --children;
            continue;
        }
        ClaimStream();
        // Text before the next tag is passed over as bytes, so a lone quote in it cannot start a
        // string token that swallows the tags after it.
        m_parser.skipTo(text, m_parser.ctrl().open, false);
        std::optional<KxXMLError> refused;
        try {
            ParseEvent(text, refused);
        } catch (const KxXMLError& error) {
            refused.emplace(error);
        }
        if (refused) {
            Warn(*refused);
            if (children == 0)
                return;
            --children;
            continue;
        }
        // Text that follows a comment can still come back as stText; then neither branch applies
        // and the loop reads on.
        if (m_state == KxXML::stOpen) {
            m_state = KxXML::stText;
            ++children;
        } else if (m_state == KxXML::stEmpty) {
            ++children;
        }
    }
}

void KxXMLReader::eIgnore()
{
    eOpen();
    eClose();
}

std::string KxXMLReader::eName() const
{
    return m_stack.empty() ? std::string() : m_stack.back().name();
}

std::string KxXMLReader::eAttribute(const std::string& name) const
{
    return m_stack.empty() ? std::string() : m_stack.back().attribute(name);
}

bool KxXMLReader::eHasAttribute(const std::string& name) const
{
    return !m_stack.empty() && m_stack.back().hasAttribute(name);
}

// ---- Start of a document -------------------------------------------------------------------------

bool KxXMLReader::checkIntegrity(QString& message)
{
    try {
        eOpen();
        const KxXMLPos at = pos();
        kxw::Trace(QStringLiteral("XMLRead.checkIntegrity: line=%d col=%d"), at.GetLine(), at.GetColumn());
        if (eName() != "?xml") {
            message = kxw::LoadString(KxXMLError::kNoXmlVersion);
            return false;
        }
        eClose();
        return true;
    } catch (const KxXMLError& error) {
        message = kxw::Format(kxw::LoadString(KxXMLError::kNoXmlData),
                              kxw::LoadString(static_cast<unsigned>(error.GetMessage())));
        return false;
    }
}

bool KxXMLReader::findElement(const std::string& name, QString& message)
{
    try {
        eOpen();
        // eClose() skips a wrong element with its whole content, so only siblings at the present
        // level are compared, forward from here. The element found is left open.
        while (eName() != name) {
            eClose();
            eOpen();
        }
        return true;
    } catch (const KxXMLError& error) {
        // stClose means the enclosing element ended before the name turned up; other failures,
        // such as a damaged tag, give their own text.
        if (m_state == KxXML::stClose)
            message = kxw::Format(kxw::LoadString(KxXMLError::kElementNotFound), XmlReadAnsiText(name));
        else
            message = QString::fromUtf8(error.what());
        return false;
    }
}

void KxXMLReader::readAsXml()
{
    // Each tag gets m_quotes when it is built, so this affects tags read afterwards and not those
    // already on the stack.
    m_quotes = KxXMLTagSplitter::Quotes::Both;
    m_asXml = true;
}

void KxXMLReader::initEncoding()
{
    try {
        // The first element is read only to learn the encoding; the rewind below makes the next
        // read deliver it again, now under the declared encoding, which rewind() keeps.
        eOpen();
        // A declaration without an encoding declares none: the text stays UTF-8, as without a declaration.
        if (eName() == "?xml" && eHasAttribute("encoding"))
            m_parser.setEncoding(eAttribute("encoding"));
        eClose();
        // The two calls above read nothing when an empty element was already pending, so the claim
        // is made here; rewinding without it would move the stream under another reader.
        ClaimStream();
        m_parser.rewind();
        // A first element whose skipping failed stays on the stack; the reading starts afresh.
        m_stack.clear();
        m_state = KxXML::stText;
        m_declaredEntities.clear();
    } catch (const KxXMLError& error) {
        Warn(error);
    }
}

// ---- Values --------------------------------------------------------------------------------------

template <class Conversion> auto KxXMLReader::Converted(Conversion conversion) const
{
    // Conversions report a failure by throwing an int code; here it gains the position and becomes
    // a KxXMLError. Other exceptions pass through.
    try {
        return conversion();
    } catch (int code) {
        Fail(code, std::string());
    }
}

template <class Value, class Conversion> bool KxXMLReader::ReadValue(Value& value, Conversion conversion)
{
    std::string text;
    // An empty element, an end tag and an empty token give false with `value` untouched, so the
    // conversion gets at least one character. b(), i(), h() and f() turn that false into their own
    // error.
    if (!read(text) || text.empty())
        return false;
    value = Converted([&text, &conversion] { return conversion(text); });
    return true;
}

bool KxXMLReader::read(std::string& text)
{
    const KxXML::state event = parse(text);
    // At an empty element or an end tag the text is empty but the read succeeds, so an opened
    // "<a></a>" yields "". The event stays pending for eClose(). Only a start tag or the end of
    // the document gives false.
    return event == KxXML::stText || event == KxXML::stEmpty || event == KxXML::stClose;
}

bool KxXMLReader::read(bool& value)
{
    return ReadValue(value, [](const std::string& text) { return XmlToBool(text); });
}

bool KxXMLReader::read(int& value)
{
    return ReadValue(value, [](const std::string& text) { return XmlToInt(text); });
}

bool KxXMLReader::read(int& value, bool allowEmpty, int min, int max)
{
    return ReadValue(value, [allowEmpty, min, max](const std::string& text) {
        return XmlToIntInRange(text, allowEmpty, min, max);
    });
}

bool KxXMLReader::readhex(int& value)
{
    return ReadValue(value, [](const std::string& text) { return XmlHexToInt(text); });
}

bool KxXMLReader::read(double& value)
{
    return ReadValue(value, [](const std::string& text) { return XmlToDouble(text); });
}

bool KxXMLReader::read(double& value, bool allowEmpty, const double& min, const double& max)
{
    return ReadValue(value, [allowEmpty, &min, &max](const std::string& text) {
        return XmlToDoubleInRange(text, allowEmpty, min, max);
    });
}

bool KxXMLReader::read(std::string& text, const std::string& chars, int minLength, int maxLength, bool forbidden)
{
    std::string token;
    if (!read(token))
        return false;
    Converted([&] {
        XmlReadCheckedString(token, chars, minLength, maxLength, forbidden);
        return 0;
    });
    // Reached only when the check did not throw, so a refused token leaves the caller's `text` as
    // it was.
    text = std::move(token);
    return true;
}

bool KxXMLReader::read(std::string& text, const std::set<std::string>& list, bool forbidden)
{
    std::string token;
    if (!read(token))
        return false;
    Converted([&] {
        XmlCheckInList(token, list, forbidden);
        return 0;
    });
    text = std::move(token);
    return true;
}

bool KxXMLReader::b()
{
    bool value = false;
    if (!read(value))
        Fail(KxXMLError::kBoolExpected, std::string());
    return value;
}

int KxXMLReader::i()
{
    int value = 0;
    if (!read(value))
        Fail(KxXMLError::kIntExpected, std::string());
    return value;
}

int KxXMLReader::i(bool allowEmpty, int min, int max)
{
    int value = 0;
    if (!read(value, allowEmpty, min, max))
        Fail(KxXMLError::kIntExpected, std::string());
    return value;
}

int KxXMLReader::h()
{
    int value = 0;
    if (!readhex(value))
        Fail(KxXMLError::kIntExpected, std::string());
    return value;
}

double KxXMLReader::f()
{
    double value = 0.0;
    if (!read(value))
        Fail(KxXMLError::kDoubleExpected, std::string());
    return value;
}

double KxXMLReader::f(bool allowEmpty, const double& min, const double& max)
{
    double value = 0.0;
    if (!read(value, allowEmpty, min, max))
        Fail(KxXMLError::kDoubleExpected, std::string());
    return value;
}

std::string KxXMLReader::s()
{
    std::string value;
    // Unlike the number readers this accepts an empty element and returns an empty string.
    if (!read(value))
        Fail(KxXMLError::kTextExpected, std::string());
    return value;
}

std::string KxXMLReader::s(const std::string& chars, int minLength, int maxLength, bool forbidden)
{
    std::string value;
    if (!read(value, chars, minLength, maxLength, forbidden))
        Fail(KxXMLError::kTextExpected, std::string());
    return value;
}

std::string KxXMLReader::s(const std::set<std::string>& list, bool forbidden)
{
    std::string value;
    if (!read(value, list, forbidden))
        Fail(KxXMLError::kTextExpected, std::string());
    return value;
}

std::string KxXMLReader::text()
{
    std::string value;
    bool got = false;
    {
        // The destructor restores the space flag at the end of this block, also when read()
        // throws.
        const KxXmlReadSpacesKept spaces(m_parser.ctrl());
        got = read(value);
    }
    if (!got)
        Fail(KxXMLError::kTextExpected, std::string());
    return value;
}

std::string KxXMLReader::characterData()
{
    std::string value;
    if (m_state != KxXML::stText)
        return value;
    ClaimStream();
    // Takes quotes, blanks and line ends as they stand, up to the next open byte. A comment or
    // child element therefore ends the run.
    m_parser.skipTo(value, m_parser.ctrl().open, true);
    // XML hands every line end to the application as one line feed.
    std::size_t at = 0;
    // Runs before convert(), so only line ends present as bytes change, not characters that
    // decoding yields. In "a\r\r\nb" the first CR has no LF after it and becomes one, the second
    // is erased, giving "a\n\nb".
    while ((at = value.find('\r', at)) != std::string::npos) {
        if (at + 1 < value.size() && value[at + 1] == '\n')
            value.erase(at, 1);
        else
            value[at] = '\n';
    }
    RefuseDeclaredEntitiesOfText(value);
    m_parser.convert(value);
    return value;
}

unsigned char* KxXMLReader::bytes(unsigned char* data, int n)
{
    if (n <= 0)
        return data;
    // An empty or ended element has no digits to offer, and reading on would take them from beyond
    // it.
    if (m_state != KxXML::stText)
        Fail(KxXMLError::kTooFewHexDigits, std::string());
    ClaimStream();
    // `data` must have room for n bytes, or be null to skip them. With n = 2 the digits "0A ff"
    // fill 0x0A and 0xFF.
    m_parser.hexBytes(n, data);
    return data;
}

std::string KxXMLReader::bytes(int n)
{
    std::string data;
    if (n <= 0)
        return data;
    if (m_state != KxXML::stText)
        Fail(KxXMLError::kTooFewHexDigits, std::string());
    ClaimStream();
    m_parser.hexBytes(data, n, true);
    return data;
}

int KxXMLReader::htoi(const std::string& text) const
{
    return XmlHexToInt(text);
}

// ---- Position ------------------------------------------------------------------------------------

KxXMLPos KxXMLReader::pos() const
{
    return m_parser.pos();
}

void KxXMLReader::reset()
{
    m_stack.clear();
    // The claim comes before the rewind, which moves the shared stream. The declared encoding, the
    // quote setting and the depth limit survive a reset.
    ClaimStream();
    m_parser.rewind();
    m_state = KxXML::stText;
    m_declaredEntities.clear();
}

std::uint64_t KxXMLReader::size()
{
    std::int64_t& cached = m_parser.buffer().sizeCache();
    if (cached != -1)
        return static_cast<std::uint64_t>(cached);
    std::streambuf* buffer = m_parser.buffer().stream().rdbuf();
    // Measuring moves the shared stream to both ends and back to where it stood, so no claim is
    // needed, whichever reader owns it.
    const std::streamoff current = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streamoff start = buffer->pubseekoff(0, std::ios::beg, std::ios::in);
    const std::streamoff end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    buffer->pubseekpos(current, std::ios::in);
    // A stream that cannot seek reports both ends as -1, which gives 0 here; that result is cached
    // too.
    cached = end > start ? end - start : 0;
    return static_cast<std::uint64_t>(cached);
}
