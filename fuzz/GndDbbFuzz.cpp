// A GND-Edit text form (".DBB") of any bytes: loaded with alignments, every point address read with its name from
// each item in turn, the systems listed, and every track and direction with addresses collected into parts of each
// kind. A part's lists keep their shape: one point more than elements, and as many parts as start stations.
#include "KxFuzzHost.h"
#include "gnd/KxGNDFile.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace
{
// Each number takes the first place in the item list for one full pass over the addresses. As 2
// and 4 are also fixed members of that list, their passes hold a duplicate, such as {2, 2, 4}.
constexpr int kGndFuzzItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 31, 32, 33, 34};

void GndFuzzReadPoints(KxGNDFile& file)
{
    for (const int item : kGndFuzzItems) {
        const std::vector<int> items = {item, 2, 4};
        file.SetParameters(&items, file.GetHorizontalSystem(), file.GetHeightSystem());
        // Lines count from 1, and Read answers with the line it was asked for.
        for (std::int64_t line = 1; line <= file.GetPPCount(); ++line) {
            char16_t name[KxStdFile::kNameLength];
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            kxfuzz::Require(file.Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) == line,
                            "a point address was not read");
            // Only the three lowest bits may be set: 5 passes, 8 fails.
            kxfuzz::Require((validity & ~7u) == 0, "a validity beyond position and height");
        }
        std::uint32_t validity = 0;
        kxfuzz::Require(file.Read(nullptr, &validity, file.GetPPCount() + 1, nullptr, nullptr, nullptr, nullptr,
                                  nullptr) < 0,
                        "a point address past the last");
    }
}

void GndFuzzCollect(KxGNDFile& file)
{
    std::vector<tagTRACKINFO> tracks;
    const std::int64_t count = file.CollectTracks(tracks);
    kxfuzz::Require(count == static_cast<std::int64_t>(tracks.size()), "the track count");
    std::int64_t counted = 0;
    for (const tagTRACKINFO& track : tracks)
        for (int direction = 0; direction < 6; ++direction) {
            counted += track.counts[static_cast<std::size_t>(direction)];
            if (track.counts[static_cast<std::size_t>(direction)] <= 0) continue;
            for (int kind = 0; kind < 3; ++kind) {
                // A fresh record for each kind keeps the lists of one kind out of the next.
                tagALIGNMENT record;
                record.trackName = track.name;
                record.direction = direction;
                record.kind = kind;
                const std::int64_t parts = file.CollectAlignment(record);
                // A negative result fails here too, because a list size is never below 0.
                kxfuzz::Require(parts == static_cast<std::int64_t>(record.startStations.size()), "start stations");
                // Four elements need five points. Without parts the rule can't hold for empty
                // lists (0 against 1), so it is skipped.
                if (parts > 0)
                    kxfuzz::Require(record.points.size() == record.elements.size() + 1, "points and elements");
            }
        }
    // Fewer is accepted, so an address may belong to no counted direction.
    kxfuzz::Require(counted <= file.GetPPCount(), "more counted addresses than addresses");
    file.ClearTracks(tracks);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.dbb"));
    KxGNDFile file;
    file.SetAttributeCount(1);
    if (file.LoadData(path, 1)) {
        // This also bounds the work below: 100 bytes allow at most 100 addresses, read in 16
        // passes.
        kxfuzz::Require(file.GetPPCount() <= static_cast<std::int64_t>(size), "more point addresses than bytes");
        QStringList horizontal, height;
        file.GetPtCoordSystems(horizontal, height);
        kxfuzz::Require(!horizontal.isEmpty() && !height.isEmpty(), "no system offered");
        GndFuzzReadPoints(file);
        GndFuzzCollect(file);
        file.Close();
    }
    // Reached after a refused load as well, since the same process goes on to the next input.
    host.ForgetReports();
    return 0;
}
