#pragma once
// KxGpsTrimbleFile: reads the GNSS set-out results of a Trimble DC file (GNSS type 21, "Trimble RTK (DC)") and
// hands them over as reference points and rovers through the item protocol of KxGpsFile.
//
// Records (columns from 0; type = first character (0-9, A = 10 ... Z = 35) x 10 + second digit; v(c) the number
// in the 16 characters from column c; u the unit factor of the header, metres per file unit):
//   00 header (line 1): "SC" at 4-5, unit at 41 ("2" international foot, "3" US survey foot), order at 44
//      ("1": north at 20, east at 36)
//   10 job name (item 1);  49 datum transformation: semi-major axis v(5) and inverse flattening v(21) (items 16,
//      17), rotations v(37), v(53), v(69) (8 to 10), shifts v(85), v(101), v(117) (11 to 13), scale v(133) (7)
//   65 local ellipsoid: semi-major axis v(4) and inverse flattening v(20) (items 14, 15)
//   57 antenna height of the reference v(4) (item 21);  66 reference point: name 4-19, latitude v(20),
//      longitude v(36), height v(52) (items 20, 26, 25, 27) and its grid coordinates from the file's points
//   69 point: name 4-19, coordinates v(20), v(36), height v(52), code 68-83 (the file's points)
//   A0 rover name 4-19 (item 40);  A5 stake-out differences: east v(20), north v(4), height v(36) (items 45 to
//      47), with the rover's measured position (42 to 44) and code (48) from the file's points
// Mended: an inverse flattening of 0 gives the semi-minor axis equal to the semi-major axis (a sphere) instead
// of a division by zero.

#include "fieldrep/KxDcPoints.h"
#include "fieldrep/KxGpsFile.h"

class KxFeedback;

class KxGpsTrimbleFile : public KxGpsFile
{
public:
    explicit KxGpsTrimbleFile(KxFeedback& feedback);
    ~KxGpsTrimbleFile() override;

    /// Opens a DC file for reading (message 5882 for another file); 1 on success.
    int Open(const QString& path, int mode) override;
    unsigned ReadNext(QString& name, int64_t* stamp) override;

    /// 21 when `path` begins with a DC header, else 0 (with `ask` message 5882 through `feedback`).
    static int CheckTrimbleGpsFile(const QString& path, int ask, KxFeedback& feedback);

private:
    unsigned ReadRecord(const QString& record, QString& name, int64_t* stamp);
    void SetReferenceGrid(const QString& name);
    void SetRoverPosition(const QString& record);
    double Value(const QString& record, int column) const;
    QString SemiMinor(const QString& record, int axis, int inverseFlattening) const;

    KxFeedback& m_feedback;
    KxDcPoints m_points{true};
};
