// KxHttpFetch: a blocking GET with a body limit, an inactivity time-out and one answer to the server's challenge.

#include "drawing/KxHttpFetch.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace
{
/// Appends what the reply holds now, up to one byte past the limit. QIODevice::read(n) sets n bytes aside before it
/// reads, and the limit is tens of megabytes: asking for the room left cost a buffer of that size at every read.
void HttpFetchTakeAvailable(QNetworkReply& reply, QByteArray& body, qint64 maxBody)
{
    const qint64 room = maxBody + 1 - body.size();
    const qint64 count = std::min(reply.bytesAvailable(), room);
    if (count > 0) body += reply.read(count);
}
} // namespace

KxHttpFetch::Answer KxHttpFetch::Get(QNetworkAccessManager& manager, const QUrl& url, const QString& user,
                                     const QString& password, qint64 maxBody, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Credentials never follow a redirect to another server.
    if (!user.isEmpty())
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    Answer answer;
    // The credentials answer the server's first challenge only: a second one means they were refused.
    bool offered = false;
    const QMetaObject::Connection challenge = QObject::connect(
        &manager, &QNetworkAccessManager::authenticationRequired, reply,
        [&](QNetworkReply* asking, QAuthenticator* authenticator) {
            if (asking != reply || offered || user.isEmpty() || asking->url().host() != url.host() ||
                asking->url().port() != url.port())
                return;
            offered = true;
            authenticator->setUser(user);
            authenticator->setPassword(password);
        });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        HttpFetchTakeAvailable(*reply, answer.body, maxBody);
        if (answer.body.size() > maxBody) {
            answer.tooLong = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    QObject::disconnect(challenge);
    if (!answer.tooLong && reply->isOpen()) HttpFetchTakeAvailable(*reply, answer.body, maxBody);
    answer.tooLong = answer.tooLong || answer.body.size() > maxBody;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    if (reply->error() != QNetworkReply::NoError && answer.status == 0)
        answer.networkError = reply->errorString().left(1024);
    delete reply;
    return answer;
}
