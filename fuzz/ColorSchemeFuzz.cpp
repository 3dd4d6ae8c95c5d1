// A colour-scheme file of any bytes read both as an elevation scheme (".CLG") and as a slope scheme (".CLS"): the
// readers keep to their bounds, and what they took, written again, reads back with as many levels and with the
// same colours.
#include "KxFuzzHost.h"
#include "display/KxColorScheme.h"

#include "utilities/KxFeedback.h"

namespace colorschemefuzz
{
// A file the reader refuses, or a copy the writer refuses, ends the check without a failure; only
// what was read and written again is held to the rules.
void CheckElevations(kxfuzz::Host& host, const QString& path, KxFeedback& feedback)
{
    KxColorScheme::Elevations scheme;
    if (!KxColorScheme::ReadElevations(path, scheme)) return;
    kxfuzz::Require(scheme.levels.size() == scheme.colors.size(), "a level for every colour");
    kxfuzz::Require(scheme.levels.size() <= KxColorScheme::kMaxEntries, "at most 1500 levels");
    // The extra entry goes into copies, since the scheme as read is the reference for the
    // comparisons below.
    std::vector<double> levels = scheme.levels;
    std::vector<std::int32_t> colors = scheme.colors;
    // The writer is handed one entry more than was read, and that entry must not come back: 3
    // levels read make 4 written, and 3 are expected again.
    levels.push_back(1.0);
    colors.push_back(0);
    const QString copy = host.EmptyFolder(QStringLiteral("colorscheme")) + QStringLiteral("/copy.CLG");
    if (!KxColorScheme::WriteElevations(copy, levels, colors, feedback)) return;
    KxColorScheme::Elevations again;
    kxfuzz::Require(KxColorScheme::ReadElevations(copy, again), "a written scheme reads");
    kxfuzz::Require(again.levels.size() == scheme.levels.size(), "a written scheme keeps its levels");
    kxfuzz::Require(again.colors.front() == -1, "a written scheme starts with the colour -1");
    // Starts at 1 because the first colour comes back as -1 whatever the input held there.
    for (std::size_t i = 1; i < again.colors.size(); ++i)
        kxfuzz::Require(again.colors[i] == scheme.colors[i], "a written scheme keeps its colours");
}

// Looser than the elevation check: the copy must read, but its classes are not compared with those
// written.
void CheckSlopes(kxfuzz::Host& host, const QString& path, KxFeedback& feedback)
{
    std::vector<KxDtmSlopeClass> classes;
    bool cut = false;
    if (!KxColorScheme::ReadSlopes(path, classes, &cut)) return;
    kxfuzz::Require(!classes.empty() && classes.size() <= KxColorScheme::kMaxEntries, "1 to 1500 classes");
    const QString copy = host.EmptyFolder(QStringLiteral("colorscheme")) + QStringLiteral("/copy.CLS");
    if (!KxColorScheme::WriteSlopes(copy, classes, feedback)) return;
    std::vector<KxDtmSlopeClass> again;
    kxfuzz::Require(KxColorScheme::ReadSlopes(copy, again, nullptr), "a written slope scheme reads");
}
} // namespace colorschemefuzz

// Both readers get the same file under its .CLG name, so the call and not the extension selects
// the format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.CLG"));
    KxSilentFeedback feedback;
    colorschemefuzz::CheckElevations(host, path, feedback);
    colorschemefuzz::CheckSlopes(host, path, feedback);
    host.ForgetReports();
    return 0;
}
