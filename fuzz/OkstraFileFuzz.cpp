// An OKSTRA data set of any bytes, read by the class library's double (its XML form) and opened as the point and
// line format with every meaning taken: it loads, or it is refused with a message of the reading failures (8001 the
// library's exception, 8003 any other, 8006 no schema, 8010 nothing to read, 8019 no feature meaning list); the
// records then come as points, line headers, vertices and arcs, never more than the data set could hold. The same
// data set opened for the plan reads its plan records, and for the terrain models and the alignments lists and loads
// each of them, any failure a message.
#include "KxFuzzHost.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "testsupport/KxOklabiDouble.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>

namespace
{
/// Takes the load decision and keeps the text number of the last message.
class OkstraFileFuzzFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion& question) override
    {
        lastText = question.textId;
        return 1;
    }
    void Note(const QString&, const QString&) override {}
    bool Decide(KxDecision& decision) override
    {
        if (auto* load = dynamic_cast<KxOkstraLoadDecision*>(&decision)) load->accepted = true;
        return true;
    }
    unsigned lastText = 0;
};

/// The plan of the data set: read whole or up to a failure that says so, never more records than bytes.
void OkstraFileFuzzPlan(KxOkstraFile& file, size_t size)
{
    kxfuzz::Require(file.PlanLoadData(), "a plan read reports no reading");
    std::vector<OK_PLANPOINT> points;
    std::vector<OK_PLANLINE> lines;
    std::vector<OK_PLANLINE> areas;
    std::vector<OK_PLANTEXT> texts;
    std::vector<OK_PLANTREE> trees;
    std::vector<OK_PLANSLOPE> slopes;
    const std::int64_t records = file.PlanGetPoints(points) + file.PlanGetLines(lines) + file.PlanGetAreas(areas)
                                 + file.PlanGetTexts(texts) + file.PlanGetTrees(trees) + file.PlanGetSlopes(slopes);
    kxfuzz::Require(records <= static_cast<std::int64_t>(size), "more plan records than bytes");
}

/// The plan, terrain models and alignments of the data set: each listed one loads; whatever fails says so.
void OkstraFileFuzzModels(const QString& path, size_t size)
{
    OkstraFileFuzzFeedback feedback;
    KxOkstraFile file(false, false, false, false, &feedback);
    if (!file.OpenFile(path, 1)) return;
    OkstraFileFuzzPlan(file, size);
    std::vector<OK_DTM> models;
    file.DTMGetList(models);
    for (const OK_DTM& model : models) {
        const std::int64_t loaded = file.DTMLoad(model);
        std::vector<OK_DTMTRIANGLE> triangles;
        kxfuzz::Require(file.DTMGetTriangles(triangles) == loaded, "the triangles handed out are not those loaded");
        kxfuzz::Require(loaded <= static_cast<std::int64_t>(size), "more triangles than bytes");
    }
    std::vector<OK_AXIS> axes;
    file.AxisGetList(axes);
    for (const OK_AXIS& axis : axes) {
        std::vector<OK_AXIS_HZELEMENT> horizontal;
        std::vector<OK_AXIS_VTELEMENT> vertical;
        for (std::int64_t g = -1; g < static_cast<std::int64_t>(axis.gradients.size()); ++g) {
            file.AxisLoad(axis, g, horizontal, vertical);
            kxfuzz::Require(g >= 0 || vertical.empty(), "vertical points without a gradient");
        }
    }
    const unsigned said = feedback.lastText;
    kxfuzz::Require(said == 0 || said == 8001 || said == 8003, "a failure with another message");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("okstra"));
    {
        KxOklabiDouble library;
        kxfuzz::Require(library.UseFolders(folder, {QStringLiteral("1014"), QStringLiteral("2017")}),
                        "the library's folders cannot be made");
        QFile list(QDir(folder).filePath(QStringLiteral("fb/fb-Alle-217.csv")));
        kxfuzz::Require(list.open(QIODevice::WriteOnly), "the feature meaning list cannot be written");
        list.close();
        const QString path = host.WriteInput(data, size, QStringLiteral("okstra/daten.xml"));
        OkstraFileFuzzFeedback feedback;
        KxOkstraFile file(true, false, false, false, &feedback);
        if (file.Open(path, 1)) {
            std::int64_t records = 0;
            for (std::int64_t n = 1;; ++n) {
                char16_t name[KxStdFile::kNameLength + 1] = {};
                std::uint32_t validity = 0;
                double x = 0.0, y = 0.0, z = 0.0;
                tag_OBJINFO info;
                if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0) break;
                // Every record stands for a vertex, an arc or an object of the input, each of a few bytes at least.
                kxfuzz::Require(++records <= static_cast<std::int64_t>(size), "more records than the input has bytes");
            }
        } else {
            const unsigned refused = feedback.lastText;
            kxfuzz::Require(refused == 8001 || refused == 8003 || refused == 8006 || refused == 8010 ||
                                refused == 8019,
                            "a refusal with another message");
        }
        OkstraFileFuzzModels(path, size);
    }
    host.ForgetReports();
    return 0;
}
