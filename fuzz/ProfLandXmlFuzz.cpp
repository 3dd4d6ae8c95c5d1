// The LandXML profile reader on any bytes: a refused document names its reason and keeps nothing; a document it
// reads gives points with finite values, the cross sections' at their section's station, and files them.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfLandXmlReader.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    KxProfLandXmlScan scan;
    KxProfLandXmlDefect defect;
    // The scan only lists what the document offers; the points come from ReadText, which gets the
    // same text again with a choice made from that list.
    if (!KxProfLandXmlReader::PreScanText(text, scan, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty(), "a refused document names its reason");
        host.ForgetReports();
        return 0;
    }
    KxProfLandXmlChoice choice;
    choice.axes = scan.axes;
    // Every surface found is chosen, with a point type added at the end: "A|DGM" becomes
    // "A|DGM|HZ01".
    for (const QString& entry : scan.profSurfaces)
        choice.profSurfaces.append(entry + QStringLiteral("|HZ01"));
    // Only the first and third fields of the entry go into the choice: "A|1|DGM" becomes
    // "A|DGM|HZ02". An entry without a third field gives an empty one, as in "A||HZ02".
    for (const QString& entry : scan.crossSurfaces)
        choice.crossSurfaces.append(entry.section(u'|', 0, 0) + u'|' + entry.section(u'|', 2, 2) +
                                    QStringLiteral("|HZ02"));
    KxProfLandXmlReader reader;
    if (!reader.ReadText(text, choice, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty() && reader.GetBlocks().empty(), "a refused read keeps nothing");
        host.ForgetReports();
        return 0;
    }
    for (const KxProfLandXmlBlock& block : reader.GetBlocks())
        for (const PTPROF& point : block.points) {
            kxfuzz::Require(std::isfinite(point.offset) && std::isfinite(point.station) &&
                                std::isfinite(point.elevation),
                            "points have finite values");
            // Stations are compared without a tolerance, and only in blocks of type 3; the points
            // of other blocks may lie at any finite station.
            kxfuzz::Require(block.type != 3 || point.station == block.station, "at the cross section's station");
        }
    KxProfilesFacade profiles(nullptr);
    // A result of 0 passes, so a document that gave no blocks is accepted here; only a negative
    // result fails.
    kxfuzz::Require(reader.File(profiles) >= 0, "the blocks are filed");
    host.ForgetReports();
    return 0;
}
