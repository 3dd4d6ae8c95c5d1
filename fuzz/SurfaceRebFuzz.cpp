// The REB pavement-book reader on any bytes: the input up to its first zero byte is the 022 file, the rest the
// 023 file. A book read has gapless lanes on each side with points of finite values in station order; a pair that
// is refused leaves the book's lane as it was.
#include "KxFuzzHost.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace surfacerebfuzz
{
void RequireSoundSide(const KxSurface& book, bool right)
{
    const int count = right ? book.GetRlaneCount() : book.GetLlaneCount();
    for (int p = 0; p < count; ++p) {
        const KxLane& lane = *(right ? book.GetRlane(p) : book.GetLlane(p));
        kxfuzz::Require(lane.GetIndex() == (right ? p + 1 : -(p + 1)), "lanes without gaps");
        for (int i = 0; i < lane.GetPointCount(); ++i) {
            const PTSURF& point = lane.GetPoint(i);
            kxfuzz::Require(std::isfinite(point.station) && std::isfinite(point.width) &&
                                std::isfinite(point.crossfall),
                            "points of finite values");
            kxfuzz::Require(i == 0 || lane.GetPoint(i - 1).station <= point.station, "points in station order");
        }
    }
}
} // namespace surfacerebfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    size_t split = 0;
    while (split < size && data[split] != 0)
        ++split;
    const size_t rest = split < size ? split + 1 : size;
    const QString crossfalls = host.WriteInput(data, split, QStringLiteral("input.B22"));
    host.WriteInput(data + rest, size - rest, QStringLiteral("input.B23"));
    KxSurface book(nullptr, QStringLiteral("A1"));
    book.AddPoint(1, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
    if (book.LoadREB(crossfalls, KxFeedback::Silent())) {
        surfacerebfuzz::RequireSoundSide(book, true);
        surfacerebfuzz::RequireSoundSide(book, false);
    } else {
        kxfuzz::Require(book.GetRlaneCount() == 1 && book.GetRlane(0)->GetPointCount() == 1 &&
                            book.GetLlaneCount() == 0,
                        "a refused pair leaves the book");
    }
    host.ForgetReports();
    return 0;
}
