// The LandXML pavement-book reader on any bytes, for the book of alignment "S1": a book read has gapless lanes on
// each side with points of finite values in station order; a file that is refused leaves the book's lane.
#include "KxFuzzHost.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace surfacelandxmlfuzz
{
bool SoundSide(const KxSurface& book, bool right)
{
    const int count = right ? book.GetRlaneCount() : book.GetLlaneCount();
    for (int p = 0; p < count; ++p) {
        const KxLane& lane = *(right ? book.GetRlane(p) : book.GetLlane(p));
        if (lane.GetIndex() != (right ? p + 1 : -(p + 1))) return false;
        for (int i = 0; i < lane.GetPointCount(); ++i) {
            const PTSURF& point = lane.GetPoint(i);
            if (!std::isfinite(point.station) || !std::isfinite(point.width) || !std::isfinite(point.crossfall))
                return false;
            if (i > 0 && lane.GetPoint(i - 1).station > point.station) return false;
        }
    }
    return true;
}
} // namespace surfacelandxmlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xml"));
    KxSurface book(nullptr, QStringLiteral("S1"));
    book.AddPoint(7, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
    if (book.LoadLandXML(path, KxFeedback::Silent()) && !book.GetLane(7)) {
        kxfuzz::Require(surfacelandxmlfuzz::SoundSide(book, true) && surfacelandxmlfuzz::SoundSide(book, false),
                        "gapless lanes of finite points in station order");
    } else {
        kxfuzz::Require(book.GetLane(7) && book.GetLane(7)->GetPointCount() == 1, "a refused file leaves the book");
    }
    host.ForgetReports();
    return 0;
}
