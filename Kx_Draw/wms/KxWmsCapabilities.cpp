// KxWmsCapabilities: the version loop of GetCapabilities and the reading of the capabilities document.

#include "wms/KxWmsCapabilities.h"

#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "wms/KxWmsAddress.h"
#include "wms/KxWmsHttp.h"
#include "wms/KxWmsTexts.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <array>

namespace
{
// One protocol version: the version to ask for, the root element its answer must have, and the
// name under which it gives coordinate systems.
struct WmsVersionRow
{
    const char* version;
    const char* root;
    const char* crsKey;
};

// The order is the order of asking. Connect takes the first version whose answer has the row's
// root element.
constexpr std::array<WmsVersionRow, 4> kWmsVersionRows{{{"1.3.0", "WMS_Capabilities", "CRS"},
                                                        {"1.1.1", "WMT_MS_Capabilities", "SRS"},
                                                        {"1.1.0", "WMS_Capabilities", "SRS"},
                                                        {"1.0.0", "WMS_Capabilities", "SRS"}}};
// In characters: the cut for a malformed answer, and the limit up to which an answer with the
// wrong root is shown as text.
constexpr int kWmsShownAnswer = 1000;

/// While tracing is on, the answer goes whole into "Capabilities.txt" of the current folder (replacing an older
/// one): the bytes as received, which are UTF-8.
void WmsTraceAnswer(const QByteArray& body)
{
    if (!kxw::IsTraceOn()) return;
    QFile file(QDir::current().filePath(QStringLiteral("Capabilities.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        kxw::Trace(QStringLiteral("KxEditWMSDialog.OnConnect(): %s not written"), file.fileName());
}
} // namespace

KxWmsCapabilities::KxWmsCapabilities(KxWmsHttp& http, KxFeedback& feedback) : m_http(http), m_feedback(feedback)
{
}

// The layer names and the tree are emptied first, so they stay empty after a failure. The version
// parameter, the key and the maximum sizes are replaced on success only and otherwise keep the
// values of an earlier call.
int KxWmsCapabilities::Connect(const KxWmsAddress& address, Credentials& credentials, const AskCredentials& ask)
{
    m_layerNames.clear();
    m_layerTree = KxWmsLayerTree();
    if (address.GetProtocol() == 0) {
        m_feedback.Ask(QStringLiteral("DrawEdit"), kHelpId, 1085, 0, kxwms::kUrlError);
        return 0;
    }
    for (std::size_t i = 0; i < kWmsVersionRows.size(); ++i) {
        const WmsVersionRow& row = kWmsVersionRows[i];
        const bool last = i + 1 == kWmsVersionRows.size();
        const QString version = QString::fromLatin1(row.version);
        kxw::Trace(QStringLiteral("KxEditWMSDialog.OnConnect(): Number of try (version): %s"), version);
        const KxHttpFetch::Answer answer =
            m_http.Get(address.Url(address.CapabilitiesObject(version)), credentials.user, credentials.password,
                       KxWmsHttp::Kind::Capabilities);
        // A transport failure is passed over silently while versions remain; the user sees the
        // error of the last one only.
        if (!answer.networkError.isEmpty()) {
            if (!last)
                continue;
            m_feedback.Ask(QStringLiteral("DrawEdit"), kAnswerHelpId, 1090, 0, answer.networkError);
            return 0;
        }
        kxw::Trace(QStringLiteral("KxEditWMSDialog.OnConnect(): Http file received. Status Code: %d"), answer.status);
        if (answer.tooLong) {
            m_feedback.Ask(QStringLiteral("DrawEdit"), kHelpId, 1085, 0, kxwms::kAnswerTooLong);
            return 0;
        }
        // The credentials are the caller's object, so what is entered here goes out with the
        // repeated request and with later versions, and the caller has it afterwards. Repeated 401
        // answers ask again until the user cancels.
        if (answer.status == 401) {
            if (!ask || !ask(credentials))
                return 0;
            // Over plain http the password would travel readable: only with the user's consent.
            if (address.GetProtocol() == 1 &&
                m_feedback.Ask(QStringLiteral("DrawEdit"), kHelpId, 1085, 0, kxwms::kPlainCredentials) != 1)
                return 0;
            // Cancels the loop's ++i, so the same version is asked again. At i = 0 the unsigned
            // value wraps to its maximum and ++i brings it back to 0.
            --i;
            continue;
        }
        // Written before the status is checked, so an error page is kept too. Answers that were
        // too long or had status 401 do not get this far.
        WmsTraceAnswer(answer.body);
        if (answer.status != 200 || answer.body.isEmpty()) {
            ShowStatus(answer.status);
            return 0;
        }
        const int read = Read(answer.body, QString::fromLatin1(row.root));
        // Malformed XML ends the conversation at once; only a well-formed answer with another root
        // leads to the next version. A service that answers the 1.3.0 request with
        // "WMT_MS_Capabilities" gives -1 here and is read in the 1.1.1 round.
        if (read == 0) {
            ShowAnswer(QString::fromUtf8(answer.body).left(kWmsShownAnswer));
            return 0;
        }
        if (read > 0) {
            m_versionParameter = QStringLiteral("VERSION=") + version;
            m_crsKey = QString::fromLatin1(row.crsKey);
            // The key must be set before this call, because the tree is read with the name this
            // version uses.
            m_layerTree.Read(answer.body, m_crsKey);
            return 1;
        }
        if (!last)
            continue;
        const QString text = QString::fromUtf8(answer.body);
        if (text.size() <= kWmsShownAnswer)
            ShowAnswer(text);
        else
            ShowStatus(answer.status);
        return 0;
    }
    return 0;
}

// Walks the document once, with path holding the names of the open elements and depth their
// number. Results are gathered in locals and stored at the end, so a failed read changes no
// member.
int KxWmsCapabilities::Read(const QByteArray& body, const QString& root)
{
    if (!body.trimmed().startsWith("<?xml"))
        return 0;
    QXmlStreamReader xml(body);
    // With a limit of 0, an entity declared in the document that expands to text makes the
    // document malformed, and the result is 0.
    xml.setEntityExpansionLimit(0);
    int depth = 0;
    bool rooted = false;
    int width = kDefaultMaxSize;
    int height = kDefaultMaxSize;
    QStringList layers;
    QString parent;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            path.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        // Taken before the element's own name is appended, so it names the enclosing element.
        parent = path.isEmpty() ? QString() : path.last();
        path.append(name);
        ++depth;
        if (depth == 1) {
            rooted = name == root;
            continue;
        }
        if (!rooted)
            continue;
        // Depth 3 means root, Service, then the size element; the same names deeper down are
        // ignored. Without these elements the size stays 4500.
        if (depth == 3 && parent == QLatin1String("Service") && (name == u"MaxWidth" || name == u"MaxHeight")) {
            (name == u"MaxWidth" ? width : height) = xml.readElementText().trimmed().toInt();
            // readElementText() also consumes the end tag, so the loop never sees it. Depth and
            // path are stepped back by hand, or the parents of all later elements would be wrong.
            --depth;
            // Layers nest, so the depth is left open. The name of a style inside a layer has the
            // style as its parent and is not taken.
            path.removeLast();
        } else if (name == u"Name" && parent == QLatin1String("Layer")) {
            layers.append(xml.readElementText().trimmed());
            --depth;
            path.removeLast();
        }
    }
    // Errors come before the root check: a document cut off in the middle gives 0 even if its root
    // was wrong, and no further version is tried.
    if (xml.hasError())
        return 0;
    if (!rooted)
        return -1;
    m_maxWidth = width;
    m_maxHeight = height;
    m_layerNames = layers;
    return 1;
}

void KxWmsCapabilities::ShowAnswer(const QString& text)
{
    m_feedback.Ask(QStringLiteral("DrawEdit"), kAnswerHelpId, 1090, 0, text);
}

void KxWmsCapabilities::ShowStatus(int status)
{
    m_feedback.Ask(QStringLiteral("DrawEdit"), kHelpId, 1085, 0, kxwms::kNoWmsServer, static_cast<std::int64_t>(status));
}
