#pragma once
// KxHttpFetch: one HTTP GET over Qt's network access, blocking the calling thread in a local event loop until
// the answer is complete, longer than the limit, or the transfer stalls for longer than the time-out. The given
// credentials answer the server's first challenge only: a second challenge means they were refused, and the
// status 401 comes back to the caller. With credentials, redirects are followed only to the same origin and the
// credentials answer only a challenge of the server asked.
//
// Needs a running Qt application object (the event loop); the manager stays the caller's.

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QUrl;

class KxHttpFetch
{
public:
    /// The answer of one GET.
    struct Answer
    {
        int status = 0;        ///< the HTTP status; 0 when no answer came
        QString contentType;   ///< the Content-Type header as sent
        QByteArray body;       ///< the body, at most the limit
        bool tooLong = false;  ///< the body went past the limit (the transfer was abandoned)
        QString networkError;  ///< the transport's error text when no status came (at most 1024 characters)
    };

    /// Fetches the address; `maxBody` bytes at most, `timeoutMs` the longest time without any transfer.
    static Answer Get(QNetworkAccessManager& manager, const QUrl& url, const QString& user, const QString& password,
                      qint64 maxBody, int timeoutMs);
};
