// KxWmsAddress: splitting a map-service address and the GetCapabilities object.

#include "wms/KxWmsAddress.h"

#include <QStringList>

KxWmsAddress KxWmsAddress::Parse(const QString& text)
{
    KxWmsAddress address;
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        address.m_protocol = 1;
        rest = rest.mid(7);
    } else if (rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        address.m_protocol = 2;
        rest = rest.mid(8);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // The protocol must be known by now, since SplitPort takes the default port from it.
    address.SplitPort(slash < 0 ? rest : rest.left(slash));
    QString path = slash <= 0 ? QString() : rest.mid(slash);
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        QStringList kept;
        for (const QString& part : path.mid(question + 1).split(QLatin1Char('&')))
            if (!part.contains(QLatin1String("SERVICE=WMS"), Qt::CaseInsensitive) &&
                !part.contains(QLatin1String("REQUEST=GetCapabilities"), Qt::CaseInsensitive))
                kept.append(part);
        address.m_extra = kept.join(QLatin1Char('&'));
        path.truncate(question);
    }
    address.m_path = path;
    return address;
}

void KxWmsAddress::SplitPort(const QString& hostPart)
{
    m_port = m_protocol == 2 ? 443 : 80;
    m_server = hostPart;
    m_host = hostPart;
    qsizetype colon = hostPart.lastIndexOf(QLatin1Char(':'));
    // The colons inside the brackets belong to the address, so only one right after "]" starts a
    // port. For "[::1]:8080", close is 4, the host is "::1" and colon is 5; for "[::1]" colon
    // becomes -1 and the default port stays.
    if (hostPart.startsWith(QLatin1Char('['))) {
        const qsizetype close = hostPart.indexOf(QLatin1Char(']'));
        m_host = close < 0 ? hostPart : hostPart.mid(1, close - 1);
        colon = close >= 0 && hostPart.mid(close + 1).startsWith(QLatin1Char(':')) ? close + 1 : -1;
    }
    if (colon < 0)
        return;
    // A bracketed host was already set without its brackets; cutting at the colon would bring them
    // back.
    if (!hostPart.startsWith(QLatin1Char('[')))
        m_host = hostPart.left(colon);
    bool ok = false;
    const int port = hostPart.mid(colon + 1).toInt(&ok);
    // A port of 0, 65536 or "abc", or nothing after the colon, gives -1 and not the default.
    m_port = ok && port > 0 && port < 65536 ? port : -1;
}

QString KxWmsAddress::CapabilitiesObject(const QString& version) const
{
    return m_path + QStringLiteral("?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=") + version + QLatin1Char('&') +
           m_extra;
}

QUrl KxWmsAddress::Url(const QString& object) const
{
    // The object counts as already encoded, so a "%20" in it is not encoded a second time.
    QUrl url = QUrl::fromEncoded(object.toUtf8(), QUrl::TolerantMode);
    url.setScheme(m_protocol == 2 ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_host);
    url.setPort(m_port);
    return url;
}
