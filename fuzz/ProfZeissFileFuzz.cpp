// The Zeiss recording-file reader on any bytes: the file check and the reading of every variant end; every point it
// files has finite values and belongs to a cross section it names, and it never files more points than lines.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfZeissFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxprofzeissfilefuzz
{
bool Finite(const PTPROF& point)
{
    return std::isfinite(point.offset) && std::isfinite(point.station) && std::isfinite(point.elevation);
}
} // namespace kxprofzeissfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.dat"));
    KxProfZeissFile file(KxFeedback::Silent());
    // The answer is only checked for its range and does not steer the reading: every variant is
    // read below, even when the check found none.
    const int checked = file.CheckFile(input);
    kxfuzz::Require(checked >= KxProfZeissFile::kNoVariant && checked <= KxProfZeissFile::kLevelRecE,
                    "the check tells a known variant");
    // The added 1 covers a last line without a line end: "a\nb" counts 2, and an empty input
    // counts 1.
    const int lines =
        static_cast<int>(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).count('\n')) + 1;
    // Counting up with an int relies on the variants having consecutive values between these two.
    for (int variant = KxProfZeissFile::kTachymeterRec500; variant <= KxProfZeissFile::kLevelRecE; ++variant) {
        // The profiles are new for each variant while the file object stays the same. Its point
        // count and its sections must therefore describe the latest Read alone; a count added up
        // over the variants could exceed the number of lines.
        KxProfilesFacade profiles(nullptr);
        file.SetAxisName(QStringLiteral("F"));
        file.Read(profiles, input, variant);
        kxfuzz::Require(file.WasOpened(), "a written input opens");
        std::int64_t points = 0;
        for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
            const KxProfile* profile = profiles.GetProfile(k);
            for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
                kxfuzz::Require(kxprofzeissfilefuzz::Finite(profile->GetPoint(p)), "points have finite values");
            // Points of other profile types are checked for finite values but left out of this
            // sum, which is compared with the reader's own count as a lower bound.
            if (profile->GetType() == KxProfile::kCrossSection) points += profile->GetPointCount();
        }
        kxfuzz::Require(points <= file.GetPointCount(), "every cross-section point is counted");
        kxfuzz::Require(file.GetPointCount() <= lines, "no more points than lines");
        // The sections are looked up by pointer in this pass's profiles, so one left from an
        // earlier variant would not be found.
        for (const KxProfile* section : file.GetSections())
            kxfuzz::Require(profiles.GetProfileIndex(section) >= 0, "a named cross section is in the profiles");
    }
    host.ForgetReports();
    return 0;
}
