#include "model/KxDtmLandXmlModel.h"

#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmDeviceOutput.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmFileBytes.h"
#include "model/KxDtmFileTexts.h"
#include "model/KxDtmLandXmlFile.h"
#include "model/KxDtmLandXmlSourceData.h"
#include "model/KxDtmPointMerger.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

namespace kxdtmlandxmlmodel
{
const QString kModule = QStringLiteral("DtmBase");
constexpr unsigned kPicture = 1085;

void RegisterStringsDtmLandXmlModel(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxDtmLandXmlModel::kXmlError, QStringLiteral("XML-Fehler in Datei %s : %s."));
    registry.AddString(module, KxDtmLandXmlModel::kNoSurface, QString::fromUtf8("Die XML Datei %s enthält kein DGM."));
    registry.AddString(module, KxDtmLandXmlModel::kChooseCaption, QString::fromUtf8("DGM auswählen"));
    registry.AddString(module, KxDtmLandXmlModel::kChooseListTitle, QStringLiteral("Name        |Typ |Pkte"));
    registry.AddString(module, KxDtmLandXmlModel::kChooseInfoText,
                       QString::fromUtf8("Wählen Sie das DGM durch Doppelklick auf den entsprechenden Listeneintrag."));
}

using Pair = std::array<std::int64_t, 2>;

Pair Ordered(std::int64_t a, std::int64_t b)
{
    return a < b ? Pair{a, b} : Pair{b, a};
}

/// The triangles of the faces (a grid face gives two) and the sides the faces' bits make breaklines.
void TakeFaces(const KxDtmLandXmlContent& content, const std::vector<std::int64_t>& position,
               KxDtmExchangeImport& import, std::set<Pair>& breaks)
{
    static constexpr int kSides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    KxLargeMemory::Reserve(import.triangles, content.faces.size());
    for (const KxDtmLandXmlFace& face : content.faces) {
        std::array<std::int64_t, 4> p{};
        for (int k = 0; k < face.count; ++k)
            p[static_cast<std::size_t>(k)] =
                position[static_cast<std::size_t>(face.corners[static_cast<std::size_t>(k)])];
        const std::array<std::int64_t, 3> triangles[2] = {{p[0], p[1], p[2]}, {p[1], p[2], p[3]}};
        for (int k = 0; k < (face.count == 4 ? 2 : 1); ++k) {
            const auto& t = triangles[k];
            if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
            import.triangles.push_back(t);
        }
        if (face.count == 4 || p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) continue;
        for (int s = 0; s < 3; ++s)
            if (face.bits & (std::int64_t{1} << s))
                breaks.insert(
                    Ordered(p[static_cast<std::size_t>(kSides[s][0])], p[static_cast<std::size_t>(kSides[s][1])]));
    }
}

/// The row the user chooses among the entries; -1 when cancelled or nothing was chosen.
int ChooseSurface(const QStringList& entries, KxFeedback& feedback)
{
    KxDtmChoiceDecision decision(KxDtmLandXmlModel::kChooseCaption, kxw::LoadString(KxDtmLandXmlModel::kChooseCaption),
                                 KxDtmLandXmlModel::kChooseListTitle, KxDtmLandXmlModel::kChooseInfoText, entries,
                                 true);
    if (!feedback.Decide(decision) || decision.row < 0 || decision.row >= entries.size()) return -1;
    return decision.row;
}

/// The surface of the list that the user chooses (the only one without asking); false when refused or cancelled.
bool ChosenSurface(const std::vector<KxDtmLandXmlSurface>& surfaces, KxFeedback& feedback, QString& name)
{
    int row = 0;
    if (surfaces.size() > 1) {
        QStringList entries;
        for (const KxDtmLandXmlSurface& surface : surfaces)
            entries << surface.Entry();
        row = ChooseSurface(entries, feedback);
        if (row < 0) return false;
    }
    name = surfaces[static_cast<std::size_t>(row)].name;
    return true;
}

bool Surface(const QString& path, std::string_view text, KxFeedback& feedback, QString& name)
{
    std::vector<KxDtmLandXmlSurface> surfaces;
    KxDtmFileDefect defect;
    if (!KxDtmLandXmlFile::Surfaces(text, surfaces, defect)) {
        feedback.Ask(kModule, 0, kPicture, 1, KxDtmLandXmlModel::kXmlError, path, defect.reason);
        return false;
    }
    if (surfaces.empty()) {
        feedback.Ask(kModule, 0, kPicture, 1, KxDtmLandXmlModel::kNoSurface, path);
        return false;
    }
    return ChosenSurface(surfaces, feedback, name);
}

/// The content of the surface the user chooses. The document is walked once when it and its first surface are
/// read without fault and the first surface's name is chosen; otherwise the surfaces are listed and the chosen one
/// read in walks of their own, which give the messages. 1 read, 0 refused (its message given), -1 refused by the
/// list or cancelled.
int ReadChosen(const QString& path, std::string_view text, KxFeedback& feedback, KxDtmLandXmlContent& content)
{
    std::vector<KxDtmLandXmlSurface> surfaces;
    QString name;
    if (KxDtmLandXmlFile::ReadFirst(text, surfaces, content)) {
        if (!ChosenSurface(surfaces, feedback, name)) return -1;
        if (name == surfaces.front().name) return 1;
    } else if (!Surface(path, text, feedback, name)) {
        return -1;
    }
    KxDtmFileDefect defect;
    if (!KxDtmLandXmlFile::Read(text, name, content, defect)) {
        feedback.Note(kModule, defect.Describe(path));
        return 0;
    }
    return 1;
}
/// The content of the surface the user chooses from the file; false when the file cannot be read or the reading
/// is refused or cancelled (its message given). The file's bytes go back before the caller builds the model.
bool ReadContent(const QString& path, KxFeedback& feedback, KxDtmLandXmlContent& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.Note(kModule, kxdtmfiles::Text(29602).arg(path));
        return false;
    }
    QByteArray bytes;
    QString shortened;
    if (!KxDtmFileBytes::Read(file, bytes, shortened)) {
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, shortened));
        return false;
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return ReadChosen(path, text, feedback, content) == 1;
}

/// The points (named by their ids, coinciding ones merged), triangles and breaklines of the content for the import.
/// The content's points and faces go back once taken: the import's triangulation then takes up the memory they
/// held (on a virtual machine a page touched for the first time costs more than the work done on it) instead of
/// memory of its own.
void TakeContent(KxDtmLandXmlContent& content, KxDtmExchangeImport& import)
{
    std::vector<std::int64_t> position;
    {
        KxDtmPointMerger merger(import.points, content.points, KxDtmLandXmlModel::kSamePoint);
        KxLargeMemory::Reserve(position, content.points.size());
        // The merger's table is read at random places: the points a few ahead are announced.
        constexpr std::size_t kAhead = 16;
        for (std::size_t k = 0; k < content.points.size(); ++k) {
            if (k + kAhead < content.points.size())
                merger.Prefetch(content.points[k + kAhead].x, content.points[k + kAhead].y);
            KxDtmFilePoint point = content.points[k];
            char16_t pointName[17] = {};
            KxDtmBase::FormatPointIndex(pointName, content.ids[k]);
            point.name = QString::fromUtf16(pointName);
            position.push_back(merger.Add(point));
        }
    }
    std::vector<KxDtmFilePoint>().swap(content.points);
    std::vector<std::int64_t>().swap(content.ids);
    std::set<Pair> breaks;
    TakeFaces(content, position, import, breaks);
    std::vector<KxDtmLandXmlFace>().swap(content.faces);
    import.breaklines.assign(breaks.begin(), breaks.end());
}

/// The document of the content written to the open file in pieces; false when the file took fewer bytes.
bool WriteDocument(const KxDtmLandXmlContent& content, const QString& name, int decimals, QIODevice& file)
{
    KxDtmDeviceOutput output(file);
    std::ostream out(&output);
    KxDtmLandXmlFile::Write(content, name, QDateTime::currentDateTime(), decimals, out);
    return output.Finish();
}
} // namespace kxdtmlandxmlmodel

KXW_REGISTER_RESOURCES(KxDtmLandXmlModel)
{
    kxdtmlandxmlmodel::RegisterStringsDtmLandXmlModel(r);
}

int KxDtmLandXmlModel::Load(KxDtmBase& model, const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmlandxmlmodel;
    KxDtmLandXmlContent content;
    if (!ReadContent(path, feedback, content)) return -2;
    KxDtmExchangeImport import;
    TakeContent(content, import);
    QString reason;
    const int built = import.Run(model, feedback, &reason);
    if (built < 0) feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, reason));
    if (built != 0) return -2;
    KxDtmLandXmlSourceData source(model, feedback);
    source.ApplyBreaklines(content.breaklines);
    source.ApplyBoundaries(content.outerBoundaries, content.holes);
    return 0;
}

int KxDtmLandXmlModel::Save(KxDtmBase& model, const QString& path, const QString& name, int decimals,
                            KxFeedback& feedback)
{
    using namespace kxdtmlandxmlmodel;
    KxDtmLandXmlContent content;
    const std::int64_t n = model.GetPointCount(0);
    // A net of n points has fewer than 2n triangles: room for them at once instead of growing by doubling.
    content.points.reserve(static_cast<std::size_t>(n));
    content.faces.reserve(2 * static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k) {
        KxDtmFilePoint point;
        model.GetPoint(k, &point.x, &point.y, &point.z, nullptr, nullptr);
        content.points.push_back(point);
    }
    const auto isBreak = [&model](std::int64_t a, std::int64_t b) {
        const std::int64_t line = model.GetLineIndex(a, b);
        return line != 0 && (model.GetLineInfo(line) & 2) != 0;
    };
    std::int64_t rows = 0;
    const std::int64_t* table = model.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t* row = table + 5 * r;
        if (row[4] & 2)
            content.breaklines.push_back({KxDtmLandXmlVertex{content.points[row[0] - 1].x, content.points[row[0] - 1].y,
                                                             content.points[row[0] - 1].z, true},
                                          KxDtmLandXmlVertex{content.points[row[1] - 1].x, content.points[row[1] - 1].y,
                                                             content.points[row[1] - 1].z, true}});
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = row[0], b = row[1], c = row[side];
            if (c <= b || model.IsInvisibleTriangle(a, b, c) != 0) continue;
            KxDtmLandXmlFace face;
            face.corners = {a - 1, b - 1, c - 1, 0};
            face.bits = (isBreak(a, b) ? 1 : 0) | (isBreak(b, c) ? 2 : 0) | (isBreak(a, c) ? 4 : 0);
            content.faces.push_back(face);
        }
    }
    if (KxPointArray* store = model.GetPointArray()) store->GetMinMaxHeight(&content.elevMin, &content.elevMax);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteDocument(content, name, std::max(decimals, kModelDecimals), file) || !file.commit()) {
        feedback.Note(QStringLiteral("DtmBase"), kxdtmfiles::Text(29604).arg(path));
        return -1;
    }
    return 0;
}
