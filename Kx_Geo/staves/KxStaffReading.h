#pragma once
// NIVREADING and STAFFREDUCTION: one staff reading of a levelling line as the staff table reduces it, and the
// result of that reduction. Readings are in the staff's reading units, lengths in metres, temperatures in degrees
// Celsius (below -998.5: none measured).

#include <cstdint>

/// The fields of a levelling reading that the staff reduction reads.
struct NIVREADING
{
    std::int32_t staff = 0;       ///< number of the staff the reading was taken on (0: the standard staff)
    std::int32_t twoReadings = 0; ///< not 0 when `second` holds a second reading (right scale or a repetition)
    double first = 0;             ///< the reading of the left (or only) scale
    double second = 0;            ///< the second reading; used only with `twoReadings`
    double temperature = -999.0;  ///< air or staff temperature; below -998.5 none
};

/// The reduction of one reading; the field names are the keys of the trace.
struct STAFFREDUCTION
{
    double OBSL = 0; ///< first reading as used (its absolute value on a calibrated staff)
    double OBSR = 0; ///< second reading as used
    double CORL = 0; ///< calibration correction at the first reading (1/100 mm) divided by the staff's factor
    double CORR = 0; ///< the same at the second reading; 0 without one
    double LENL = 0; ///< first reading in metres
    double LENR = 0; ///< second reading in metres; 0 without one
    double LENO = 0; ///< mean of LENL and LENR with two readings, else LENL
    double TEMP = 0; ///< thermal correction (m)
    double LEN = 0;  ///< LENO + TEMP: the reduced reading
};
