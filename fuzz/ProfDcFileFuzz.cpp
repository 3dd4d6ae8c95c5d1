// The Trimble DC profile reader on any bytes: the alignments come from the file's "28" records (a straight
// alignment with a gradient for each name), the offered stations are ascending with a flag each, and every
// point the import files is finite and complete.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfDcFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace kxprofdcfilefuzz
{
// Serves as the axis reader of KxProfDcFile while one input runs. It returns 0 only when the file
// cannot be opened; a file without a matching line gives 1 and adds no axis.
int ReadAxes(const QString& path, KxFeedback&, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // At most 8 axes are made, counting those already in the vector. The name is taken from
        // the 16 characters after the first four, so "28XXACHSE1" gives "ACHSE1"; a line of four
        // characters or fewer still makes an axis, with an empty name.
        if (!line.startsWith("28") || axes.size() >= 8) continue;
        auto axis = std::make_unique<KxAxis>(QString::fromLatin1(line.mid(4, 16)).trimmed(),
                                             std::vector<KxPoint>{{0.0, 0.0}, {0.0, 1000.0}}, 0.0);
        axis->AddVtElement(100.0, 110.0, -1e6, 1e6, 0.0, 0.0);
        axes.push_back(std::move(axis));
    }
    return 1;
}
} // namespace kxprofdcfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.dc"));
    // The axis reader and writer belong to the class, not to one object, so the pair found here is
    // kept and put back at the end. Otherwise ReadAxes would stay installed after this input.
    const KxProfDcFile::AxisReader reader = KxProfDcFile::GetAxisReader();
    const KxProfDcFile::AxisWriter writer = KxProfDcFile::GetAxisWriter();
    KxProfDcFile::SetAxisRecords(&kxprofdcfilefuzz::ReadAxes, {});
    {
        // The inner block ends the life of the file object before the former reader and writer
        // return.
        KxProfDcFile file(KxFeedback::Silent());
        if (file.CheckFile(input)) {
            for (KxProfDcFile::Offer& offer : file.Offers()) {
                // Both checks look at the offer as CheckFile left it, so they must come before the
                // stations are changed below.
                kxfuzz::Require(offer.stations.size() == offer.flags.size(), "a flag per station");
                kxfuzz::Require(std::is_sorted(offer.stations.begin(), offer.stations.end()), "stations ascending");
                // The user's own stations: a few between the file's.
                if (offer.stations.size() > 64) {
                    // Stations and flags are cut together, which keeps a flag for each station.
                    offer.stations.resize(64);
                    offer.flags.resize(64);
                }
                // An empty offer is passed over because back() needs an element. Adding to the
                // last station keeps the order ascending: after 12.0 comes 12.5, and a list cut to
                // 64 ends with 65.
                if (!offer.stations.empty()) {
                    offer.stations.push_back(offer.stations.back() + 0.5);
                    offer.flags.push_back(1);
                }
            }
            KxProfilesFacade profiles(nullptr);
            file.ImportAll(profiles);
            for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
                const KxProfile* profile = profiles.GetProfile(k);
                for (std::int64_t p = 0; p < profile->GetPointCount(); ++p) {
                    const PTPROF& point = profile->GetPoint(p);
                    kxfuzz::Require(std::isfinite(point.offset) && std::isfinite(point.elevation) && point.flags == 7,
                                    "points are complete and finite");
                }
            }
        }
    }
    KxProfDcFile::SetAxisRecords(reader, writer);
    host.ForgetReports();
    return 0;
}
