// The geoid point file on any bytes: its reference-system line is read, its records become support points of a
// geoid in UTM 32, a net is built over them and looked up inside and far outside, and the points are written to a
// point file again that loads once more.
#include "KxFuzzHost.h"
#include "KxFuzzTableMark.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoid.h"
#include "points/KxPointArray.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <cmath>
#include <memory>

namespace kxgeoidpointfilefuzz
{
/// Takes the messages of one input without showing them (a refused name, a file without points).
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

const KxDatum& Owner()
{
    static KxDatum owner;
    static const int defined = owner.SetDefinition(
        QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                       "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|"),
        QString());
    (void)defined;
    return owner;
}

KxRefSystems& Systems()
{
    static KxRefSystems systems;
    systems.Load();
    return systems;
}

/// The ellipsoid table of the next input: the built-in ellipsoids, made once. Making it for every input cost as much
/// as a lookup in the geoid.
std::unique_ptr<KxEllipsoids>& InputEllipsoids()
{
    static std::unique_ptr<KxEllipsoids> ellipsoids = std::make_unique<KxEllipsoids>();
    return ellipsoids;
}

/// Keeps the table an input worked with for the next input, or makes it anew when the input added an ellipsoid or
/// read the ellipsoid file into it: within the input, so that what it added goes with it.
void KeepEllipsoids(KxEllipsoids* used)
{
    std::unique_ptr<KxEllipsoids>& kept = InputEllipsoids();
    kept.reset(used);
    if (used->GetCount() != static_cast<int>(KxEllipsoids::BuiltInLines().size()) || used->IsFileRead())
        kept = std::make_unique<KxEllipsoids>();
}

/// Loads the points as a geoid (after the file's system, which joins `systems`), looks it up and writes it again.
void ReadGeoid(const QString& path, KxRefSystems& systems)
{
    QuietFeedback feedback;
    KxGeoid geoid(&Owner(), &systems, &feedback);
    const KxRect area(500000, 5695000, 506000, 5706000);
    if (!geoid.SetDefinition(KxGeoid::kPointFile, systems.FindByNumber(2), path, &area, 2000)) return;
    if (!geoid.LoadPoints()) return;
    kxfuzz::Require(geoid.GetPointArray() && geoid.GetPointArray()->GetCount() > 0, "a loaded file has points");
    geoid.UpdateDtm();
    for (const double east : {502000.0, -1e7, 1e9}) {
        const double n = geoid.GetUndulation(east, 5700000.0);
        kxfuzz::Require(std::isfinite(n), "a lookup gives a number");
    }
    const QString copy =
        QDir(kxfuzz::Host::Get().EmptyFolder(QStringLiteral("saved"))).filePath(QStringLiteral("copy.DAT"));
    if (geoid.SavePoints(copy, geoid.GetRefSystem()) && geoid.GetPointArray()->GetCount())
        kxfuzz::Require(geoid.LoadPoints() == 1, "written points load again");
}
} // namespace kxgeoidpointfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("geoid.DAT"));
    KxRefSystems& systems = kxgeoidpointfilefuzz::Systems();
    // The file's system and the ellipsoid it names join the tables of the run: the input works with an ellipsoid
    // table apart from the run's (the built-in ellipsoids, equal to those the loaded systems point at, made anew
    // after an input added to it), and its systems go with it.
    kxfuzz::TableMark marked(systems);
    KxEllipsoids* const kept = systems.ReleaseEllipsoids();
    systems.SetEllipsoids(kxgeoidpointfilefuzz::InputEllipsoids().release());
    kxgeoidpointfilefuzz::ReadGeoid(path, systems);
    marked.Restore();
    kxgeoidpointfilefuzz::KeepEllipsoids(systems.ReleaseEllipsoids());
    systems.SetEllipsoids(kept);
    host.ForgetReports();
    return 0;
}
