#include "gps/KxGpsLandXmlReader.h"

#include "gps/KxGPSfile.h"

#include "api/KxDatum.h"
#include "platform/KxFormat.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace KxGpsLandXmlSteps
{
QString Attribute(const KxXMLReader& reader, const char* name)
{
    return GetGenericString(QByteArray::fromStdString(reader.eAttribute(name))).trimmed();
}

/// The attribute as a number; `otherwise` when absent or not a number.
double Number(const KxXMLReader& reader, const char* name, double otherwise)
{
    bool ok = false;
    const double value = Attribute(reader, name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : otherwise;
}

struct Setup
{
    QString name;
    double xyz[3] = {0, 0, 0};
    double height = KxGPSfile::kNotGiven;
};

struct Vector
{
    QString a, b;
    double d[3] = {0, 0, 0};
    double covariance[3] = {0, 0, 0};
    double ratio = KxGpsLandXmlReader::kDefaultRatio;
    double start = KxGPSfile::kNotGiven, end = KxGPSfile::kNotGiven;
};

Setup ReadSetup(KxXMLReader& reader)
{
    Setup s;
    s.name = Attribute(reader, "stationName").left(KxGPSfile::kNameWidth);
    s.height = Number(reader, "antennaHeight", KxGPSfile::kNotGiven);
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "GPSPosition") {
            double longitude = HexToDec(Number(reader, "wgsLongitude", 0.0), 2);
            double latitude = HexToDec(Number(reader, "wgsLatitude", 0.0), 2);
            double height = Number(reader, "wgsHeight", 0.0);
            if (!KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &longitude, &latitude, &height, &s.xyz[0],
                                         &s.xyz[1], &s.xyz[2], 1))
                std::fill(s.xyz, s.xyz + 3, 0.0);
        }
        reader.eClose();
    }
    return s;
}

Vector ReadVector(KxXMLReader& reader)
{
    Vector v;
    v.a = Attribute(reader, "setupID_A");
    v.b = Attribute(reader, "setupID_B");
    v.d[0] = Number(reader, "dX", 0.0);
    v.d[1] = Number(reader, "dY", 0.0);
    v.d[2] = Number(reader, "dZ", 0.0);
    v.start = KxGpsLandXmlReader::ParseTime(Attribute(reader, "startTime"));
    v.end = KxGpsLandXmlReader::ParseTime(Attribute(reader, "endTime"));
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "GPSQCInfoLevel2") {
            v.covariance[0] = Number(reader, "covarianceXX", 0.0);
            v.covariance[1] = Number(reader, "covarianceYY", 0.0);
            v.covariance[2] = Number(reader, "covarianceZZ", 0.0);
            v.ratio = Number(reader, "ratio", KxGpsLandXmlReader::kDefaultRatio);
        }
        reader.eClose();
    }
    return v;
}

void ReadSurvey(KxXMLReader& reader, QHash<QString, Setup>& setups, std::vector<Vector>& vectors)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "GPSSetup") {
            const QString id = Attribute(reader, "id");
            setups.insert(id, ReadSetup(reader));
        } else if (name == "GPSVector") {
            vectors.push_back(ReadVector(reader));
        }
        reader.eClose();
    }
}

KxGpsBaselineRow Row(const Setup& a, const Setup& b, const Vector& v)
{
    KxGpsBaselineRow row;
    row.refName = a.name;
    std::copy(a.xyz, a.xyz + 3, row.ref);
    row.heights[0] = a.height;
    row.roverName = b.name;
    row.heights[1] = b.height;
    for (int k = 0; k < 3; ++k) {
        row.d[k] = v.d[k];
        row.s[k] = v.covariance[k] > 0.0 ? std::sqrt(v.covariance[k]) : 0.0;
    }
    row.ratio = v.ratio;
    row.start = v.start;
    row.end = v.end;
    return row;
}
} // namespace KxGpsLandXmlSteps

double KxGpsLandXmlReader::ParseTime(const QString& text)
{
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    if (t < 0) return KxGPSfile::kNotGiven;
    const QStringList date = text.left(t).split(QLatin1Char('-'));
    QString clock = text.mid(t + 1);
    int offset = 0;
    const qsizetype sign = std::max(clock.indexOf(QLatin1Char('+')), clock.indexOf(QLatin1Char('-')));
    if (sign >= 0) {
        offset = clock.mid(sign + 1).section(QLatin1Char(':'), 0, 0).toInt();
        if (clock[sign] == QLatin1Char('-')) offset = -offset;
        clock.truncate(sign);
    }
    clock.remove(QLatin1Char('Z'));
    const QStringList hms = clock.split(QLatin1Char(':'));
    const auto part = [](const QStringList& parts, qsizetype i) {
        return i < parts.size() ? parts[i].section(QLatin1Char('.'), 0, 0).toInt() : 0;
    };
    KxTime time;
    time.SetTime(part(date, 0), part(date, 1), part(date, 2), part(hms, 0) + offset, part(hms, 1), part(hms, 2));
    return time.GetTime(0);
}

bool KxGpsLandXmlReader::Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    using namespace KxGpsLandXmlSteps;
    QHash<QString, Setup> setups;
    std::vector<Vector> vectors;
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message)) {
            table.ReportError(path, reader.pos().GetLine() + 1, message);
            return false;
        }
        if (!reader.findElement("LandXML", message)) {
            // An XML file of another kind holds no vector; one that breaks off stops the conversion.
            if (reader.state() != KxXML::stClose && reader.state() != KxXML::stEnd) {
                table.ReportError(path, reader.pos().GetLine() + 1, message);
                return false;
            }
            table.NoBaselines(path, KxGpsLandXmlReader::kNoBaselinesHelp);
            return true;
        }
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "Survey") ReadSurvey(reader, setups, vectors);
            reader.eClose();
        }
    } catch (const KxXMLError& error) {
        table.ReportError(path, error.GetPos().GetLine() + 1, QString::fromUtf8(error.what()));
        return false;
    } catch (int code) {
        table.ReportError(path, 0, kxw::Format(QStringLiteral("Fehler %d beim Lesen der Datei"), code));
        return false;
    }
    std::int64_t rows = 0;
    for (const Vector& v : vectors) {
        const auto a = setups.constFind(v.a), b = setups.constFind(v.b);
        if (a == setups.constEnd() || b == setups.constEnd()) continue;
        if (!table.AddBaseline(Row(*a, *b, v))) return false;
        ++rows;
    }
    if (rows == 0) table.NoBaselines(path, KxGpsLandXmlReader::kNoBaselinesHelp);
    return true;
}

void KxGpsLandXmlReader::Register()
{
    KxGPSfile::RegisterReader(kType, [](KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options) {
        return Read(table, path, options);
    });
}
