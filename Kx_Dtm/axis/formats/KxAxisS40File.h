#pragma once
// KxAxisS40File: alignments from a VESTRA S40 main-point file (format code 2017, read only). Records 140 and 240
// give main points, 141 only names an alignment; columns 4-8 hold the alignment number, which names the alignment
// "ANr " + those five characters. Each field is in metres (radians for the direction) when it holds a "." or a ",",
// else an integer (station, A, easting, northing in mm, radius in 0.1 mm, direction in 1e-7 rad). Column 33 gives
// the kind of the transition that ends at a main point: "B" Bloss curve, "F" S-shaped transition, "S" not supported
// (read as clothoid, 16071 in the error file), anything else a clothoid. The elements between main points follow the
// main point rule of data type 040 (KxAxisRebElement, S40 limits).
//
// The file is read once and its main points grouped by alignment name, in the order of first appearance, so a file
// of many alignments is read in linear time. A file without a name is read under the substitute name (warning
// 18438), which then finds no main point and fails.
//
// Units: metres, gon, curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
namespace kxaxiss40file
{
struct Content;
}
class KxReports;

class KxAxisS40File
{
public:
    static constexpr int kCode = 2017;

    /// Where the findings go (the error file; not owned). Null, the start: none.
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The name of a file that names no alignment (the collection's next free name); "1" unless set.
    void SetSubstituteName(const QString& name) { m_substitute = name; }

    /// Reads the alignments of the file and appends them to `axes` (the options are not used; may be null); 1 when
    /// every name gave an alignment, 0 after telling the feedback why.
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);

    /// The distinct names of the file ("ANr " + columns 4-8 of records 140, 141, 240) in the order of first
    /// appearance; their number (0 when the file cannot be opened).
    static int GatherNames(const QString& path, QStringList& names);
    /// Reads the main points of the axis's name into it; CheckLoaded(showMessages) of the axis, 0 without a main
    /// point of that name (16083 when the file holds none at all).
    int LoadDataTypeS40(KxAxis& axis, const QString& path, int showMessages, KxFeedback& feedback);

private:
    /// The alignment of the axis's name from the main points read.
    int Build(KxAxis& axis, const kxaxiss40file::Content& content, const QString& path, int showMessages,
              KxFeedback& feedback) const;

    KxReports* m_reports = nullptr;
    QString m_substitute = QStringLiteral("1");
};
