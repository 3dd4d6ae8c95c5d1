#include "model/KxDtmReb58Model.h"

#include "model/KxDtmBase.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmReb58File.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <map>
#include <set>

namespace kxdtmreb58model
{
const QString kModule = QStringLiteral("DtmBase");
constexpr unsigned kHelpId = 16130;
constexpr unsigned kPicture = 1085;

void RegisterStringsDtmReb58Model(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxDtmReb58Model::kTooFewOrAmbiguous,
                       QString::fromUtf8("Das DGM kann nicht geladen werden.\n\nEs müssen mindestens 3 Punkte vorliegen "
                                         "und alle Punkte müssen eindeutige Namen haben."));
    registry.AddString(module, KxDtmReb58Model::kCornersMissing,
                       QString::fromUtf8("Das DGM kann nicht geladen werden.\n\nEinige Dreieckspunkte wurden nicht "
                                         "gefunden. Bitte beachten Sie die ERR-Datei."));
    registry.AddString(module, KxDtmReb58Model::kCornerNotFound,
                       QString::fromUtf8("Der Dreieckspunkt %s wurde nicht gefunden."));
    registry.AddString(module, KxDtmReb58Model::kLinePointNotFound,
                       QString::fromUtf8("Eine Linie verweist auf den Punkt %s. Dieser ist entweder nicht definiert oder "
                                         "wurde aufgrund einer falschen Dateiformatierung nicht richtig ausgelesen."));
}

QString WithName(unsigned textId, const QString& name)
{
    return kxw::LoadString(textId).replace(QStringLiteral("%s"), name);
}

/// The position of each point under its name; empty when two points share a name.
std::map<QString, std::int64_t> PositionsByName(const std::vector<KxDtmFilePoint>& points)
{
    std::map<QString, std::int64_t> positions;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!positions.emplace(points[k].name.trimmed(), static_cast<std::int64_t>(k)).second)
            return {};
    return positions;
}

std::int64_t Find(const std::map<QString, std::int64_t>& positions, const QString& name)
{
    const auto found = positions.find(name);
    return found == positions.end() ? -1 : found->second;
}

/// The triangles as positions; false when a corner names no point (each missing corner noted).
bool TakeTriangles(const std::vector<KxDtmReb58Triangle>& triangles, const std::map<QString, std::int64_t>& positions,
                   KxDtmExchangeImport& import, KxFeedback& feedback)
{
    bool complete = true;
    for (const KxDtmReb58Triangle& triangle : triangles) {
        std::array<std::int64_t, 3> corners{};
        for (std::size_t c = 0; c < 3; ++c) {
            corners[c] = Find(positions, triangle.names[c]);
            if (corners[c] < 0) {
                feedback.Note(kModule, WithName(KxDtmReb58Model::kCornerNotFound, triangle.names[c]));
                complete = false;
            }
        }
        import.triangles.push_back(corners);
    }
    return complete;
}

/// The segments of the lines between points of the file; a name that is no point is noted and breaks its line.
void TakeLines(const std::vector<QStringList>& chains, const std::map<QString, std::int64_t>& positions,
               KxDtmExchangeImport& import, KxFeedback& feedback)
{
    for (const QStringList& chain : chains) {
        std::int64_t previous = -1;
        for (const QString& name : chain) {
            const std::int64_t position = Find(positions, name);
            if (position < 0)
                feedback.Note(kModule, WithName(KxDtmReb58Model::kLinePointNotFound, name));
            if (previous >= 0 && position >= 0 && previous != position)
                import.breaklines.push_back({previous, position});
            previous = position;
        }
    }
}

/// The names to write per model index (from 0): the point names, or the model point numbers when two share one.
QStringList WrittenNames(KxDtmBase& model, std::int64_t count)
{
    QStringList names;
    std::set<QString> seen;
    bool unique = true;
    for (std::int64_t k = 0; k < count; ++k) {
        char16_t name[17] = {};
        model.GetPointName(k, name);
        names.push_back(QString::fromUtf16(name).trimmed());
        unique = seen.insert(names.back()).second && unique;
    }
    if (unique)
        return names;
    for (std::int64_t k = 0; k < count; ++k) {
        char16_t number[17] = {};
        KxDtmBase::FormatPointIndex(number, k + 1);
        names[k] = QString::fromUtf16(number).trimmed();
    }
    return names;
}

bool IsHidden(KxDtmBase& model, std::int64_t a, std::int64_t b)
{
    const std::int64_t line = model.GetLineIndex(a, b);
    return line < 1 || (model.GetLineInfo(line) & KxDtmCore::kHidden) != 0;
}

bool AppendTriangles(KxDtmBase& model, int horizon, const QStringList& names, QStringList& records,
                     KxFeedback& feedback)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::int64_t written = 0;
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u <= row[1] || IsHidden(model, row[0], row[1]) || IsHidden(model, row[0], u) ||
                IsHidden(model, row[1], u))
                continue;
            records.push_back(KxDtmReb58File::FormatTriangle(horizon, ++written,
                                                             {names[row[0] - 1], names[row[1] - 1], names[u - 1]}));
        }
        if (r % 20 == 0 && !feedback.Progress(75.0 * static_cast<double>(r) / static_cast<double>(count)))
            return false;
    }
    return true;
}

bool AppendLines(KxDtmBase& model, int horizon, int layout, const QStringList& names, QStringList& records,
                 KxFeedback& feedback)
{
    KxDtmLineChains lineChains;
    if (!model.BuildLineChains(lineChains, feedback, 75.0, 20.0))
        return lineChains.ends.empty();
    std::map<std::int64_t, std::int64_t> modelIndexOf;
    for (std::int64_t k = 0; k < names.size(); ++k)
        modelIndexOf[model.GetRealIndex(k)] = k;
    std::vector<KxDtmReb58Chain> chains;
    for (std::size_t c = 0; c < lineChains.ends.size(); ++c) {
        std::vector<std::int64_t> points;
        KxDtmReb58Chain chain;
        if (!model.GetChainPoints(static_cast<std::int64_t>(c), lineChains, points, &chain.kind))
            continue;
        for (const std::int64_t point : points)
            chain.names.push_back(names[modelIndexOf[point]]);
        chains.push_back(chain);
    }
    std::int64_t lineNumber = 0;
    records += KxDtmReb58File::FormatLines(layout, horizon, chains, lineNumber);
    return feedback.Progress(100.0);
}
} // namespace kxdtmreb58model

KXW_REGISTER_RESOURCES(KxDtmReb58Model)
{
    kxdtmreb58model::RegisterStringsDtmReb58Model(r);
}

int KxDtmReb58Model::Load(KxDtmBase& model, const std::vector<KxDtmFilePoint>& points, const QStringList& lines,
                          int horizon, KxFeedback& feedback)
{
    using namespace kxdtmreb58model;
    const std::map<QString, std::int64_t> positions = PositionsByName(points);
    if (points.size() < 3 || positions.empty()) {
        feedback.Ask(kModule, kHelpId, kPicture, 0, kTooFewOrAmbiguous);
        return 0;
    }
    std::vector<KxDtmReb58Triangle> triangles;
    std::vector<QStringList> chains;
    KxDtmFileDefect defect;
    if (!KxDtmReb58File::ReadTriangles(lines, horizon, triangles, defect) ||
        !KxDtmReb58File::ReadLines(lines, horizon, chains, defect)) {
        feedback.Note(kModule, QStringLiteral("%1 %2: %3").arg(defect.part).arg(defect.record).arg(defect.reason));
        return -2;
    }
    if (triangles.empty()) {
        feedback.Note(kModule, QStringLiteral("Horizont %1: keine Dreiecke").arg(horizon));
        return -2;
    }
    KxDtmExchangeImport import;
    import.points = points;
    if (!TakeTriangles(triangles, positions, import, feedback)) {
        feedback.Ask(kModule, kHelpId, kPicture, 1, kCornersMissing);
        return -2;
    }
    TakeLines(chains, positions, import, feedback);
    QString reason;
    if (import.Run(model, feedback, &reason) < 0) {
        feedback.Note(kModule, reason);
        return -2;
    }
    return 0;
}

int KxDtmReb58Model::Save(KxDtmBase& model, int horizon, int layout, QStringList& records, KxFeedback& feedback)
{
    using namespace kxdtmreb58model;
    const std::int64_t count = model.GetPointCount(0);
    if (!model.GetPointArray() || count <= 2 || model.GetLineCount() == 0)
        return -1;
    const QStringList names = WrittenNames(model, count);
    if (!AppendTriangles(model, horizon, names, records, feedback))
        return -1;
    if (layout != KxDtmReb58File::kConnectedLines && layout != KxDtmReb58File::kSingleLines)
        return 0;
    return AppendLines(model, horizon, layout, names, records, feedback) ? 0 : -1;
}
