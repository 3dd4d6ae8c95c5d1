// The affine mesh file on any bytes: every triangle read in both directions, tested and applied at its vertices.
#include "KxFuzzHost.h"
#include "datumtrans/KxAffineMesh.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    const QStringList lines = kxfuzz::TextOf(data, size).split(u'\n');
    for (bool forward : {true, false}) {
        KxAffineMesh::Scan(lines, forward, [](const KxAffineMesh::Triangle& t) {
            double east = 0, north = 0;
            KxAffineMesh::IsInside(t, t.east + t.d2e / 3, t.north + t.d3n / 3);
            KxAffineMesh::DistanceTo(t, t.east, t.north);
            KxAffineMesh::Apply(t, t.east, t.north, east, north);
            return true;
        });
    }
    return 0;
}
