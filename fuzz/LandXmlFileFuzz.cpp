// The LandXML surface reader on any bytes: every face it takes names points of its surface, and a surface it took
// is written and read again to the same points and faces.
#include "KxFuzzHost.h"
#include "model/KxDtmLandXmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    // Built from pointer and length, so zero bytes inside the input stay in the text instead of
    // ending it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<KxDtmLandXmlSurface> surfaces;
    KxDtmFileDefect defect;
    if (!KxDtmLandXmlFile::Surfaces(text, surfaces, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty(), "a refused document names its reason");
        host.ForgetReports();
        return 0;
    }
    for (const KxDtmLandXmlSurface& surface : surfaces) {
        KxDtmLandXmlContent content;
        if (!KxDtmLandXmlFile::Read(text, surface.name, content, defect)) {
            kxfuzz::Require(!defect.reason.isEmpty(), "a refused surface names its reason");
            // A refused surface ends only its own turn; the surfaces listed after it are still
            // read and checked.
            continue;
        }
        const auto n = static_cast<std::int64_t>(content.points.size());
        kxfuzz::Require(content.ids.size() == content.points.size(), "every point has its id");
        for (const KxDtmLandXmlFace& face : content.faces) {
            // Checked before the loop below, which uses the count as its bound into the corners.
            // Corners count from zero: with 5 points, 0 to 4 pass and 5 fails. The fourth corner
            // of a triangle is not looked at.
            kxfuzz::Require(face.count == 3 || face.count == 4, "a face has three or four corners");
            for (int k = 0; k < face.count; ++k)
                kxfuzz::Require(face.corners[static_cast<std::size_t>(k)] >= 0 && face.corners[static_cast<std::size_t>(k)] < n,
                                "a face names points of its surface");
        }
        // A grid has passed the checks above, but takes no part in the writing and reading back
        // below.
        if (content.IsGrid())
            continue;
        KxDtmLandXmlContent again;
        const std::string written = KxDtmLandXmlFile::Write(content, surface.name, QDateTime(), 6);
        kxfuzz::Require(KxDtmLandXmlFile::Read(written, surface.name, again, defect), "written surface reads");
        // The comparison is by number: points and faces are counted, their coordinates and corners
        // are not compared.
        kxfuzz::Require(again.points.size() == content.points.size() && again.faces.size() == content.faces.size(),
                        "written surface holds the same points and faces");
    }
    host.ForgetReports();
    return 0;
}
