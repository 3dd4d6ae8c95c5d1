// The NAS reader on any bytes: the integrity check, the pre-scan and the mapping. A pre-scan ends at the document's
// end or with an error of the reader's texts; every record keeps its three geometry lists aligned; the mapping
// consumes the features, and every line vertex is a point of the point list.
#include "KxFuzzHost.h"
#include "nas/KxNASRead.h"
#include "stdfile/KxXMLError.h"
#include "utilities/KxFeedback.h"

#include <unordered_set>

namespace
{
/// Answers nothing and keeps nothing: the mapping asks when an input holds no geometry, as most inputs do.
class NasFuzzFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

void NasFuzzCheckRecords(const KxNASFeatures& features)
{
    for (const auto& f : features) {
        kxfuzz::Require(f->m_X.size() == f->m_Y.size(), "x and y have the same length");
        kxfuzz::Require(static_cast<std::size_t>(f->m_VertexKinds.size()) >= f->m_X.size(), "a kind for every vertex");
    }
}

void NasFuzzCheckLists(const KxNASFeatureLists& lists)
{
    std::unordered_set<const tagNASPOINT*> points;
    for (const auto& p : lists.points)
        points.insert(p.get());
    for (const auto& line : lists.lines) {
        kxfuzz::Require(static_cast<std::size_t>(line->m_VertexKinds.size()) == line->m_Vertices.size(),
                        "a kind for every line vertex");
        for (const tagNASPOINT* vertex : line->m_Vertices)
            kxfuzz::Require(points.count(vertex) == 1, "a line vertex is a point of the list");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteMemoryInput(data, size, QStringLiteral("input.xml"));
    static const QString dataFolder = host.DataFolder();
    NasFuzzFeedback feedback;
    KxNASRead::CheckIntegrity(path, 0, QStringLiteral("NAS"), feedback);
    KxNASFeatures features;
    KxNASMapSummary summary;
    QString defaultCrs;
    try {
        kxfuzz::Require(KxNASRead::PreScan(path, &summary.crsList, defaultCrs, features, 1, dataFolder, feedback) == 1,
                        "a pre-scan that is not stopped reads to the end");
    } catch (const KxXMLError& error) {
        kxfuzz::Require(error.GetMessage() >= 7350 && error.GetMessage() <= 7379, "an error of the reader's texts");
    }
    NasFuzzCheckRecords(features);
    KxNASFeatureLists lists;
    KxNASMapRequest request;
    request.lines = true;
    request.texts = true;
    request.owners = true;
    request.tolerance = 0.001;
    KxNASRead::MapToLists(features, defaultCrs, summary, lists, request, feedback);
    kxfuzz::Require(features.empty(), "the mapping consumes the features");
    NasFuzzCheckLists(lists);
    host.ForgetReports();
    return 0;
}
