// KxDrawBase: fetching web-map pictures (CreateWMSImage) over Qt's network access, blocking the calling
// thread in a local event loop until the answer is complete or the transfer times out.

#include "drawing/KxDrawBase.h"

#include "drawing/KxHttpFetch.h"

#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <memory>
#include <string>

namespace
{
/// The answer body is kept up to this many bytes; a longer answer fails (it would be a cut picture).
constexpr qint64 kWMSMaxBody = 50000000;
/// Milliseconds without any transfer after which the request is abandoned.
constexpr int kWMSTransferTimeout = 20000;

void WMSTrace(const QString& step)
{
    kxw::Trace(QStringLiteral("KxDrawBase::CreateWMSImage(): %s"), step);
}

/// The request address split as the map servers expect it: scheme (http when none is written), server
/// (with a port when one is written), object path and query; the "?" is always written.
struct WMSAddress
{
    bool secure = false;
    QString server;
    QString object;

    QUrl Url() const { return QUrl((secure ? QStringLiteral("https://") : QStringLiteral("http://")) + server + object); }
};

WMSAddress WMSSplitAddress(const QString& address)
{
    WMSAddress split;
    QString rest = address;
    if (rest.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        split.secure = true;
        rest = rest.mid(8);
    } else if (rest.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        rest = rest.mid(7);
    }
    const qsizetype question = rest.indexOf(u'?');
    const QString path = question < 0 ? rest : rest.left(question);
    const QString query = question < 0 ? QString() : rest.mid(question + 1);
    const qsizetype slash = path.indexOf(u'/');
    split.server = slash < 0 ? path : path.left(slash);
    split.object = (slash < 0 ? QStringLiteral("/") : path.mid(slash)) + u'?' + query;
    return split;
}

/// Code and text of the last "ServiceException" of a service exception report, or of nothing when the
/// bytes are well-formed XML without one; false when the bytes are not well-formed XML. External entities
/// are never resolved and declared entities not expanded.
bool WMSReadExceptionReport(const QByteArray& body, bool& found, QString& code, QString& text)
{
    QXmlStreamReader xml(body);
    xml.setEntityExpansionLimit(0);
    int reportDepth = -1;
    int depth = 0;
    found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (--depth == reportDepth) reportDepth = -1;
            continue;
        }
        if (!xml.isStartElement()) continue;
        if (reportDepth < 0 && xml.name() == u"ServiceExceptionReport") {
            reportDepth = depth++;
            continue;
        }
        if (reportDepth >= 0 && depth == reportDepth + 1 && xml.name() == u"ServiceException") {
            found = true;
            code = xml.attributes().value(QLatin1String("code")).toString();
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            continue; // readElementText consumed the end tag
        }
        ++depth;
    }
    return !xml.hasError();
}

/// The error text of a failed answer from its bytes (see CreateWMSImage).
void WMSErrorFromBody(const QByteArray& body, QString& error)
{
    bool found = false;
    QString code, text;
    if (WMSReadExceptionReport(body, found, code, text)) {
        if (!found) return;
        if (!code.isEmpty()) error = code + QStringLiteral(" - ");
        error += text;
        return;
    }
    if (body.isEmpty()) return;
    std::u16string decoded(static_cast<std::size_t>(body.size()), u'\0');
    if (CodePage2Unicode(body.constData(), decoded.data(), kAnsiCodePage, static_cast<int>(body.size())) == 0)
        error += QString::fromStdU16String(decoded);
}

bool WMSWriteFile(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        WMSTrace(QStringLiteral("Opening image file %1 failed!").arg(path));
        return false;
    }
    if (file.write(body) != body.size() || !file.flush()) {
        WMSTrace(QStringLiteral("Writing image file %1 failed!").arg(path));
        file.close();
        file.remove();
        return false;
    }
    return true;
}

} // namespace

QString KxDrawBase::WMSHostOf(const QString& address)
{
    return WMSSplitAddress(address).server.toLower();
}

int KxDrawBase::CreateWMSImage(const QString& request, const QString* requiredType, QNetworkAccessManager* manager,
                               const QString* user, const QString* password, QString* errorText)
{
    kxw::Trace(QStringLiteral("KxDrawBase::CreateWMSImage()"));
    const QStringList parts = request.split(u'|');
    const QString file = parts.value(0);
    const QString address = parts.value(1);
    if (file.isEmpty() || address.isEmpty() || !QCoreApplication::instance()) return 0;
    const WMSAddress split = WMSSplitAddress(address);
    WMSTrace(QStringLiteral("Server=%1 Object=%2").arg(split.server, split.object));
    QString useUser, usePassword;
    if (user && password) {
        useUser = *user;
        usePassword = *password;
    } else if (!parts.value(2).isEmpty() && !parts.value(3).isEmpty()) {
        useUser = parts.value(2);
        usePassword = parts.mid(3).join(u'|');
    }
    std::unique_ptr<QNetworkAccessManager> own;
    if (manager) {
        WMSTrace(QStringLiteral("Session already exists"));
    } else {
        own = std::make_unique<QNetworkAccessManager>();
        manager = own.get();
    }
    const KxHttpFetch::Answer answer =
        KxHttpFetch::Get(*manager, split.Url(), useUser, usePassword, kWMSMaxBody, kWMSTransferTimeout);
    WMSTrace(QStringLiteral("Status=%1 ContentType=%2 Length=%3")
                 .arg(answer.status)
                 .arg(answer.contentType)
                 .arg(answer.body.size()));
    return StoreWMSAnswer(answer, file, requiredType, errorText);
}

int KxDrawBase::StoreWMSAnswer(const KxHttpFetch::Answer& answer, const QString& file, const QString* requiredType,
                               QString* errorText)
{
    if (!answer.networkError.isEmpty()) {
        if (errorText) *errorText = answer.networkError;
        return 0;
    }
    if (answer.tooLong) {
        if (errorText) *errorText = QStringLiteral("Die Antwort des Servers ist länger als %1 Bytes.").arg(kWMSMaxBody);
        return 0;
    }
    bool ok = answer.status == 200;
    if (ok && requiredType) ok = answer.contentType == *requiredType;
    // Only pictures are written: the drawing file names the target, so nothing else may land there.
    if (ok) ok = answer.contentType.startsWith(QStringLiteral("image/"), Qt::CaseInsensitive);
    if (ok) return WMSWriteFile(file, answer.body) ? 1 : 0;
    if (errorText) WMSErrorFromBody(answer.body, *errorText);
    return 0;
}

qint64 KxDrawBase::GetWMSMaxBody()
{
    return kWMSMaxBody;
}
