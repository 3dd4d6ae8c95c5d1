#include "stdfile/KxXMLReader.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxTrace.h"

#include <QByteArray>

namespace
{
constexpr std::int64_t kBlockSize = 16384;

std::unique_ptr<QXmlStreamReader> NewParser()
{
    auto parser = std::make_unique<QXmlStreamReader>();
    parser->setNamespaceProcessing(false);
    parser->setEntityExpansionLimit(0);
    return parser;
}
} // namespace

KxXMLReader::KxXMLReader(std::istream& in)
    : m_pIn(&in)
    , m_pXml(NewParser())
{
    m_pReports = KxCoreServices::Get().GetReports(1);
}

KxXMLReader::KxXMLReader(const KxXMLReader& other)
    : m_pIn(other.m_pIn)
    , m_pXml(NewParser())
    , m_size(other.m_size)
    , m_pReports(other.m_pReports)
{
    Replay(other.m_tokens);
    m_stack = other.m_stack;
    m_state = other.m_state;
}

KxXMLReader::~KxXMLReader() = default;

// ---- Input ---------------------------------------------------------------------------------------

bool KxXMLReader::FeedMore()
{
    // Seek first: a copy of this reader may have moved the shared stream.
    m_pIn->clear();
    m_pIn->seekg(m_fed);
    QByteArray block(kBlockSize, Qt::Uninitialized);
    m_pIn->read(block.data(), kBlockSize);
    const std::streamsize got = m_pIn->gcount();
    if (got <= 0)
        return false;
    block.truncate(static_cast<qsizetype>(got));
    m_pXml->addData(block);
    m_fed += got;
    return true;
}

QXmlStreamReader::TokenType KxXMLReader::NextToken()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_pXml->readNext();
        if (token == QXmlStreamReader::Invalid && m_pXml->error() == QXmlStreamReader::PrematureEndOfDocumentError
            && FeedMore())
            continue;
        ++m_tokens;
        return token;
    }
}

void KxXMLReader::Replay(std::int64_t tokens)
{
    while (m_tokens < tokens)
        NextToken();
}

KxXMLPos KxXMLReader::pos() const
{
    const std::int64_t line = m_pXml->lineNumber() > 0 ? m_pXml->lineNumber() - 1 : 0;
    return KxXMLPos(line, m_pXml->columnNumber(), m_pXml->characterOffset(), -1);
}

void KxXMLReader::reset()
{
    m_stack.clear();
    m_pXml = NewParser();
    m_fed = 0;
    m_tokens = 0;
    m_pIn->clear();
    m_pIn->seekg(0);
    m_state = KxXML::stText;
}

std::uint64_t KxXMLReader::size()
{
    if (m_size != -1)
        return static_cast<std::uint64_t>(m_size);
    m_pIn->clear();
    const std::streampos current = m_pIn->tellg();
    m_pIn->seekg(0, std::ios::beg);
    const std::streampos start = m_pIn->tellg();
    m_pIn->seekg(0, std::ios::end);
    const std::streampos end = m_pIn->tellg();
    m_pIn->seekg(current);
    m_size = static_cast<std::int64_t>(end - start);
    return static_cast<std::uint64_t>(m_size);
}

// ---- Events --------------------------------------------------------------------------------------

std::string KxXMLReader::Innermost() const
{
    return m_stack.empty() ? std::string() : m_stack.back();
}

void KxXMLReader::ThrowParseError()
{
    if (m_pXml->error() == QXmlStreamReader::PrematureEndOfDocumentError)
        throw KxXMLError(KxXMLError::kEndTagExpected, pos(), Innermost());
    throw KxXMLError(KxXMLError::kBadTag, pos(), Innermost());
}

KxXML::state KxXMLReader::parse(std::string& text)
{
    text.clear();
    if (m_state != KxXML::stText)
        return m_state;
    for (;;) {
        switch (NextToken()) {
        case QXmlStreamReader::StartElement:
            m_stack.push_back(m_pXml->name().toString().toStdString());
            m_state = KxXML::stOpen;
            return m_state;
        case QXmlStreamReader::EndElement:
            m_state = KxXML::stClose;
            return m_state;
        case QXmlStreamReader::Characters:
            if (m_pXml->isWhitespace())
                continue;
            text = m_pXml->text().trimmed().toString().toStdString();
            return m_state;
        case QXmlStreamReader::EntityReference:
            throw KxXMLError(KxXMLError::kInvalidCharacter, pos(), "&" + m_pXml->name().toString().toStdString() + ";");
        case QXmlStreamReader::EndDocument:
            m_state = KxXML::stEnd;
            return m_state;
        case QXmlStreamReader::Invalid:
            if (m_pXml->error() == QXmlStreamReader::PrematureEndOfDocumentError && m_stack.empty()) {
                m_state = KxXML::stEnd;
                return m_state;
            }
            ThrowParseError();
        default:
            continue; // declaration, document type, comments, processing instructions
        }
    }
}

void KxXMLReader::Warn(const KxXMLError& error) const
{
    if (m_pReports)
        m_pReports->WriteError(2, QStringLiteral("XMLRead"), QString::fromUtf8(error.what()));
}

void KxXMLReader::OpenFailed(const std::string& name)
{
    if (name.empty()) {
        const KxXMLPos at = pos();
        kxw::Trace(QStringLiteral("XMLRead.eOpen: StarttagExpected at line=%d col=%d, State=%d"), at.GetLine(),
                   at.GetColumn(), static_cast<int>(m_state));
    }
    throw KxXMLError(KxXMLError::kStartTagExpected, pos(), name);
}

void KxXMLReader::ParseForOpen()
{
    std::string text;
    try {
        parse(text);
    } catch (const KxXMLError& error) {
        // The full text goes to the report; the caller gets the error without its detail.
        Warn(error);
        throw KxXMLError(error.GetMessage(), error.GetPos(), std::string());
    }
}

void KxXMLReader::eOpen()
{
    ParseForOpen();
    if (m_state == KxXML::stOpen) {
        m_state = KxXML::stText;
        return;
    }
    if (m_state != KxXML::stEmpty)
        OpenFailed(std::string());
}

void KxXMLReader::eOpen(const std::string& name)
{
    ParseForOpen();
    if (m_state != KxXML::stOpen && m_state != KxXML::stEmpty)
        OpenFailed(name);
    if (Innermost() != name)
        throw KxXMLError(KxXMLError::kWrongStartTag, pos(), name);
    if (m_state == KxXML::stOpen)
        m_state = KxXML::stText;
}

void KxXMLReader::eClose()
{
    std::string text;
    int depth = 0;
    while (m_state != KxXML::stClose || depth > 0) {
        if (m_state == KxXML::stClose) {
            m_stack.pop_back();
            --depth;
            m_state = KxXML::stText;
        }
        const KxXML::state event = parse(text);
        if (event == KxXML::stOpen) {
            ++depth;
            m_state = KxXML::stText;
        } else if (event == KxXML::stEnd) {
            throw KxXMLError(KxXMLError::kEndTagExpected, pos(), Innermost());
        }
    }
    m_stack.pop_back();
    m_state = KxXML::stText;
}

std::string KxXMLReader::eName() const
{
    return Innermost();
}

bool KxXMLReader::read(std::string& text)
{
    const KxXML::state event = parse(text);
    return event == KxXML::stText || event == KxXML::stEmpty || event == KxXML::stClose;
}

void KxXMLReader::initEncoding()
{
    // Qt's parser takes the encoding from the declaration itself; only its faults are reported here.
    const bool faulty = NextToken() == QXmlStreamReader::Invalid
                        && m_pXml->error() != QXmlStreamReader::PrematureEndOfDocumentError;
    if (faulty)
        Warn(KxXMLError(KxXMLError::kBadTag, pos(), "?xml"));
    reset();
}
