#pragma once
// KxWmsCapabilities: the GetCapabilities conversation with a map service. The protocol versions 1.3.0, 1.1.1,
// 1.1.0 and 1.0.0 are asked in this order; the next version is tried only after a transport failure or an answer
// without the version's root element, never because of an HTTP status. A 401 asks for credentials and asks the
// same version again (over plain http only after the user agreed to send the password readable); any other status but 200 ends the conversation. The answer must be well-formed XML that
// begins with an XML declaration; it is converted from UTF-8 once, after it is complete, and an answer beyond the
// HTTP side's limit is refused with a message.
//
// Questions and messages go through the feedback (module "DrawEdit"); the credentials question through the
// caller's function (the authentication dialog). Passwords never reach a trace or a message. While tracing is on,
// every answer read is kept whole as "Capabilities.txt" in the current folder.

#include "wms/KxWmsLayerTree.h"

#include <QString>
#include <QStringList>
#include <functional>

class KxFeedback;
class KxWmsAddress;
class KxWmsHttp;

class KxWmsCapabilities
{
public:
    /// The credentials of the service and whether the user wants them kept.
    struct Credentials
    {
        QString user;
        QString password;
        int keep = 0;
    };
    /// Asks for new credentials into the argument; false when the user cancels.
    using AskCredentials = std::function<bool(Credentials&)>;

    static constexpr int kDefaultMaxSize = 4500;
    static constexpr int kHelpId = 12170;
    static constexpr int kAnswerHelpId = 11900;

    KxWmsCapabilities(KxWmsHttp& http, KxFeedback& feedback);

    /// Reads the capabilities of the service; 1 when they were read. Every failure has been told.
    int Connect(const KxWmsAddress& address, Credentials& credentials, const AskCredentials& ask);

    /// "VERSION=" and the version that succeeded.
    QString GetVersionParameter() const { return m_versionParameter; }
    /// "CRS" or "SRS", from the version that succeeded.
    QString GetCrsKey() const { return m_crsKey; }
    int GetMaxWidth() const { return m_maxWidth; }
    int GetMaxHeight() const { return m_maxHeight; }
    /// The names of the layers of the capabilities, in document order.
    const QStringList& GetLayerNames() const { return m_layerNames; }
    /// The layer records with their coordinate systems, for the layer list and the offered systems.
    const KxWmsLayerTree& GetLayerTree() const { return m_layerTree; }

private:
    /// Reads an answer with the root element; 1 read, 0 not well formed, -1 the root element is missing.
    int Read(const QByteArray& body, const QString& root);
    void ShowAnswer(const QString& text);
    void ShowStatus(int status);

    KxWmsHttp& m_http;
    KxFeedback& m_feedback;
    QString m_versionParameter;
    QString m_crsKey;
    int m_maxWidth = kDefaultMaxSize;
    int m_maxHeight = kDefaultMaxSize;
    QStringList m_layerNames;
    KxWmsLayerTree m_layerTree;
};
