#pragma once
// KxWmsHttp: the HTTP side of the map-service conversation, an interface so that the requests can be answered by
// a test double. KxWmsQtHttp is the real one.

#include "drawing/KxHttpFetch.h"

#include <QString>
#include <QUrl>

class KxWmsHttp
{
public:
    /// What a request asks for: capabilities documents are read whole into memory and have the smaller limit.
    enum class Kind
    {
        Capabilities,
        Map,
    };

    virtual ~KxWmsHttp() = default;
    /// One GET of the address with the credentials (empty user: none).
    virtual KxHttpFetch::Answer Get(const QUrl& url, const QString& user, const QString& password, Kind kind) = 0;
};
