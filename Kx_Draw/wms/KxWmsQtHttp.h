#pragma once
// KxWmsQtHttp: the map-service requests over Qt's network access with the system's proxy settings, a body limit
// and a time-out for a transfer that stalls. One manager serves the requests of one conversation.
//
// UI thread only (the requests wait in a local event loop).

#include "wms/KxWmsHttp.h"

#include <QNetworkAccessManager>

class KxWmsQtHttp : public KxWmsHttp
{
public:
    /// Capabilities documents are refused beyond 10 MB.
    static constexpr qint64 kMaxBody = 10000000;
    static constexpr int kTimeoutMs = 20000;

    /// `maxBody` limits capabilities documents; map answers have the drawing's limit (KxDrawBase::GetWMSMaxBody).
    explicit KxWmsQtHttp(int timeoutMs = kTimeoutMs, qint64 maxBody = kMaxBody);
    KxHttpFetch::Answer Get(const QUrl& url, const QString& user, const QString& password, Kind kind) override;

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs;
    qint64 m_maxBody;
};
