/*
 * Tallies usable slope distances by station instrument number, settles on one number and makes
 * sure the calibration holds a record for it. Check runs the tally, asks the user when it gives no
 * single non-zero number, then fills the calibration's record from the instrument table. Questions
 * go through KxFeedback, so the logic opens no window itself.
 */
#include "calib/KxRawInstrCheck.h"

#include "calib/KxCalibTexts.h"
#include "calib/KxEdmCalibration.h"
#include "calib/KxInstrumentEditDecision.h"
#include "platform/KxTrace.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>

// 0 has two meanings: no distances at all, or distances from stations with number 0. Check asks
// the user in both cases.
int KxRawInstrCounts::Candidate() const
{
    for (size_t n = 0; n < counts.size(); ++n)
        if (counts[n] > 0) return static_cast<int>(n);
    return 0;
}

KxRawInstrCounts KxRawInstrCheck::CountSlopeDistances(KxRawData& data)
{
    KxRawInstrCounts result;
    for (int64_t s = 0; s < data.GetStationCount(); ++s) {
        KxRawStation* station = data.GetStation(s);
        const int n = station->GetFirstInstrument();
        kxw::Trace(QStringLiteral("Instr.CheckRawInstr: Station-InstrNo=%d"), n);
        // The number indexes the counts, so a station outside 0 to 99 is left out of the total as
        // well.
        if (n < 0 || n > 99) continue;
        kxw::Trace(QStringLiteral("Instr.CheckRawInstr: TarCount=%Id"), station->GetReadingCount());
        for (int64_t i = 0; i < station->GetReadingCount(); ++i) {
            const KxRawReading& r = *station->GetReadingPtr(i);
            if ((r.code != 20 && r.code != 30) || std::fabs(r.dist) < 0.00005) continue;
            kxw::Trace(QStringLiteral("Instr.CheckRawInstr: Target Code=%d Di=%.3f Ino=%d"), static_cast<int>(r.code),
                       r.dist, r.instr);
            ++result.counts[static_cast<size_t>(n)];
            ++result.total;
        }
    }
    return result;
}

bool KxRawInstrCheck::Check(KxRawData& data, KxInstruments& table, KxEdmCalibration& calib, KxFeedback& feedback,
                            bool& noNumber, const std::optional<QPoint>& editorAt)
{
    noNumber = false;
    if (data.GetStationCount() == 0) {
        feedback.Ask(kxcalib::InstrModule(), kxcalib::kHelpId, kxcalib::kPicture, kxcalib::kFlags, 21792u);
        return false;
    }
    const KxRawInstrCounts counted = CountSlopeDistances(data);
    int number = counted.Candidate();
    kxw::Trace(QStringLiteral("Instr.CheckRawInstr: InstrNo=%d"), number);
    // With 12 distances under 3 and 5 under 7 the candidate is 3, but 17 differs from 12, so the
    // user is asked. With 12 under 3 alone, 3 is taken silently.
    if (number == 0 || counted.total != counted.counts[static_cast<size_t>(number)]) {
        KxInstrNumberDecision decision(counted.counts);
        if (!feedback.Decide(decision) || !KxInstrNumberDecision::IsValidNumber(decision.number)) return false;
        // Must be read before the chosen number replaces the counted one.
        noNumber = number == 0;
        number = decision.number;
    }
    const KxInstrument* held = calib.GetInstrument();
    // A held record with the same number stays, which keeps edits made to it before a reload.
    if (!held || held->GetNumber() != number) {
        const KxInstrument* source = table.GetInstrument(number);
        auto record = std::make_unique<KxInstrument>(1);
        if (source) source->CopyTo(*record);
        // Set after the copy, so the record bears the wanted number even when the source is the
        // standard instrument.
        record->SetNumber(number);
        if (source) record->SetName(source->GetName());
        calib.SetInstrument(std::move(record));
    }
    if (!table.IsFreeNumber(number)) return true;
    // The editor works directly on the calibration's record, so SetInstrument has to come first.
    KxInstrumentEditDecision edit(*calib.GetInstrument());
    edit.SetTopLeft(editorAt);
    return feedback.Decide(edit);
}
