// The JobXML document of the collected points: the root, one "Reductions" section and a "Point" per point with
// name, code, grid (constants subtracted) and its attributes as one feature of the code.

#include "stdfile/KxJobXMLFile.h"

#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileWriter.h"
#include "stdfile/KxXMLTag.h"
#include "utilities/KxCodePages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace
{
std::string JobXmlWriteAnsi(const QString& text)
{
    return GetAnsiString(text);
}

/// The day this source was built, the release date that the document's product version names.
QString JobXmlWriteReleaseDate()
{
    // The compiler pads a one-digit day with a second blank, as in "Jan  5 2026"; simplified()
    // reduces it to one so that the pattern fits. The C locale is needed because the month names
    // are English on every system.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return QLocale::system().toString(date.isValid() ? date : QDate(2026, 1, 1), QLocale::ShortFormat);
}
} // namespace

void KxJobXMLFile::WriteTextElement(KxXMLWriter& writer, const std::string& tag, const std::string& text)
{
    // The caller passes the tag with its angle brackets. Opening without a line break keeps the
    // line end out of the element's text.
    writer.eOpen(KxXMLTag(tag), false);
    writer.write(text, false);
    writer.eClose(true);
}

void KxJobXMLFile::WriteDocument(const QString& path)
{
    KxXMLFileWriter writer(path.toStdWString(), KxXMLFileWriter::Target::WhenComplete);
    // "utf-8": the registered name, which every XML reader takes.
    writer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
    writer.newline();
    // eTag begins a start tag, eAtt adds to it and eOpen completes it, so every attribute of the
    // root has to come before the eOpen below.
    writer.eTag("<JOBFile>");
    writer.eAtt("TimeStamp", JobXmlWriteAnsi(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))));
    writer.eAtt("jobName", "Projektname");
    writer.eAtt("product", JobXmlWriteAnsi(QCoreApplication::applicationName()));
    writer.eAtt("productVersion", JobXmlWriteAnsi(QCoreApplication::applicationVersion() + QStringLiteral(" (") +
                                                  JobXmlWriteReleaseDate() + QStringLiteral(")")));
    writer.eAtt("version", "5.3");
    writer.eAtt("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    writer.eAtt("xsi:schemaLocation", "http://www.trimble.com/schema/JobXML/5_3 "
                                      "http://www.trimble.com/schema/JobXML/5_3/JobXMLSchema-5.3.xsd");
    writer.eOpen(true);
    writer.eOpen(KxXMLTag("<Reductions>"), true);
    for (const JobXMLPoint& point : m_points)
        WritePoint(writer, point);
    // Closes "Reductions" and then the root. Both must be closed before Commit, which puts the
    // finished document in place.
    writer.eClose(true);
    writer.eClose(true);
    // Thrown as a plain int because Close catches that type and uses it as the number of the
    // message.
    if (!writer.Commit())
        throw static_cast<int>(KxXMLError::kCannotOpen);
}

void KxJobXMLFile::WritePoint(KxXMLWriter& writer, const JobXMLPoint& point) const
{
    writer.eOpen(KxXMLTag("<Point>"), true);
    WriteTextElement(writer, "<Name>", point.name);
    WriteTextElement(writer, "<Code>", point.code);
    WriteTextElement(writer, "<SurveyMethod>", "KeyedIn");
    writer.eOpen(KxXMLTag("<Grid>"), true);
    // Reverses ReadRecord: X belongs to east and Y to north. With a constant X of 1000, a file
    // value of 200 is read as 1200 and written as 200 again. North and east go together when
    // either position bit is set; a validity of 4 writes the elevation alone.
    const struct
    {
        const char* tag;
        double value;
        bool written;
    } grid[] = {
        {"<North>", point.north - GetConstantY(), (point.validity & 3u) != 0},
        {"<East>", point.east - GetConstantX(), (point.validity & 3u) != 0},
        {"<Elevation>", point.elevation - GetConstantZ(), (point.validity & 4u) != 0},
    };
    for (const auto& coordinate : grid) {
        if (!coordinate.written)
            continue;
        writer.eOpen(KxXMLTag(coordinate.tag), false);
        writer.write(coordinate.value, 0, 6);
        writer.eClose(true);
    }
    writer.eClose(true);
    // A point without attributes gets no "Features" element. Otherwise all its attributes go under
    // a single feature named after the code.
    if (!point.features.empty()) {
        writer.eOpen(KxXMLTag("<Features>"), true);
        writer.eTag("<Feature>");
        writer.eAtt("Name", point.code);
        writer.eOpen(true);
        for (const JobXMLPoint::Feature& feature : point.features) {
            writer.eOpen(KxXMLTag("<Attribute>"), true);
            WriteTextElement(writer, "<Name>", JobXmlWriteAnsi(feature.first));
            WriteTextElement(writer, "<Value>", JobXmlWriteAnsi(feature.second));
            WriteTextElement(writer, "<Type>", "Text");
            writer.eClose(true);
        }
        // Two closes, for "Feature" and then "Features"; the one after the block ends the point.
        // Each eOpen here needs its own eClose, or the following points would nest in this one.
        writer.eClose(true);
        writer.eClose(true);
    }
    writer.eClose(true);
}
