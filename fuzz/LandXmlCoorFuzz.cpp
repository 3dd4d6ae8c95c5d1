// The LandXML coordinate document on any bytes: the integrity check, the pre-scan and the reading of the points
// never crash; a document that the check refuses is refused with one reason, a scan that fails names its reason
// in the error file, a scan that goes through counts no more points, plan features and parcels than the input has
// bytes, and the points read are no more than the scan counted, each with finite coordinates.
#include "KxFuzzHost.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLPointReader.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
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

/// Reads every CgPoints section as the import does, Units converting what follows.
void LandXmlCoorFuzzReadPoints(const QString& path, KxPointArray& points, KxFeedback& feedback)
{
    KxLandXMLPointReader pointReader(points, nullptr, {}, path, feedback);
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message))
            return;
        reader.eOpen();
        KxLandXMLUnits units;
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "Units")
                units.Read(reader);
            else if (reader.eName() == "CgPoints")
                pointReader.Read(reader, units);
            reader.eClose();
        }
    } catch (const KxXMLError&) {
        // the sections read before the error keep their points
    }
}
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
    LandXmlCoorFuzzReadPoints(path, points, feedback);
    if (scanned)
        kxfuzz::Require(points.GetCount() <= scan.points, "no more points than the scan counted");
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(i, &x, &y, &z);
        kxfuzz::Require(std::isfinite(x) && std::isfinite(y), "finite coordinates");
    }
    host.ForgetReports();
    return 0;
}
