#pragma once
// Documents the NAS reader tests build in code because they are too large or too odd for a fixture file.

#include <QByteArray>

namespace kxtest
{
/// A stock extract whose one feature "deep" holds a name ("N") and a property nested `levels` elements deep.
inline QByteArray NASDeepDocument(int levels)
{
    QByteArray text = "<?xml version=\"1.0\"?><AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection>"
                      "<gml:featureMember><AX_Test gml:id=\"deep\"><name>N</name><tief>";
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    text += "</tief></AX_Test></gml:featureMember></wfs:FeatureCollection></enthaelt></AX_Bestandsdatenauszug>";
    return text;
}
} // namespace kxtest
