#pragma once
// KxAxisCard1File: alignments of a CARD/1 "ASCIBAHN" file (format code 2001, "*.ABA"; load only). A text file of
// typed records, at most 121 characters a line: the header "00" first (columns 23-24 "4." select the version-4
// column layout, anything else version 3), per alignment its heading "11AH" (number, kind), its name "20",
// horizontal elements "01" (station, length, radius, type, direction) each placed by the start coordinates "10"
// after it, gradient vertices "03", superelevations "06" and station gaps "12FS". Every record names its
// alignment by the number field (compared without surrounding blanks).
//
// The user checks alignments in the choice (KxAxisCard1Decision, "number|name|kind" rows); each checked one becomes
// an alignment named "CARD1-" + number with the CARD/1 name as description. The file is read once for all chosen
// alignments: the records are grouped by alignment, so a transition's end radius is the next "01" record of the
// same alignment and a vertex's successor the next "03" record of it. A later "10" record more than 1 mm from the
// end of the element before writes 16082 (the element still starts at that end); element types "5" to "9" and "A"
// are read as clothoids with 16071. Superelevations become the alignment's pavement book and station gaps its
// station equations, both handed to the collection (KxAxisLoadAddition).
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include "axis/KxAxisFormats.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisCard1File
{
public:
    static constexpr int kCode = 2001;
    /// Characters of a line that are read.
    static constexpr int kLineWidth = 121;

    /// Where the findings go (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry: the choice of the alignments (through the feedback), then ReadChosen. 0 when the file
    /// is no CARD/1 file (told with file, line and reason), holds no alignment, or the choice is cancelled or empty.
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions);
    /// Reads the chosen alignments ("number|name" each) in one pass over the file; those that give no element are
    /// left out. 1 when the file was read, 0 when it cannot be opened or does not begin with a header.
    int ReadChosen(const QString& path, const QStringList& chosen, std::vector<std::unique_ptr<KxAxis>>& axes,
                   std::vector<KxAxisLoadAddition>& additions);

    /// The alignments of the file as "number|name|kind" rows in file order (kind as text 18074); their number, 0
    /// when the file cannot be opened or does not begin with a header (the rows then unchanged).
    static int LoadCard1Names(const QString& path, QStringList& rows);
    /// The composite station of 15 columns from the column (from 0): sign, kilometres, separator, metres,
    /// millionths.
    static double LoadCard1Station(const QString& line, int start);
    /// The composite elevation of 11 columns from the column (from 0): sign, thousands, metres, millionths.
    static double LoadCard1Elevation(const QString& line, int start);

private:
    KxReports* m_reports = nullptr;
};
