#pragma once
// KxRawInstrCheck: which instrument the slope distances of a calibration belong to. It counts the centric slope
// distances (codes 20 and 30, at least 0.05 mm) of the loaded raw data per instrument number of their stations (the
// instrument of a station is that of its first reading). When they all come from one numbered instrument, that one
// is taken; otherwise the user is asked for the number (KxInstrNumberDecision). The instrument record of the
// calibration is then a copy of the table's record (the standard instrument for a number the table does not
// define); a number the table does not define is first completed in the instrument editor
// (KxInstrumentEditDecision). UI thread only.

#include "calib/KxInstrNumberDecision.h"

#include <QPoint>
#include <optional>

class KxEdmCalibration;
class KxFeedback;
class KxInstruments;
class KxRawData;

/// The slope distances per instrument number and in all.
struct KxRawInstrCounts
{
    KxInstrNumberDecision::Counts counts{};
    int total = 0;
    /// The lowest number with a distance, else 0.
    int Candidate() const;
};

class KxRawInstrCheck
{
public:
    static KxRawInstrCounts CountSlopeDistances(KxRawData& data);

    /// Decides the instrument and puts its record into the calibration (a record of that number already held
    /// stays). `noNumber` is set when the distances carried no instrument number (the chosen number then stands for
    /// the stations without one: use 0). False when there is no station (message 21792), the question or the
    /// editor was not confirmed. `editorAt`: the screen position of the instrument editor's top-left corner.
    static bool Check(KxRawData& data, KxInstruments& table, KxEdmCalibration& calib, KxFeedback& feedback,
                      bool& noNumber, const std::optional<QPoint>& editorAt = std::nullopt);
};
