#pragma once
// KxAxisToporailFile: one alignment in the fixed-column text files of Toporail 2 (format code 2013, gradient code
// 2110): "*.ET" the horizontal elements without stations, "*.EP" the gradient, "*.EKM" the horizontal elements with
// stations and station gaps.
//
// Horizontal records (ET, EKM; lines of up to 100 characters): column 1 "D" straight, "C" arc (R2 taken equal to
// R1), "R" clothoid, all of curvature law 1; "/" a station gap before the next element; other lines are ignored. A
// line whose columns 9, 27 and 40 hold "." carries a station (station 2-13, x 20-32, y 33-45, direction 46-55,
// length 56-65, R1 66-76, R2 77-87), any other not (x 9-21, y 22-34, direction 35-44, length 45-54, R1 55-65, R2
// 66-76: it starts at the running station). A gap is taken at the next element with a station (its x, y and
// station). Gradient records (EP; up to 90 characters): column 1 "d" straight grade or "c" circular rounding, x 9-21
// and y 22-34 of the record's start on the alignment (taken from the first record only, which places the gradient
// by its station on the alignment, 16091 when it lies off it), grade 35-44 (per mille), length 45-54, radius 55-65
// (signed, negative in a sag), elevation 77-86; rebuilt into intersection points by KxAxisGradeChain.
//
// Reading (Read): ET or EP chosen: the pair ET + EP; EKM chosen: that file alone. Each file is checked for at least
// one element line (18040). Then the name dialog (KxAxisNameDecision 18040: name, and the start station to which an
// ET alignment is moved); gaps of an EKM file are handed to the collection as station equations (SetGaps). Writing
// (Write): ET + EP as a pair (KxAxisFilePair), elements of kinds without a letter written with a blank one (the save
// warns of them, 18405), the gradient from the horizontal start on as straight and rounding records.
//
// Units: metres, gon (clockwise from north), grades per mille, x east, y north, radii signed as their curvature
// (positive: curving right). UI thread only.

#include "axis/KxAxesFacade.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisToporailFile
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCode = 2013;
    static constexpr int kGradientCode = 2110;
    using StationGap = KxAxesFacade::StationGap;

    /// The collection's next free name, which the name dialog proposes.
    void SetProposedName(const QString& name) { m_proposed = name; }
    /// The station gaps of the last read EKM file (x, y, station ahead).
    const std::vector<StationGap>& GetGaps() const { return m_gaps; }

    /// The dispatch's entry: reads the files of the path into one new alignment appended to `axes`; 1, or 0 (after
    /// telling the feedback, or when the name was not confirmed). The options are not used (may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the first alignment of `axes` as ET + EP; 1 when written (also without horizontal elements, which
    /// writes nothing), 0 on a cancel, an overflow or a write failure (the old files kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts ------------------------------------------------------------------------------------------

    /// Whether the file has at least one element line (horizontal: "R", "C", "D"; gradient: "c", "d"); false
    /// after 18040 ("AxisFile") when it has none, false without message when it cannot be opened.
    static bool CheckFile(const QString& path, bool gradient, KxFeedback& feedback);
    /// Reads the files whose names are not empty and not empty files into the empty alignment; the result of the
    /// join check (with report: 16000 for an alignment without elements).
    static int LoadToporail(KxAxis& axis, const QString& etPath, const QString& epPath, const QString& ekmPath,
                            std::vector<StationGap>* gaps, int report, KxFeedback& feedback);
    /// The elements of a horizontal file; 1 when one was added. gaps may be null.
    static int LoadToporailHz(KxAxis& axis, const QString& path, std::vector<StationGap>* gaps);
    /// The gradient of an EP file (also gradient code 2110); 1 when a record was read.
    static int LoadToporailVt(KxAxis& axis, const QString& path, KxFeedback& feedback);
    /// The lines of the ET file; false after a note when a number does not fit its mask.
    static bool SaveToporailHz(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);
    /// The lines of the EP file; false after a note when a number does not fit its mask.
    static bool SaveToporailVt(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);

private:
    /// The lines of one of the files (cut to their record width), and whether the file was there, not empty.
    struct FileLines
    {
        QStringList lines;
        bool exists = false;
    };
    /// CheckFile over the lines read from path.
    static bool CheckLines(const QString& path, const QStringList& lines, bool gradient, KxFeedback& feedback);
    /// LoadToporail over the lines read from the files.
    static int LoadLines(KxAxis& axis, const FileLines& et, const FileLines& ep, const FileLines& ekm,
                         std::vector<StationGap>* gaps, int report, KxFeedback& feedback);
    /// LoadToporailHz and LoadToporailVt over the lines read from the file.
    static int TakeHzLines(KxAxis& axis, const QStringList& lines, std::vector<StationGap>* gaps);
    static int TakeVtLines(KxAxis& axis, const QStringList& lines, KxFeedback& feedback);

    QString m_proposed = QStringLiteral("1");
    std::vector<StationGap> m_gaps;
    KxReports* m_reports = nullptr;
};
