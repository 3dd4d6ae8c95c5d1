// The LandXML alignment reader on any bytes: a refused document names its reason and gives nothing; a document it
// reads gives named alignments with horizontal elements of finite values, each gradient entry reads into an
// alignment of its own, and what was read is written and read again to no more alignments.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisLandXmlDecision.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "axis/formats/KxAxisLandXmlWriter.h"
#include "utilities/KxFeedback.h"

#include <QDateTime>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    KxFeedback& silent = KxFeedback::Silent();
    KxAxisLandXmlScan scan;
    QString reason;
    if (!KxAxisLandXmlReader::PreScanText(text, scan, reason)) {
        kxfuzz::Require(!reason.isEmpty() && scan.axes.isEmpty(), "a refused document names its reason");
        host.ForgetReports();
        return 0;
    }
    KxAxisLandXmlReader reader;
    std::vector<std::unique_ptr<KxAxis>> axes;
    const QStringList entries = KxAxisLandXmlReader::Entries(scan);
    reader.LoadLandXMLAxesText(text, KxAxisLandXmlDecision::FirstPerAxis(entries), silent, axes);
    std::vector<const KxAxis*> written;
    for (const auto& axis : axes) {
        kxfuzz::Require(axis->GetHzElementCount() > 0, "an alignment with horizontal elements");
        for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
            const KxHzElement& element = *axis->GetHzElement(i);
            KxPoint end;
            element.GetEnd(&end);
            kxfuzz::Require(std::isfinite(element.GetStartStation()) && std::isfinite(element.GetEndStation()) &&
                                std::isfinite(end.x) && std::isfinite(end.y),
                            "elements of finite values");
        }
        written.push_back(axis.get());
    }
    for (const QString& entry : entries) {
        KxAxis gradient(KxAxisLandXmlDecision::AxisOf(entry));
        reader.LoadLandXMLVtText(text, entry, gradient, silent);
    }
    KxAxisLandXmlWriter writer;
    const std::string again = writer.Document(written, QStringLiteral("fuzz"), QDateTime(), silent);
    KxAxisLandXmlScan rescan;
    kxfuzz::Require(KxAxisLandXmlReader::PreScanText(again, rescan, reason), "the written document is read");
    std::vector<std::unique_ptr<KxAxis>> back;
    reader.LoadLandXMLAxesText(again, KxAxisLandXmlDecision::FirstPerAxis(KxAxisLandXmlReader::Entries(rescan)), silent,
                               back);
    kxfuzz::Require(back.size() <= axes.size(), "the written document holds no more alignments");
    host.ForgetReports();
    return 0;
}
