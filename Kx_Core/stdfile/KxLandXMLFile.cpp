/*
 * Writes the frame of a LandXML document and registers the messages for reading and writing such
 * files. Both WriteXMLStart overloads lead to WriteXMLHead, which writes units, project and
 * application and leaves the root element open. The caller then adds its own sections and finishes
 * with WriteXMLEnd, using the same writer throughout.
 */
#include "stdfile/KxLandXMLFile.h"

#include "platform/KxResourceRegistry.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace
{
void RegisterStringsLandXMLFile(kxw::ResourceRegistry& registry)
{
    // The placeholders form a contract with the callers: KxJobXMLFile::CheckJobFile also asks with
    // 7400 and passes path and reason in that order. The texts are UTF-8 in the source, hence
    // fromUtf8 for the umlauts.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {5628, "Beim Laden der Datei %s im Format '%s' wurden Formatfehler festgestellt, die im Stapelbetrieb nicht "
               "bereinigt werden können."},
        {7400, "XML-Fehler in Datei %s : %s."},
        {7401, "Die Datei %s entspricht nicht dem LandXML-Format."},
        {7402, "Fehler beim Lesen von Datei %s: %s"},
        {7403, "Während des Imports/Exports der LandXML-Daten wurden Warnungen aufgezeichnet."},
        {7404, "Durchsuche LandXML-Datei..."},
        {7405, "Lade LandXML-Datei..."},
        {7406, "Abschnitt %s ..."},
        {7407, "Dieser Geometrietyp wird nicht unterstützt."},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

std::string LandXmlFileAnsi(const QString& text)
{
    return GetAnsiString(text);
}

/// The release date in the user's standard date form.
QString LandXmlFileDateText(const QDate& date)
{
    KxTime time;
    time.SetDate(date.year(), date.month(), date.day());
    return time.FormatDate();
}

/// The day this source was built: the release date that a document names when the caller names none.
QDate LandXmlFileBuildDate()
{
    // The date macro has English month names and pads one-digit days with a blank, so it is
    // simplified and read in the C locale. A text that does not parse falls back to a fixed date,
    // which keeps the result valid.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate(2026, 1, 1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxLandXMLFile)
{
    RegisterStringsLandXMLFile(r);
}

KxLandXMLApplication KxLandXMLApplication::OfProcess()
{
    // Name and version are read at the time of the call, so the program must have set them before
    // a document is started.
    return KxLandXMLApplication{QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                LandXmlFileBuildDate()};
}

void KxLandXMLFile::WriteXMLStart(KxXMLWriter& writer, const QString& path, const KxLandXMLApplication& application,
                                  const QDateTime& stamp)
{
    // Directory and last suffix are dropped: "jobs/site.v2.xml" gives the project name "site.v2".
    WriteXMLHead(writer, QFileInfo(path).completeBaseName(), application, stamp);
}

void KxLandXMLFile::WriteXMLStart(KxXMLWriter& writer, const std::string& projectName, const QDateTime& stamp)
{
    WriteXMLHead(writer, GetGenericString(QByteArray::fromStdString(projectName)), KxLandXMLApplication::OfProcess(),
                 stamp);
}

void KxLandXMLFile::WriteXMLHead(KxXMLWriter& writer, const QString& projectName,
                                 const KxLandXMLApplication& application, const QDateTime& stamp)
{
    writer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
    writer.newline();
    writer.eTag("<LandXML>");
    writer.eAtt("xmlns", "http://www.landxml.org/schema/LandXML-1.2");
    writer.eAtt("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    writer.eAtt("xsi:schemaLocation",
                "http://www.landxml.org/schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd");
    // Date and time come from the one stamp handed in, so they cannot fall on different sides of
    // midnight.
    writer.eAtt("date", LandXmlFileAnsi(stamp.toString(QStringLiteral("yyyy-MM-dd"))));
    writer.eAtt("time", LandXmlFileAnsi(stamp.toString(QStringLiteral("HH:mm:ss"))));
    writer.eAtt("version", "1.2");
    writer.eAtt("language", "English");
    writer.eAtt("readOnly", "false");
    writer.eOpen(true);
    writer.eOpen(KxXMLTag("<Units>"), true);
    // This tag closes itself and takes no eClose of its own; the one below ends "Units". A further
    // close would end the root too early.
    writer.eOpen(KxXMLTag("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
                          "temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/>"),
                 true);
    writer.eClose(true);
    writer.eTag("<Project>");
    writer.eAtt("name", LandXmlFileAnsi(projectName));
    writer.eOpen(false);
    writer.eClose(true);
    // The release has no time of day, so midnight is used: 5 March 2026 becomes
    // 2026-03-05T00:00:00. The version text above the time stamp shows the same day in the user's
    // form.
    const QDateTime release(application.release, QTime(0, 0));
    writer.eTag("<Application>");
    writer.eAtt("name", LandXmlFileAnsi(application.name));
    writer.eAtt("version", LandXmlFileAnsi(application.version + QStringLiteral(" (")
                                           + LandXmlFileDateText(application.release) + QStringLiteral(")")));
    writer.eAtt("manufacturer", "Valmor Messtechnik GmbH");
    writer.eAtt("timeStamp", LandXmlFileAnsi(release.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))));
    writer.eOpen(false);
    writer.eClose(true);
}

void KxLandXMLFile::WriteXMLEnd(KxXMLWriter& writer)
{
    // Ends the root left open by WriteXMLHead with a single close, so the caller must have closed
    // all of its own sections before.
    writer.eClose(true);
}
