#pragma once
// KxRawGeodiFile: reads a Geodimeter raw file (label words "label=value", one to a line; raw type 2) line by line
// and hands its stations and targets to the caller through the item table of KxRawFile (ReadNext, then
// GetStationItem or GetTargetItem). The stake-out report is its caller; conversion into the native raw file is the
// Geodimeter converter's (rawconv/), not this reader's.
//
// A line's label is the number before an "=" among its first four characters; its value the text after the "=" up
// to the last character that is not blank (of the first 80). Labels with an item:
//   50 project 1, 53 team 2, 51 date 3, 52 time 4, 56 temperature 5, 74 pressure 6,
//   2 station name 10, 3 instrument height 11, 55 instrument number 12,
//   38, 37, 39 easting, northing, height: of the station (13, 14, 15) until a target was seen, then of the
//   target (50, 51, 52),
//   5 and 62 target name 30, 6 target height 31, 9 slope distance 40, 7 direction 41, 8 vertical angle 42,
//   11 horizontal distance 43, 10 height difference 45, 21 orientation 46, 80 stationing 54, 83 offset 55,
//   41, 40, 42 stake-out differences east, north, height (59, 60, 61) with their signs reversed, 4 code 71.
// Other lines are skipped.

#include "rawfile/KxRawFile.h"

class KxRawGeodiFile : public KxRawFile
{
public:
    explicit KxRawGeodiFile(KxFeedback& feedback);
    ~KxRawGeodiFile() override;

    /// Opens a file that DetectGeodiType takes (else its message through the feedback) for reading; 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;
    /// Whether the record holds a target name or a stake-out difference.
    bool HasTarget() const;

    /// The item a label fills (the coordinate labels as station items), 0 for a label that has none.
    static unsigned LabelItem(int label);

private:
    unsigned ReadLine(const QString& text, QString& name, int64_t* line);

    KxFeedback& m_feedbackRef;
};
