/*
 * Loads and saves the project's points as WGS coordinates. Both directions build a decision, pass
 * it to the feedback and stop unless it comes back accepted with a path. Then they settle the file
 * type, derive the coordinate kind from it and leave the actual transfer to the project. With a
 * local reference system, loading reads the file twice: once into a temporary array for the
 * control check, then through the project itself.
 */
#include "obsanalysis/KxWgsPointFiles.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "obsanalysis/KxWgsPoints.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kWgsFirstReceiverType = 180;
constexpr unsigned kWgsLastReceiverType = 184;
constexpr std::int64_t kWgsFileBlock = 1000;
/// The part of a user format's descriptor that names its coordinates ("XYZ" or "GEO").
constexpr int kWgsDescriptorKindPart = 1;

/// The points of the file with a plan position, as the file holds them.
bool ReadWgsFilePoints(KxStdType& registry, const QString& path, unsigned type, KxPointArray& points,
                       KxFeedback& feedback)
{
    // The points go into the caller's array, not into the project, so a file that is refused later
    // leaves no points behind.
    const std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, type, &points, 0, feedback);
    if (!file || !file->Open(path, 1)) return false;
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    // Lines count from 1, and a negative result from Read ends the loop. Points without a plan
    // position are skipped, since they cannot help to place a system.
    for (std::int64_t line = 1; file->Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line) {
        if ((validity & KxPointArray::kPosition) == 0) continue;
        int mode = 0;
        points.AddPoint(name, validity, x, y, z, nullptr, nullptr, -1, &mode, 1);
    }
    file->Close(0);
    return true;
}
} // namespace

int KxWgsPointFiles::KindOfType(KxStdType* registry, unsigned type)
{
    if (type < KxStdType::kFirstUserGeo || !registry) return KxWgsPoints::FileKind(int(type), QString());
    // value() gives an empty string when the descriptor has too few parts, and FileKind takes
    // whatever is not "GEO" as cartesian.
    const QStringList parts = registry->GetDescriptor(type).split(QChar(KxStdType::kSeparator));
    return KxWgsPoints::FileKind(int(type), parts.value(kWgsDescriptorKindPart));
}

int KxWgsPointFiles::Load(KxProject& project, KxStdType* registry, QString& lastFile, int mode, KxFeedback& feedback)
{
    KxWgsFileDecision decision(false, lastFile, mode);
    feedback.Decide(decision);
    if (!decision.accepted || decision.path.isEmpty() || !registry) return 0;
    KxDatum* datum = project.GetOrMakeDatum();
    if (!datum) return 0;
    const unsigned type = decision.fileType ? decision.fileType : registry->GetDefaultType(KxStdType::kGeographic, 1);
    // Tested after the default type is filled in, so a preset between 180 and 184 is refused as
    // well.
    if (type >= kWgsFirstReceiverType && type <= kWgsLastReceiverType) return 0;
    const QString& path = decision.path;
    // A user format must make a file object for the path (its descriptor may be one the file refuses).
    if (type >= KxStdType::kFirstUserGeo && !registry->CreateStdFile(path, type, nullptr, 0, feedback)) return 0;
    const int kind = KindOfType(registry, type);
    project.SetNameExt(path, 0, 1);
    // Set before the control check, so a file refused below is still the one offered next time.
    lastFile = path;
    if (datum->IsLocal()) {
        KxPointArray filePoints(kWgsFileBlock, 0);
        KxPointArray* projectPoints = project.GetPointArray();
        if (!projectPoints || !ReadWgsFilePoints(*registry, path, type, filePoints, feedback) ||
            !KxWgsPoints::CheckLocalControl(*datum, filePoints, kind, *projectPoints, feedback))
            return 0;
    }
    return project.LoadPointFile(path, type, unsigned(kind), mode, decision.report ? 1 : 0, feedback) ? 1 : 0;
}

int KxWgsPointFiles::Save(KxProject& project, KxStdType* registry, QString& lastFile, int mode, KxFeedback& feedback)
{
    KxWgsFileDecision decision(true, project.ProposePointFileName(lastFile), mode);
    feedback.Decide(decision);
    if (!decision.accepted || decision.path.isEmpty()) return 0;
    // Without a registry the type is 1, which FileKind counts as geographic.
    const unsigned type =
        decision.fileType ? decision.fileType : (registry ? registry->GetDefaultType(KxStdType::kGeographic, 0) : 1);
    lastFile = decision.path;
    project.SetNameExt(lastFile, 0, 1);
    // The third argument is 0 to append and -1 to write anew.
    return project.SavePointFile(lastFile, type, decision.append ? 0 : -1, decision.selectedOnly ? 1 : 0,
                                 unsigned(KindOfType(registry, type)), mode, feedback);
}
