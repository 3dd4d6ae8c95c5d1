// A CARD/1 file of any bytes, read in batch mode as a point file and then as a polygon file, whose point file is
// the same bytes beside it (the header block checked, every record read).
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "card1/KxCard1File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxCard1File points(KxCard1File::kPointType);
    kxfuzz::ReadStdFile(points, data, size, QStringLiteral("input.asc"));
    KxCard1File polygons(KxCard1File::kPolygonType);
    kxfuzz::ReadStdFile(polygons, data, size, QStringLiteral("input.pol"));
    return 0;
}
