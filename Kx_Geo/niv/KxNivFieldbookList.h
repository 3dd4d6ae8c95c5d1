#pragma once
// KxNivFieldbookList: the fieldbook list of loaded levelling lines, without adjusting them, through the report
// templates "Niv.ListLine1" to "Niv.ListLine6" of the list file: per line a header (1 simple, 2 two-scale), one row
// per sight (3, simple staves) or per set-up (4, two-scale staves) with reduced readings and heights relative to
// the section's first point, and the line's sums (5 simple, 6 two-scale). It is the body of KxNivLine::ListFieldbook
// and KxNivPart::ListFieldbook (defined in KxNivFieldbookList.cpp).
//
// Readings are reduced with the staff of their number (KxNivPart::ReducedReading); distance sums follow the 20 m
// rule, the row distances are the stored ones. Values go to the templates as texts with the decimals of the list:
// readings and heights 7, distances 4, corrections 3, temperature and pressure 3. Lengths in metres.

#include <QString>

class KxNivLine;
class KxNivPart;
class KxObjectTypes;
class KxReports;
struct NIVSIGHT;

class KxNivFieldbookList
{
public:
    /// Header, every section, then the sums; 1 when listed (also for a line without sections), 0 when a template
    /// is missing.
    static int ListLine(const KxNivLine& line, KxReports& reports, int twoScale, int withTime);
    /// "Niv.ListLine1" (simple) or "Niv.ListLine2" (two-scale); 0 when missing.
    static int ListHeader(const KxNivLine& line, KxReports& reports, int twoScale, int withTime);
    /// 1 for a section without sights, else the rows ("Niv.ListLine3" or "Niv.ListLine4"; 0 when missing).
    static int ListPart(const KxNivPart& part, KxReports& reports, int twoScale);
    /// One row per sight except profile points.
    static int ListSimple(const KxNivPart& part, KxReports& reports);
    /// One row per fore sight, paired with the last back sight before it.
    static int ListTwoScale(const KxNivPart& part, KxReports& reports);

    /// The reports a line lists into: those of its first section; null without a section.
    static KxReports* ReportsOf(const KxNivLine& line);

private:
    /// "$TEXT", "$LAYER", "$INFO1" and "$INFO2"... of the sight's point code; its type is looked up in `types`
    /// (null: none).
    static void SetPointCode(KxReports& reports, const NIVSIGHT& sight, KxObjectTypes* types);
};
