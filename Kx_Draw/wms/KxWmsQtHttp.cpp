// KxWmsQtHttp: the requests of a map-service conversation through one network manager.

#include "wms/KxWmsQtHttp.h"

#include "drawing/KxDrawBase.h"

#include <QNetworkProxyFactory>

KxWmsQtHttp::KxWmsQtHttp(int timeoutMs, qint64 maxBody) : m_timeoutMs(timeoutMs), m_maxBody(maxBody)
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

KxHttpFetch::Answer KxWmsQtHttp::Get(const QUrl& url, const QString& user, const QString& password, Kind kind)
{
    const qint64 limit = kind == Kind::Capabilities ? m_maxBody : KxDrawBase::GetWMSMaxBody();
    return KxHttpFetch::Get(m_manager, url, user, password, limit, m_timeoutMs);
}
