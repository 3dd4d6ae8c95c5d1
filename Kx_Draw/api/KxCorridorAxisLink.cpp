/*
 * Keeps one link pointer for the whole program and supplies plain-number station texts, which
 * FormatStation and ReadStation use unless an installed link overrides them.
 */
#include "api/KxCorridorAxisLink.h"

#include "platform/KxFormat.h"

namespace kxcorridoraxislink
{
KxCorridorAxisLink* installed = nullptr;
}

KxCorridorAxisLink* KxCorridorAxisLink::Get()
{
    return kxcorridoraxislink::installed;
}

KxCorridorAxisLink* KxCorridorAxisLink::Install(KxCorridorAxisLink* link)
{
    KxCorridorAxisLink* previous = kxcorridoraxislink::installed;
    kxcorridoraxislink::installed = link;
    return previous;
}

QString KxCorridorAxisLink::PlainStation(double station, int decimals)
{
    return kxw::Format(QStringLiteral("%.*f"), decimals, station);
}

double KxCorridorAxisLink::ReadPlainStation(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Station 0 also gives 0, so the result alone does not reveal unreadable text.
    return ok ? value : 0.0;
}

QString KxCorridorAxisLink::FormatStation(double station, int decimals)
{
    return PlainStation(station, decimals);
}

double KxCorridorAxisLink::ReadStation(const QString& text)
{
    return ReadPlainStation(text);
}
