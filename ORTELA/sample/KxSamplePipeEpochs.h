#pragma once
// KxSamplePipeEpochs: three epoch projects of a retaining wall south of the storage yard, for the pipe comparison
// ("Rohrverschiebungen vergleichen"): "Epoche1.KX", "Epoche2.KX" and "Epoche3.KX", dated 1 March 2026, 1 September
// 2026 and 1 March 2027 (8:00). Each holds the wall's twelve points M1 to M12 (without object type, as the 3D
// points of the job; a point every 5 m from 385500 / 5712290 eastwards, the heights 114.000 to 114.550), the wall's
// crown as the polyline MAUER-1 through them, and the two inclinometer pipes R1 and R2 behind the wall, as the pipe
// editor writes them: heads at 385510 / 5712295 / 114.300 and 385540 / 5712295 / 114.600, vertical, 20 m long, the
// A axis at 100 gon, 70 mm wide, a record every metre from 1 m to 20 m down.
//
// True movements (the first epoch is the reference, e = 0, 1, 2 the epoch's number less one; k the point's number,
// i the record's number 1 to 20, p 1 for R1 and 2 for R2):
//   point Mk:  east + 0.001 e (k mod 4 + 1), north - 0.0015 e (k mod 3 + 1), height - 0.0005 e² (k mod 2 + 1) (m);
//   record i of pipe p:  along 0.1 e i, A 0.25 p e (21 - i), B -0.15 e i (mm): the A shifts grow towards the head.

#include <QString>

class KxFeedback;

class KxSamplePipeEpochs
{
public:
    /// Writes the three projects into the folder (made when missing). False when one could not be written.
    static bool Write(const QString& folder, KxFeedback& feedback);
};
