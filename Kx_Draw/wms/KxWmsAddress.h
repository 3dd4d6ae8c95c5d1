#pragma once
// KxWmsAddress: the server address of a map service as the user typed it, split into protocol, host, port, path
// and the address's own query parameters, and the GetCapabilities request built from it.
//
// The protocol prefix is compared without regard to case; the host keeps its case. A port written after the host
// ("name:8080", "[::1]:8080") is honoured; without one the port is 443 for https and 80 for http. Of the query,
// the parameters that name the service or the GetCapabilities request are dropped (the request writes its own);
// the others stay as given, in their order.

#include <QString>
#include <QUrl>

class KxWmsAddress
{
public:
    /// Splits the (trimmed) text.
    static KxWmsAddress Parse(const QString& text);

    int GetProtocol() const { return m_protocol; } ///< 0 none, 1 http, 2 https
    QString GetHost() const { return m_host; }     ///< the host name without a port
    int GetPort() const { return m_port; }         ///< -1 when the host part's port is not a number
    QString GetServer() const { return m_server; } ///< the host part as typed, with its port
    QString GetPath() const { return m_path; }     ///< from the first "/" up to the "?"
    QString GetExtra() const { return m_extra; }   ///< the remaining query parameters joined with "&"

    /// The object (path and query) of the GetCapabilities request of the version; the "&" before the extra
    /// parameters is written also when there are none.
    QString CapabilitiesObject(const QString& version) const;
    /// The full address of an object of this server.
    QUrl Url(const QString& object) const;

private:
    void SplitPort(const QString& hostPart);

    int m_protocol = 0;
    QString m_host;
    QString m_server;
    int m_port = 80;
    QString m_path;
    QString m_extra;
};
