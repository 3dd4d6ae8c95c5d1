// KxStdFile's line building from point marks; KxLineBuilder does the work.

#include "stdfile/KxLineBuilder.h"
#include "stdfile/KxStdFile.h"

void KxStdFile::MakeLinesFromPoints(KxPointArray* points, LineList* lines, int divide)
{
    KxLineBuilder(points, lines).FromPoints(divide);
}

void KxStdFile::MakeLinesFromNumber(KxPointArray* points, LineList* lines, int equal, int divide)
{
    KxLineBuilder(points, lines).FromNumber(equal, divide);
}

void KxStdFile::MakeLinesFromCode(KxPointArray* points, LineList* lines, int equal, int divide)
{
    KxLineBuilder(points, lines).FromCode(equal, divide);
}

void KxStdFile::MakeLinesFromPtCode(KxPointArray* points, LineList* lines, int equal, int divide, int forward)
{
    KxLineBuilder(points, lines).FromPtCode(equal, divide, forward);
}

int KxStdFile::TransformLinecode(const QString& code, const std::vector<QString>& lineCodes)
{
    return KxLineBuilder::TransformLinecode(code, lineCodes);
}

void KxStdFile::ReleaseLines(LineList* lines)
{
    KxLineBuilder::ReleaseLines(lines);
}
