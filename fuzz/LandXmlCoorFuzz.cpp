// The LandXML coordinate document on any bytes: the integrity check, the pre-scan and the reading of the points
// and lines never crash; a document that the check refuses is refused with one reason, a scan that fails names its
// reason in the error file, a scan that goes through counts no more points, plan features and parcels than the
// input has bytes, every point read has finite coordinates and every line's vertices are points or arc markers.
#include "KxFuzzHost.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLImport.h"
#include "stdfile/KxLandXMLLine.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
/// Counts what a computation says; never stops, every question closed.
class LandXmlCoorFuzzFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override
    {
        ++questions;
        return 2;
    }
    void Note(const QString&, const QString&) override { ++notes; }
    using KxFeedback::Ask;

    int questions = 0;
    int notes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xml"));
    LandXmlCoorFuzzFeedback check;
    if (!KxLandXMLFile::CheckIntegrity(path, 0, QStringLiteral("LandXML"), check)) {
        kxfuzz::Require(check.notes == 1 && check.questions == 0, "a refusal gives one note");
        host.ForgetReports();
        return 0;
    }
    LandXmlCoorFuzzFeedback feedback;
    KxLandXMLScan scan;
    QString error;
    const int scanned = KxLandXMLFile::PreScan(path, 7, scan, &error, feedback);
    kxfuzz::Require(scanned == 1 || scanned == 0, "the pre-scan answers 1 or 0");
    if (!scanned)
        kxfuzz::Require(!error.isEmpty() && feedback.notes == 1, "a failed scan names its reason");
    const std::int64_t elements = scan.points + scan.planFeatures + scan.parcels;
    kxfuzz::Require(elements >= 0 && elements <= static_cast<std::int64_t>(size), "counts within the input");
    kxfuzz::Require(scan.headerNames.size() == scan.headerValues.size(), "a value per header entry");
    KxPointArray points(1000, 0);
    points.SetFeedback(&feedback);
    std::vector<KxLandXMLLine> lines;
    KxLandXMLImportOptions options;
    options.lines = options.areas = true;
    KxLandXMLImport::Run(path, options, points, nullptr, lines, feedback);
    for (const KxLandXMLLine& line : lines) {
        kxfuzz::Require(line.vertices.size() >= 2, "a line has two vertex entries at least");
        for (const std::int64_t vertex : line.vertices)
            kxfuzz::Require(vertex == KxLandXMLLine::kArc || vertex == KxLandXMLLine::kLargeArc ||
                                (vertex >= 0 && vertex < points.GetCount()),
                            "vertices are points of the store or arc markers");
    }
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        kxfuzz::Require(std::isfinite(x) && std::isfinite(y), "finite coordinates");
    }
    host.ForgetReports();
    return 0;
}
