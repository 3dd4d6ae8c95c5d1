#include "stdfile/KxLandXMLFile.h"

#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"

namespace kxlandxmlfile
{
std::string Latin(const QString& text)
{
    return text.toLatin1().toStdString();
}
} // namespace kxlandxmlfile

void KxLandXMLFile::WriteXMLStart(KxXMLWriter& writer, const std::string& projectName, const QDateTime& stamp)
{
    using kxlandxmlfile::Latin;
    writer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
    writer.newline();
    writer.eTag("<LandXML>");
    writer.eAtt("xmlns", "http://www.landxml.org/schema/LandXML-1.2");
    writer.eAtt("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    writer.eAtt("xsi:schemaLocation",
                "http://www.landxml.org/schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd");
    writer.eAtt("date", Latin(stamp.toString(QStringLiteral("yyyy-MM-dd"))));
    writer.eAtt("time", Latin(stamp.toString(QStringLiteral("HH:mm:ss"))));
    writer.eAtt("version", "1.2");
    writer.eAtt("language", "English");
    writer.eAtt("readOnly", "false");
    writer.eOpen(true);
    writer.eOpen(KxXMLTag("<Units>"), true);
    writer.eOpen(KxXMLTag("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
                          "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\"/>"),
                 true);
    writer.eClose(true);
    writer.eTag("<Project>");
    writer.eAtt("name", projectName);
    writer.eOpen(true);
    writer.eClose(true);
    writer.eTag("<Application>");
    writer.eAtt("name", "ORTELA");
    writer.eAtt("manufacturer", "ORTELA");
    writer.eAtt("timeStamp", Latin(stamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))));
    writer.eOpen(true);
    writer.eClose(true);
}

void KxLandXMLFile::WriteXMLEnd(KxXMLWriter& writer)
{
    writer.eClose(true);
}
