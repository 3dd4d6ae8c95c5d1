// The suite's XML pull reader against Qt's QXmlStreamReader over one LandXML-like file of about 100 MB:
// points with attributes and three coordinates, coordinate lists of ten points, notes of free text.
//
// Ours walks the file as a format reader does (checkIntegrity, eOpen, the children with eOpenToEnd, eName
// and eAttribute, every coordinate read as a number, the notes as texts, eClose). Qt's reader passes over
// the same file with readNext up to the end, taking the value of every attribute and every text. Before
// timing, both count the elements and the words of the texts of a small file of the same make-up, which must
// agree. The program prints MB/s of both and the ratio of their times.

#include "stdfile/KxXMLFileReader.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
constexpr std::int64_t kXmlBenchBytes = 100LL * 1000 * 1000;

/// What a pass found: elements, and texts or values taken.
struct XmlBenchCount
{
    std::int64_t elements = 0;
    std::int64_t words = 0;
    double sum = 0.0;
};

/// Writes points, coordinate lists and notes until the file holds at least `bytes` bytes.
void XmlBenchWrite(const QString& path, std::int64_t bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\" date=\"2024-05-02\">\n"
               "  <Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" angularUnit=\"grads\"/></Units>\n"
               "  <CgPoints name=\"Aufnahme\">\n");
    QByteArray block;
    std::int64_t written = file.pos();
    for (std::int64_t n = 1; written < bytes; ++n) {
        const double x = 3512000.0 + static_cast<double>(n % 100000) * 0.125;
        const double y = 5805000.0 + static_cast<double>(n % 77777) * 0.375;
        block += QByteArray("    <CgPoint name=\"P") + QByteArray::number(n) + "\" code=\"" + (n % 3 ? "GEB" : "MAU")
                 + "\" desc=\"Geb\xc3\xa4udeecke &amp; Mauer\" state=\"existing\">" + QByteArray::number(y, 'f', 3)
                 + ' ' + QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(45.0 + (n % 1000) * 0.001, 'f', 3)
                 + "</CgPoint>\n";
        if (n % 10 == 0) {
            block += "    <PntList3D>";
            for (int k = 0; k < 10; ++k)
                block += QByteArray::number(y + k, 'f', 3) + ' ' + QByteArray::number(x - k, 'f', 3) + ' '
                         + QByteArray::number(44.5 + k * 0.01, 'f', 3) + (k < 9 ? " " : "");
            block += "</PntList3D>\n";
        }
        if (n % 50 == 0)
            block += "    <Note author=\"Vermessung\">Messung mit Tachymeter bei Sonnenschein, Prisma 2 auf "
                     "Stab 1.800 m</Note>\n";
        if (block.size() > (1 << 20)) {
            written += file.write(block);
            block.clear();
        }
    }
    file.write(block);
    file.write("  </CgPoints>\n</LandXML>\n");
}

/// Takes the named attributes of the open element; counts those present.
std::int64_t XmlBenchAttributes(const KxXMLReader& reader, std::initializer_list<const char*> names)
{
    std::int64_t present = 0;
    for (const char* name : names)
        present += reader.eAttribute(name).empty() ? 0 : 1;
    return present;
}

/// The children of CgPoints as a format reader reads them.
void XmlBenchOursPoints(KxXMLReader& reader, XmlBenchCount& count)
{
    while (reader.eOpenToEnd()) {
        ++count.elements;
        const std::string name = reader.eName();
        if (name == "CgPoint") {
            count.words += XmlBenchAttributes(reader, {"name", "code", "desc", "state"});
            count.sum += reader.f() + reader.f() + reader.f();
            count.words += 3;
        } else if (name == "PntList3D") {
            double value = 0.0;
            while (reader.read(value)) {
                count.sum += value;
                ++count.words;
            }
        } else {
            count.words += XmlBenchAttributes(reader, {"author"});
            std::string text;
            while (reader.read(text) && reader.state() == KxXML::stText)
                ++count.words;
        }
        reader.eClose();
    }
}

XmlBenchCount XmlBenchOurs(const QString& path)
{
    XmlBenchCount count;
    KxXMLFileReader reader(path.toStdWString());
    QString message;
    if (!reader.checkIntegrity(message))
        return count;
    reader.eOpen("LandXML");
    ++count.elements;
    count.words += XmlBenchAttributes(reader, {"version", "date"});
    while (reader.eOpenToEnd()) {
        ++count.elements;
        if (reader.eName() == "CgPoints") {
            count.words += XmlBenchAttributes(reader, {"name"});
            XmlBenchOursPoints(reader, count);
        } else {
            while (reader.eOpenToEnd()) {
                ++count.elements;
                count.words += XmlBenchAttributes(reader, {"linearUnit", "areaUnit", "angularUnit"});
                reader.eClose();
            }
        }
        reader.eClose();
    }
    reader.eClose();
    return count;
}

XmlBenchCount XmlBenchQt(const QString& path)
{
    XmlBenchCount count;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return count;
    QXmlStreamReader xml(&file);
    std::int64_t characters = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++count.elements;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                characters += attribute.value().size();
                ++count.words;
            }
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace()) {
                const QStringView text = xml.text();
                characters += text.size();
                count.words += text.split(u' ', Qt::SkipEmptyParts).size();
            }
            break;
        default:
            break;
        }
    }
    count.sum = static_cast<double>(characters);
    return count;
}

QString XmlBenchFile(std::int64_t bytes)
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("landxml-%1.xml").arg(bytes));
    if (!QFile::exists(path))
        XmlBenchWrite(path, bytes);
    return path;
}

bool XmlBenchAgree()
{
    const QString path = XmlBenchFile(200000);
    const XmlBenchCount ours = XmlBenchOurs(path);
    const XmlBenchCount qt = XmlBenchQt(path);
    if (ours.elements != qt.elements || ours.words != qt.words || ours.elements < 1000) {
        std::fprintf(stderr, "elements %lld / %lld, words %lld / %lld\n", static_cast<long long>(ours.elements),
                     static_cast<long long>(qt.elements), static_cast<long long>(ours.words),
                     static_cast<long long>(qt.words));
        return false;
    }
    return true;
}

void BM_XmlReadOurs(benchmark::State& state)
{
    const QString path = XmlBenchFile(kXmlBenchBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlBenchOurs(path).sum);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_XmlReadOurs)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_XmlReadQt(benchmark::State& state)
{
    const QString path = XmlBenchFile(kXmlBenchBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlBenchQt(path).sum);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_XmlReadQt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

class XmlBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        const double megabytes = static_cast<double>(QFile(XmlBenchFile(kXmlBenchBytes)).size()) / 1e6;
        const auto ours = Time("BM_XmlReadOurs/iterations:1/repeats:3");
        const auto qt = Time("BM_XmlReadQt/iterations:1/repeats:3");
        if (ours && *ours > 0)
            std::printf("ours: %.1f MB/s\n", megabytes / (*ours / 1000.0));
        if (qt && *qt > 0)
            std::printf("QXmlStreamReader: %.1f MB/s\n", megabytes / (*qt / 1000.0));
        PrintRatio("ours / QXmlStreamReader time ratio", "BM_XmlReadOurs/iterations:1/repeats:3",
                   "BM_XmlReadQt/iterations:1/repeats:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    XmlBenchReporter reporter;
    return KxBenchMain(argc, argv, XmlBenchAgree, reporter);
}
