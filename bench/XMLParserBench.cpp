// The XML tokenizer against QXmlStreamReader: both cut the same 20 MB point document (a LandXML-like
// list of points with attributes and coordinate texts) into tags, attributes and texts; the program
// prints the ratio of their times at the end.
//
// The tokenizer side builds a KxXMLTag (name and attributes) for every tag and converts every text
// token to ANSI, as the pull reader does; the Qt side asks every start element for its attributes and
// every text for its characters. BM_TagSplit times the split of one tag with three attributes alone.

#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLTag.h"

#include "KxBenchReporter.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{
const std::string& PointDocument()
{
    static const std::string document = [] {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n <CgPoints>\n";
        char line[256];
        for (int i = 0; text.size() < 20u * 1024 * 1024; ++i) {
            std::snprintf(line, sizeof line,
                          "  <CgPoint name=\"P%d\" code=\"Baum\" desc=\"Stra\xC3\x9F" "e &amp; Weg\">"
                          "%d.%03d %d.%03d %d.%03d</CgPoint>\n",
                          i, 4500000 + i % 9973, i % 1000, 5400000 + i % 7919, (i * 7) % 1000, 100 + i % 300,
                          (i * 3) % 1000);
            text += line;
        }
        text += " </CgPoints>\n</LandXML>\n";
        return text;
    }();
    return document;
}

std::size_t TokenizerBytes()
{
    std::istringstream in(PointDocument());
    KxXMLParser parser(in);
    std::string token;
    std::size_t bytes = 0;
    while (parser.next(token, true)) {
        if (!token.empty() && token.front() == '<') {
            const KxXMLTag tag(token, parser.encoding());
            bytes += tag.name().size();
            for (const KxXMLAttribute& attribute : tag.attributes())
                bytes += attribute.value().size();
        } else {
            parser.convert(token);
            bytes += token.size();
        }
    }
    return bytes;
}

std::size_t QtBytes(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    std::size_t bytes = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType type = xml.readNext();
        if (type == QXmlStreamReader::StartElement) {
            bytes += static_cast<std::size_t>(xml.name().size());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                bytes += static_cast<std::size_t>(attribute.value().size());
        } else if (type == QXmlStreamReader::Characters) {
            bytes += static_cast<std::size_t>(xml.text().size());
        }
    }
    return bytes;
}

bool BothReadEverything()
{
    const QByteArray data = QByteArray::fromStdString(PointDocument());
    QXmlStreamReader xml(data);
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "QXmlStreamReader: %s\n", qPrintable(xml.errorString()));
        return false;
    }
    return TokenizerBytes() > PointDocument().size() / 2;
}

void BM_Tokenizer(benchmark::State& state)
{
    PointDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(TokenizerBytes());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(PointDocument().size()));
}
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamReader(benchmark::State& state)
{
    const QByteArray data = QByteArray::fromStdString(PointDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(QtBytes(data));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_QXmlStreamReader)->Unit(benchmark::kMillisecond);

void BM_TagSplit(benchmark::State& state)
{
    const std::string text = "<CgPoint name=\"P4711\" code=\"Baum\" desc=\"Stra\xC3\x9F" "e &amp; Weg\">";
    for (auto _ : state) {
        const KxXMLTag tag(text, 1);
        benchmark::DoNotOptimize(tag.attributes().size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TagSplit);

class XmlRatioReporter : public KxBenchReporter
{
    void Summary() override { PrintRatio("Tokenizer / QXmlStreamReader time ratio for 20 MB", "BM_Tokenizer", "BM_QXmlStreamReader"); }
};
} // namespace

int main(int argc, char** argv)
{
    XmlRatioReporter reporter;
    return KxBenchMain(argc, argv, BothReadEverything, reporter);
}
