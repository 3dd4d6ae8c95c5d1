// KxStdFile's line building from point marks; KxLineBuilder does the work.

#include "stdfile/KxLineBuilder.h"
#include "stdfile/KxStdFile.h"

void KxStdFile::MakeLinesFromPoints(KxPointArray* points, LineList* lines, int divide)
{
    // This entry point takes no `equal` argument, so a fixed 0 goes in its place; the 1 sets it
    // apart from the entry points below, which pass 2 to 5.
    KxLineBuilder::BuildFromUserSlots(points, lines, 1, 0, divide);
}

void KxStdFile::MakeLinesFromNumber(KxPointArray* points, LineList* lines, int equal, int divide)
{
    KxLineBuilder::BuildFromUserSlots(points, lines, 2, equal, divide);
}

void KxStdFile::MakeLinesFromCode(KxPointArray* points, LineList* lines, int equal, int divide)
{
    KxLineBuilder::BuildFromUserSlots(points, lines, 3, equal, divide);
}

void KxStdFile::MakeLinesFromPtCode(KxPointArray* points, LineList* lines, int equal, int divide, int forward)
{
    // Any nonzero `forward` selects 4 and zero selects 5, so both directions share this entry
    // point and differ in nothing else that is handed on.
    KxLineBuilder::BuildFromUserSlots(points, lines, forward ? 4 : 5, equal, divide);
}

int KxStdFile::TransformLinecode(const QString& code, const std::vector<QString>& lineCodes)
{
    return KxLineBuilder::TransformLinecode(code, lineCodes);
}

void KxStdFile::ReleaseLines(LineList* lines)
{
    KxLineBuilder::ReleaseLines(lines);
}
