#pragma once
// KxDtmReb58File: the triangle (058) and line (049) records of an REB terrain-model file read and written.
//
// Columns count from 1; a name field holds a point name right-aligned with blanks on the left.
// 058 as read: "58" in 1-2, the horizon in 8-9, corner name fields of 8 characters in 23-30, 33-40 and 43-50.
// 058 as written (50 characters): "58", the horizon right-aligned in 6-9, the running number of the triangle in
// 11-20 and the corner names right-aligned in 7 columns at 24-30, 34-40 and 44-50 (a longer name keeps its last 7
// characters, a longer number its last digits).
// 049 as read: "49" in 1-2, the horizon in 8-9, the sequence number in 11-12 (2 or more continues the line of the
// previous record) and up to seven name fields of 8 characters at 13, 23, ..., 73; blank fields are skipped and a
// record beginning "49  1  " (a border segment of the single-line layout) is passed over.
// 049 as written (80 characters): connected lines (line number in 3-5, "R" border or hole / "T" breakline in 6,
// horizon in 8-9, sequence in 11-12, up to seven names a record) or single lines (kind "1" / "2" in 5, horizon in
// 8-9, the two ends of one segment at 13 and 23).
//
// The reader checks the horizon field of every 058 and 049 record and stops at the first record it cannot read,
// with its line number and the reason. Pure computation, any thread.

#include "model/KxDtmNativeFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

/// One 058 record of the chosen horizon.
struct KxDtmReb58Triangle
{
    std::array<QString, 3> names; ///< the corner names, without the blanks of their fields
    std::int64_t line = 0;        ///< the line of the record in the file, from 1
};

/// One chain of model lines to write as 049 records.
struct KxDtmReb58Chain
{
    int kind = 2; ///< 0 outer border, 1 hole, 2 breakline
    QStringList names;
};

class KxDtmReb58File
{
public:
    /// The 049 layouts of the writer.
    static constexpr int kConnectedLines = 1;
    static constexpr int kSingleLines = 2;

    /// The horizons of the 058 records in the order first met; false with the defect when a horizon field holds no
    /// number.
    static bool Horizons(const QStringList& lines, std::vector<int>& horizons, KxDtmFileDefect& defect);
    /// The 058 records of one horizon in file order.
    static bool ReadTriangles(const QStringList& lines, int horizon, std::vector<KxDtmReb58Triangle>& triangles,
                              KxDtmFileDefect& defect);
    /// The breaklines of one horizon as chains of names: a record with a sequence number of 2 or more continues
    /// the chain of the previous record, any other starts a new one.
    static bool ReadLines(const QStringList& lines, int horizon, std::vector<QStringList>& chains,
                          KxDtmFileDefect& defect);

    /// The 058 record of the triangle with the running number `number`.
    static QString FormatTriangle(int horizon, std::int64_t number, const std::array<QString, 3>& names);
    /// The 049 records of the chains of kinds 0, 1 and 2 in the layout (1 connected, 2 single lines); chains of
    /// other kinds are skipped. `lineNumber` counts the chains written over calls (connected lines).
    static QStringList FormatLines(int layout, int horizon, const std::vector<KxDtmReb58Chain>& chains,
                                   std::int64_t& lineNumber);
};
