#include "gps/KxGpsJobXmlReader.h"

#include "gps/KxGPSfile.h"

#include "api/KxDatum.h"
#include "platform/KxFormat.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace KxGpsJobXmlSteps
{
/// The text of the reading error of a file.
const char* const kReadError = "Datei: %s\nBeim Lesen der Datei trat folgender Fehler auf: %s.";

QString Ansi(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// The text of the element just opened, with its spaces, trimmed.
QString Text(KxXMLReader& reader)
{
    return Ansi(reader.text()).trimmed();
}

double Number(KxXMLReader& reader, double otherwise)
{
    double value = otherwise;
    return reader.read(value) && std::isfinite(value) ? value : otherwise;
}

int Hex(KxXMLReader& reader)
{
    int value = 0;
    return reader.readhex(value) ? value : 0;
}

/// The KxTime day number of an element with GPSWeek and Seconds; not given without them.
double Time(KxXMLReader& reader)
{
    double week = KxGPSfile::kNotGiven, seconds = 0.0;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "GPSWeek")
            week = Number(reader, KxGPSfile::kNotGiven);
        else if (name == "Seconds")
            seconds = Number(reader, 0.0);
        reader.eClose();
    }
    if (!KxGPSfile::IsGiven(week)) return KxGPSfile::kNotGiven;
    KxTime time;
    time.SetGpsTime((week - 1.0) * 7.0 * 86400.0 + seconds, KxTime::GetZone());
    return time.GetTime(0);
}

/// Reads the children named in `names` into `values` (in that order).
template <std::size_t N> void Children(KxXMLReader& reader, const char* const (&names)[N], double (&values)[N])
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        for (std::size_t k = 0; k < N; ++k)
            if (name == names[k]) values[k] = Number(reader, values[k]);
        reader.eClose();
    }
}

struct BasePoint
{
    double xyz[3] = {0, 0, 0};
    QString info;
    int antenna = 0;
};

/// The point record as read.
struct Point
{
    QString name, info, base;
    int antenna = 0;
    bool deleted = false;
    double deltas[3] = {0, 0, 0};
    double precision[2] = {0, 0};
    double wgs[3] = {0, 0, 0}; ///< latitude, longitude (degrees), height (m)
    double start = KxGPSfile::kNotGiven, end = KxGPSfile::kNotGiven;
};

void Append(QString& info, const QString& value)
{
    info += QLatin1Char('|');
    info += value;
}

class FieldBook
{
public:
    FieldBook(KxGPSfile& table) : m_table(table) {}

    bool Read(KxXMLReader& reader)
    {
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            bool ok = true;
            if (name == "PointRecord")
                ok = ReadPoint(reader);
            else if (name == "AntennaRecord")
                ReadAntenna(reader);
            else if (name == "ReferenceRecord")
                ReadReference(reader);
            reader.eClose();
            if (!ok) return false;
        }
        return true;
    }

    std::int64_t Rows() const { return m_rows; }

private:
    void ReadAntenna(KxXMLReader& reader)
    {
        const int id = reader.htoi(reader.eAttribute("ID"));
        double& height = m_antennas[id];
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "ReducedHeight") height = Number(reader, height);
            reader.eClose();
        }
    }

    void ReadReference(KxXMLReader& reader)
    {
        QString name;
        int antenna = 0;
        while (reader.eOpenToEnd()) {
            const std::string child = reader.eName();
            if (child == "PointName")
                name = Text(reader);
            else if (child == "AntennaID")
                antenna = Hex(reader);
            reader.eClose();
        }
        m_bases[name].antenna = antenna;
    }

    void ReadChild(KxXMLReader& reader, const std::string& name, Point& p)
    {
        if (name == "Name") {
            p.name = Text(reader);
        } else if (name == "Code") {
            const QString code = Text(reader);
            if (!code.isEmpty()) p.info = code;
        } else if (name.rfind("Description", 0) == 0) {
            const QString description = Text(reader);
            if (!description.isEmpty()) Append(p.info, description);
        } else if (name == "RTK_Base") {
            p.base = Text(reader);
        } else if (name == "AntennaID") {
            p.antenna = Hex(reader);
        } else if (name == "Deleted") {
            bool deleted = false;
            p.deleted = reader.read(deleted) && deleted;
        } else if (name == "ECEFDeltas") {
            static const char* const names[] = {"DeltaX", "DeltaY", "DeltaZ"};
            Children(reader, names, p.deltas);
        } else if (name == "Precision") {
            static const char* const names[] = {"Horizontal", "Vertical"};
            Children(reader, names, p.precision);
        } else if (name == "WGS84") {
            static const char* const names[] = {"Latitude", "Longitude", "Height"};
            Children(reader, names, p.wgs);
        } else if (name == "QualityControl1") {
            ReadTimes(reader, p);
        } else if (name == "Features") {
            for (const QString& value : KxGpsJobXmlReader::ReadFeatures(reader))
                Append(p.info, value);
        }
    }

    void ReadTimes(KxXMLReader& reader, Point& p)
    {
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "StartTime")
                p.start = Time(reader);
            else if (name == "EndTime")
                p.end = Time(reader);
            reader.eClose();
        }
    }

    bool ReadPoint(KxXMLReader& reader)
    {
        Point p;
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            ReadChild(reader, name, p);
            reader.eClose();
        }
        if (p.deleted) return true;
        if (p.base.isEmpty()) {
            BasePoint& base = m_bases[p.name];
            base.info = p.info;
            double longitude = p.wgs[1], latitude = p.wgs[0], height = p.wgs[2];
            if (!KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &longitude, &latitude, &height, &base.xyz[0],
                                         &base.xyz[1], &base.xyz[2], 1))
                std::fill(base.xyz, base.xyz + 3, 0.0);
            return true;
        }
        const BasePoint& base = m_bases[p.base];
        KxGpsBaselineRow row;
        row.refName = p.base;
        row.refInfo = base.info;
        std::copy(base.xyz, base.xyz + 3, row.ref);
        row.heights[0] = m_antennas[base.antenna];
        row.roverName = p.name;
        row.roverInfo = p.info;
        std::copy(p.deltas, p.deltas + 3, row.d);
        row.heights[1] = m_antennas[p.antenna];
        row.start = p.start;
        row.end = p.end;
        KxGpsJobXmlReader::Sigmas(base.xyz, p.precision[0], p.precision[1], row.s);
        if (!m_table.AddBaseline(row)) return false;
        ++m_rows;
        return true;
    }

    KxGPSfile& m_table;
    QHash<int, double> m_antennas;
    QHash<QString, BasePoint> m_bases;
    std::int64_t m_rows = 0;
};

void ReportReadError(KxGPSfile& table, const QString& path, std::int64_t line, const QString& error)
{
    table.Feedback().Note(KxGPSfile::Module(), kxw::Format(QString::fromUtf8(kReadError), path, error));
    table.ReportError(path, line, error);
}
} // namespace KxGpsJobXmlSteps

QStringList KxGpsJobXmlReader::ReadFeatures(KxXMLReader& reader)
{
    QStringList values;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        std::string text;
        // A leaf gives its text; an element with children gives theirs.
        if (reader.read(text)) {
            // A text of several words comes word by word.
            for (std::string more; reader.state() == KxXML::stText && reader.read(more) && !more.empty();)
                text += ' ' + more;
            if (name != "Name" && !text.empty()) values.push_back(KxGpsJobXmlSteps::Ansi(text).trimmed());
        } else {
            values += ReadFeatures(reader);
        }
        reader.eClose();
    }
    return values;
}

void KxGpsJobXmlReader::Sigmas(const double position[3], double horizontal, double vertical, double sigmas[3])
{
    const double l = std::atan2(position[1], position[0]);
    const double b = std::asin(std::clamp(position[2] / kSphereRadius, -1.0, 1.0));
    const double h = horizontal, v = vertical;
    sigmas[0] = std::fabs((-std::sin(l) - std::sin(b) * std::cos(l)) * h + std::cos(b) * std::cos(l) * v);
    sigmas[1] = std::fabs((std::cos(l) - std::sin(b) * std::sin(l)) * h + std::cos(b) * std::sin(l) * v);
    sigmas[2] = std::fabs(std::cos(b) * h + std::sin(b) * v);
}

bool KxGpsJobXmlReader::Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    using namespace KxGpsJobXmlSteps;
    const std::int64_t first = table.GetCount();
    std::int64_t line = 0;
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message)) {
            ReportReadError(table, path, 1, message);
            return true;
        }
        for (const char* element : {"JOBFile", "FieldBook", "SurveyEventRecord"}) {
            if (reader.findElement(element, message)) continue;
            if (reader.state() == KxXML::stClose || reader.state() == KxXML::stEnd)
                table.NoBaselines(path, KxGpsJobXmlReader::kNoBaselinesHelp);
            else
                ReportReadError(table, path, reader.pos().GetLine() + 1, message);
            return true;
        }
        reader.eClose();
        FieldBook book(table);
        const bool ok = book.Read(reader);
        line = reader.pos().GetLine() + 1;
        if (!ok) return false;
        if (book.Rows() == 0) table.NoBaselines(path, KxGpsJobXmlReader::kNoBaselinesHelp);
        return true;
    } catch (const KxXMLError& error) {
        table.Truncate(first);
        ReportReadError(table, path, error.GetPos().GetLine() + 1, QString::fromUtf8(error.what()));
    } catch (int code) {
        table.Truncate(first);
        ReportReadError(table, path, line, kxw::Format(QStringLiteral("Fehler %d"), code));
    }
    return true;
}

void KxGpsJobXmlReader::Register()
{
    KxGPSfile::RegisterReader(kType, [](KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options) {
        return Read(table, path, options);
    });
}
