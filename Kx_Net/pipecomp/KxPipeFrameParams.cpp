/*
 * Reads a frame parameter file in two passes over the same open file: first each line as a
 * possible parameter on top of the defaults, then, if a head is wanted, the drawing elements. The
 * first pass also counts the lines, which the second needs as its end.
 */
#include "pipecomp/KxPipeFrameParams.h"

#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

KxPipeFrameParams::Values KxPipeFrameParams::Defaults()
{
    Values r{};
    const std::pair<int, double> defaults[] = {{2, 1.5},  {5, 1.5},   {6, 0.5},  {11, 2},  {14, 28},    {16, 14.85},
                                               {19, 68},  {21, -18},  {22, -25.5}, {25, 0.18}, {33, 1}, {34, 0.1},
                                               {35, 28},  {37, 38},   {38, 0.25}, {65, 12}, {66, 28}};
    for (const auto& [number, value] : defaults)
        r[static_cast<std::size_t>(number)] = value;
    return r;
}

bool KxPipeFrameParams::ReadLine(const QString& line, Values& values)
{
    if (line.size() <= 3 || (line.at(0) != u'R' && line.at(0) != u'r')) return false;
    // With a separator the number ends at it: the column rule would read the value's digits of "R1|1.5" as R11.
    const qsizetype bar = line.indexOf(u'|');
    // "R021 -20" has no bar: the number comes from "021" and the value from index 4. In "R21|-20"
    // the bar at index 3 ends the number, and the value follows it.
    const bool separated = bar > 1;
    const std::int64_t number = separated ? GetInt(line, 1, bar - 1) : GetInt(line, 1, 3);
    if (number < 1 || number > kCount) return false;
    const qsizetype from = separated ? bar + 1 : 4;
    // A parameter line without a value sets 0, so "R021" replaces the default -18 by 0.
    values[static_cast<std::size_t>(number)] = from < line.size() ? GetDouble(line, from, line.size() - from, 1) : 0.0;
    return true;
}

std::optional<KxPipeFrameParams::Values> KxPipeFrameParams::Load(const QString& path, KxFeedback& feedback,
                                                                 KxDrawBase* head)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return std::nullopt;
    Values values = Defaults();
    QString line;
    std::uint64_t lines = 0;
    // Lines that set nothing are ignored here, and a repeated parameter keeps its last value.
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n, ++lines)
        ReadLine(line, values);
    if (head) {
        // The drawing part in paper cm relative to the head anchor: an identity sheet, whatever the file's lines.
        KxDrawBase drawing;
        if (lines > 0) drawing.LoadMetaFile(&file, 1, static_cast<std::int64_t>(lines), 0, nullptr, feedback);
        drawing.Close();
        head->Clear(1);
        // The elements are copied because drawing is local to this block; the head must own
        // elements that outlast it.
        for (const tagDRAWDESC* e = drawing.GetElements(); e; e = e->pNext)
            if (tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1)) head->AddElement(copy, 0);
    }
    file.Close();
    return values;
}
