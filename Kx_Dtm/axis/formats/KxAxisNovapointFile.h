#pragma once
// KxAxisNovapointFile: one alignment from a Novapoint file pair of one name (format code 2010, "*.TIT;*.NYL"; load
// only): the horizontal alignment in "*.TIT", the gradient in "*.NYL" (also gradient code 2107 on its own).
//
// TIT: an element is two consecutive lines that begin with "10" (the line after a first line is always taken as its
// second); fields of 11 columns from column 3: first line element number, start station, start radius, end
// radius; second line north and east of the start, north and east of the end, end station. The reader derives each
// start direction: a straight from its chord, an arc from the circle of its radius through both points (the
// shorter arc, the longer one when the stations say so), a transition and an arc after a transition from the
// direction of the element before. Gaps in the numbering warn 16062, a missing second line is error 16063, an arc
// whose chord exceeds its diameter is error 16064 and fails the load; errors close the summary with 16065.
//
// NYL: lines beginning with a blank are skipped, the first other line is a header, every further line a vertex:
// station, elevation and rounding radius separated by single blanks.
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisNovapointFile
{
public:
    static constexpr int kCode = 2010;
    static constexpr int kGradientCode = 2107;
    /// The closing text of the summary report when errors were written.
    static constexpr unsigned kErrorsText = 16065;

    /// Where the findings go (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry: the pair of the path (extensions "TIT" and "NYL") read into an alignment named after
    /// the file (16 characters) and appended to `axes`; 0 after "nothing done" when it cannot be read.
    int Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Reads the horizontal file and, when it exists and is not empty, the gradient file; the join check's result,
    /// 0 when the horizontal file cannot be opened, an arc cannot be built or a gradient file gives no vertex.
    int LoadNovapoint(KxAxis& axis, const QString& hzPath, const QString& vtPath);
    /// The horizontal elements of the TIT file; 0 when it cannot be opened or an arc cannot be built.
    int LoadNovapointHz(KxAxis& axis, const QString& path);
    /// The gradient of the NYL file; 1 when at least one vertex line was read.
    static int LoadNovapointVt(KxAxis& axis, const QString& path);

private:
    KxReports* m_reports = nullptr;
};
