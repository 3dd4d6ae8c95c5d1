// KxProfLandXmlWriter: the project's profiles as a LandXML document of alignments with cross sections and
// longitudinal profiles.

#include "profile/formats/KxProfLandXmlWriter.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"

#include <QHash>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace kxproflandxmlwriter
{
// Builds a LandXML document of the project's profiles in memory and puts it on disk in one step.
// GroupByAxis sorts the profiles by alignment name, then Write walks the project's alignments and
// lets WriteAlignment and WriteSurfaces nest the elements of each group. The groups only borrow
// pointers to profiles and points, so the profiles must not change while a document is being
// built. Save touches the target file only after the complete text exists.
constexpr int kAttributeDecimals = 3;
constexpr int kPointDecimals = 6;

// Gives one byte per character; characters outside Latin-1 have no counterpart and do not survive.
std::string Ansi(const QString& text)
{
    return text.toLatin1().toStdString();
}

// QString::number ignores the user's locale, so the decimal sign is always a point: 12.5 with 3
// decimals gives "12.500".
std::string Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toStdString();
}

/// The profiles to write of one alignment: its cross sections in list order and its longitudinal profile at
/// axis distance 0.
struct AxisProfiles
{
    std::vector<const KxProfile*> crossSections;
    const KxProfile* longSection = nullptr;
};

QHash<QString, AxisProfiles> GroupByAxis(const KxProfilesFacade& profiles)
{
    QHash<QString, AxisProfiles> groups;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        // Skipped before any group is touched, so an alignment with only such profiles gets no
        // group and later no element.
        if (profile->GetPointCount(1) == 0) continue;
        if (profile->GetType() == KxProfile::kCrossSection)
            groups[profile->GetAxisName()].crossSections.push_back(profile);
        else if (profile->GetType() == KxProfile::kLongSection &&
                 std::fabs(profile->GetAxisDist()) < KxProfilesFacade::kIdentityTolerance &&
                 !groups[profile->GetAxisName()].longSection)
            groups[profile->GetAxisName()].longSection = profile;
    }
    return groups;
}

/// The complete points of the profile by horizon (0 for those without one), in profile order.
std::map<int, std::vector<const PTPROF*>> PointsByHorizon(const KxProfile& profile)
{
    // The map's order by key is what puts the surfaces in ascending horizon number, with 0 first.
    std::map<int, std::vector<const PTPROF*>> surfaces;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        const PTPROF& point = profile.GetPoint(k);
        if (point.flags != 7) continue;
        // Negative results are folded into 0, so points without a horizon share one surface.
        surfaces[std::max(0, KxObjectTypes::GetHorizon(point.objInfo))].push_back(&point);
    }
    return surfaces;
}

// Writes one element per horizon; the tag and the flag must fit together, since the flag decides
// whether offset or station is the first number of a pair.
void WriteSurfaces(KxXMLWriter& writer, const KxProfile& profile, const char* tag, bool crossSection)
{
    for (const auto& [horizon, points] : PointsByHorizon(profile)) {
        writer.eTag(std::string("<") + tag + ">");
        // The attributes have to come between eTag and eOpen, which ends the start tag.
        writer.eAtt("name", Ansi(KxObjectTypes::GetHorizonCode(horizon, 1)));
        const QString description = horizon > 0 ? KxProfilesFacade::GetHorizonText(horizon) : QString();
        if (!description.isEmpty()) writer.eAtt("desc", Ansi(description));
        writer.eOpen(true);
        // A second element is opened inside the surface, hence the two eClose calls after the
        // loop.
        writer.eOpen(KxXMLTag("<PntList2D>"), false);
        for (const PTPROF* point : points) {
            writer.write(crossSection ? point->offset : point->station, kPointDecimals);
            writer.write(point->elevation, kPointDecimals);
        }
        writer.eClose(true);
        writer.eClose(true);
    }
}

void WriteAlignment(KxXMLWriter& writer, const KxAxis& axis, const AxisProfiles& group)
{
    double first = 0.0;
    double last = 0.0;
    // Without a station range both values are set to 0, so staStart and length are written as
    // "0.000".
    if (!axis.GetMinMaxStation(&first, &last, 1)) first = last = 0.0;
    writer.eTag("<Alignment>");
    writer.eAtt("name", Ansi(axis.GetName()));
    writer.eAtt("staStart", Fixed(first, kAttributeDecimals));
    writer.eAtt("length", Fixed(last - first, kAttributeDecimals));
    writer.eOpen(true);
    if (group.longSection) {
        writer.eOpen(KxXMLTag("<Profile>"), true);
        WriteSurfaces(writer, *group.longSection, "ProfSurf", false);
        writer.eClose(true);
    }
    if (!group.crossSections.empty()) {
        writer.eOpen(KxXMLTag("<CrossSects>"), true);
        for (const KxProfile* profile : group.crossSections) {
            const double station = profile->GetAxisDist();
            writer.eTag("<CrossSect>");
            // Rounded to 3 decimals while points have 6: a station of 12.3456 is written as
            // "12.346", and that is the value a reader gets back.
            writer.eAtt("sta", Fixed(station, kAttributeDecimals));
            writer.eAtt("name", Ansi(KxAxisTexts::FormatStation(station, kAttributeDecimals, 0)));
            writer.eOpen(true);
            WriteSurfaces(writer, *profile, "CrossSectSurf", true);
            writer.eClose(true);
        }
        writer.eClose(true);
    }
    writer.eClose(true);
}
/// Writes the text into a temporary file beside the target and renames it over the target once it is complete
/// and flushed; false (the temporary file removed, the target as it was) on any failure.
bool WriteReplacing(const QString& path, const std::string& text)
{
    namespace fs = std::filesystem;
    // Goes through UTF-16, so path characters outside Latin-1 are kept.
    const fs::path target(path.toStdU16String());
    fs::path staging = target;
    // Beside the target, the staging file is on the same file system, which rename needs. The
    // process number keeps two running programs from sharing it: "a.xml" becomes for example
    // "a.xml.~4711".
    staging += ".~" + std::to_string(::getpid());
    std::error_code error;
    bool written = false;
    {
        // The inner block closes the stream before the rename. Flushing before good() brings out
        // write errors, such as a full disk, that would otherwise stay in the buffer.
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        written = out.is_open() && out.write(text.data(), static_cast<std::streamsize>(text.size())).flush().good();
    }
    if (written) {
        fs::rename(staging, target, error);
        written = !error;
    }
    // The outcome of the removal is ignored; the result already says that nothing was written.
    if (!written) fs::remove(staging, error);
    return written;
}
} // namespace kxproflandxmlwriter

std::string KxProfLandXmlWriter::Write(const KxProfilesFacade& profiles, const QDateTime& stamp)
{
    using namespace kxproflandxmlwriter;
    std::ostringstream out;
    {
        // The writer's scope ends before the text is taken from the stream, so whatever it still
        // writes at its end is included.
        KxXMLWriter writer(out);
        const KxProject* project = profiles.GetCoorBase();
        KxLandXMLFile::WriteXMLStart(writer, Ansi(project ? project->GetName(0) : QString()), stamp);
        writer.eOpen(KxXMLTag("<Alignments>"), true);
        // If the cast fails the loop does not run, and the document has an empty Alignments
        // element.
        const auto* axes = dynamic_cast<const KxAxesFacade*>(profiles.GetAxes());
        const QHash<QString, AxisProfiles> groups = GroupByAxis(profiles);
        for (std::int64_t k = 0; axes && k < axes->GetCount(); ++k) {
            const KxAxis* axis = axes->GetAxis(k);
            // The alignments set the order, because a QHash has none of its own. Profiles whose
            // axis name matches no alignment are not written.
            const auto group = axis ? groups.constFind(axis->GetName()) : groups.constEnd();
            if (group == groups.constEnd()) continue;
            WriteAlignment(writer, *axis, *group);
        }
        writer.eClose(true);
        KxLandXMLFile::WriteXMLEnd(writer);
    }
    return out.str();
}

int KxProfLandXmlWriter::Save(const KxProfilesFacade& profiles, const QString& path, const QDateTime& stamp,
                              KxFeedback& feedback)
{
    // The document is complete before the file is opened, so building it cannot leave a
    // half-written file.
    if (kxproflandxmlwriter::WriteReplacing(path, Write(profiles, stamp))) return 1;
    KxProfExchange::ReportNotWritten(feedback, path);
    return 0;
}
