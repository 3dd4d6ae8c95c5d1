// The LandXML raw conversion at 10^5 and 10^6 observations: one Survey of set-ups with 100 observations each
// (direction, zenith angle and slope distance, a target set-up and a TPS correction named by the observation's
// feature), converted through the reformat driver into a Z-file.
//
// The conversion is timed against a peer in the same run: a bare QXmlStreamReader pass over the same file that
// takes the same values of every observation (converted to gon, metres, millimetres) and hands them to the same
// KxRawFile::SaveValues of a Z-file writer. Before timing both write a small file of the same make-up and must
// write the same number of records. The program prints the conversion / peer ratio (goal: at most 2) and the
// growth per tenfold (goal: at most 12).

#include "KxBenchReporter.h"

#include "objects/KxObjectTypes.h"
#include "rawconv/KxRawLandXMLConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxRawFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace
{
constexpr std::int64_t kGeoLandXmlRawPerSetup = 100;

QTemporaryDir& GeoLandXmlRawFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// A survey of `observations` observations in set-ups of 100.
QString GeoLandXmlRawFile(std::int64_t observations)
{
    const QString path = GeoLandXmlRawFolder().filePath(QStringLiteral("survey-%1.xml").arg(observations));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    QByteArray block("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML version=\"1.2\" date=\"2019-03-21\" "
                     "time=\"14:05:33\">\n  <Units><Metric linearUnit=\"meter\" angularUnit=\"grads\"/></Units>\n"
                     "  <Project name=\"Bench\"/>\n  <Application name=\"Leica Captivate LandXML Export\"/>\n"
                     "  <Survey>\n    <Equipment><InstrumentDetails id=\"D1\"><Corrections><Feature code=\"TPSCorrection\">"
                     "<Property label=\"oID\" value=\"C1\"/><Property label=\"atmosphericPPM\" value=\"12.5\"/>"
                     "</Feature></Corrections></InstrumentDetails></Equipment>\n");
    for (std::int64_t n = 0; n < observations; ++n) {
        if (n % kGeoLandXmlRawPerSetup == 0) {
            if (n > 0)
                block += "    </InstrumentSetup>\n";
            block += "    <InstrumentSetup id=\"A" + QByteArray::number(n) + "\" stationName=\"S"
                     + QByteArray::number(n / kGeoLandXmlRawPerSetup) + "\" instrumentHeight=\"1.565\">\n"
                     + "      <TargetSetup id=\"T1\" targetHeight=\"1.6\" prismConstant=\"0.0175\"/>\n";
        }
        block += "      <RawObservation targetSetupID=\"T1\" horizAngle=\"" + QByteArray::number((n % 4000) * 0.1, 'f', 5)
                 + "\" zenithAngle=\"" + QByteArray::number(95.0 + (n % 100) * 0.1, 'f', 5) + "\" slopeDistance=\""
                 + QByteArray::number(10.0 + (n % 900) * 0.1, 'f', 4) + "\">\n        <TargetPoint name=\"P"
                 + QByteArray::number(n) + "\" pntRef=\"P" + QByteArray::number(n)
                 + "\"/>\n        <Feature code=\"observationInfo\"><Property label=\"TPSCorrectionRef\" "
                   "value=\"C1\"/></Feature>\n      </RawObservation>\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    block += "    </InstrumentSetup>\n  </Survey>\n</LandXML>\n";
    file.write(block);
    return path;
}

/// The records of a written Z-file: its lines that are no comment and not empty.
std::int64_t GeoLandXmlRawRecords(const QString& zFile)
{
    QFile written(zFile);
    if (!written.open(QIODevice::ReadOnly))
        return 0;
    std::int64_t records = 0;
    for (const QByteArray& line : written.readAll().split('\n'))
        records += line.trimmed().isEmpty() || line.startsWith('!') ? 0 : 1;
    return records;
}

/// The conversion through the driver; the records written.
std::int64_t GeoLandXmlRawConvert(const QString& path)
{
    QStringList files{path};
    KxRawReformatDriver driver(KxFeedback::Silent(), nullptr);
    const QString zFile = GeoLandXmlRawFolder().filePath(QStringLiteral("ours.z"));
    if (!driver.ReformatLandXML(files, KxRawLandXMLOptions(), {zFile, 4, 0, 0, true}))
        return 0;
    return GeoLandXmlRawRecords(zFile);
}

double GeoLandXmlRawNumber(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

/// The peer: Qt's reader over the same file, the same values into the same writer; the records written.
std::int64_t GeoLandXmlRawPeer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString zFile = GeoLandXmlRawFolder().filePath(QStringLiteral("peer.z"));
    KxRawFile writer(KxFeedback::Silent());
    if (!writer.Open(zFile, 4))
        return 0;
    writer.Reset();
    KxRawValues values;
    QString station(16, u'?'), target(16, u' ');
    tag_LINEINFO stationInfo, targetInfo;
    std::array<int64_t, 6> lines{};
    std::array<QString, 4> texts;
    texts[0] = QStringLiteral("Bench");
    texts[2] = QStringLiteral("210319");
    texts[3] = QStringLiteral("1405");
    for (int slot : {0, 2, 3})
        values.Set(slot, 0.0);
    double targetHeight = 0.0, prismConstant = 0.0, instrumentHeight = 0.0;
    bool first = false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("InstrumentSetup")) {
            station = attributes.value(QLatin1String("stationName")).toString().rightJustified(16, u' ');
            instrumentHeight = GeoLandXmlRawNumber(attributes, "instrumentHeight");
            first = true;
        } else if (name == QLatin1String("TargetSetup")) {
            targetHeight = GeoLandXmlRawNumber(attributes, "targetHeight");
            prismConstant = GeoLandXmlRawNumber(attributes, "prismConstant");
        } else if (name == QLatin1String("RawObservation")) {
            if (first) {
                values.Set(7, 0.0);
                values.Set(8, instrumentHeight * 1000.0);
                first = false;
            }
            values.Set(31, GeoLandXmlRawNumber(attributes, "horizAngle"));
            values.Set(32, GeoLandXmlRawNumber(attributes, "zenithAngle"));
            values.Set(12, targetHeight * 1000.0);
            values.Set(30, GeoLandXmlRawNumber(attributes, "slopeDistance"));
        } else if (name == QLatin1String("TargetPoint")) {
            target = attributes.value(QLatin1String("name")).toString().rightJustified(16, u' ');
            values.Set(11, 0.0);
            // The distance without the prism constant, corrected by the observation's 12.5 ppm, the constant added.
            values.value[30] = (1.0 + 12.5e-6) * (values.value[30] - prismConstant) + prismConstant;
            if (!writer.SaveValues(values, station, target, stationInfo, targetInfo, lines, texts, 0, 0, 1, nullptr))
                return 0;
        }
    }
    writer.Close(0);
    return GeoLandXmlRawRecords(zFile);
}

bool GeoLandXmlRawAgree()
{
    const QString path = GeoLandXmlRawFile(2000);
    const std::int64_t ours = GeoLandXmlRawConvert(path);
    const std::int64_t peer = GeoLandXmlRawPeer(path);
    if (ours != peer || ours < 2000) {
        std::fprintf(stderr, "records %lld / %lld\n", static_cast<long long>(ours), static_cast<long long>(peer));
        return false;
    }
    return true;
}

void BM_LandXmlRawConvert(benchmark::State& state)
{
    const QString path = GeoLandXmlRawFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GeoLandXmlRawConvert(path));
}
BENCHMARK(BM_LandXmlRawConvert)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LandXmlRawPeer(benchmark::State& state)
{
    const QString path = GeoLandXmlRawFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GeoLandXmlRawPeer(path));
}
BENCHMARK(BM_LandXmlRawPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class GeoLandXmlRawReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"})
            PrintRatio((std::string("conversion / peer at ") + size).c_str(),
                       std::string("BM_LandXmlRawConvert/") + size + "/iterations:1",
                       std::string("BM_LandXmlRawPeer/") + size + "/iterations:1");
        PrintRatio("conversion growth per tenfold", "BM_LandXmlRawConvert/1000000/iterations:1",
                   "BM_LandXmlRawConvert/100000/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    GeoLandXmlRawReporter reporter;
    return KxBenchMain(argc, argv, GeoLandXmlRawAgree, reporter);
}
