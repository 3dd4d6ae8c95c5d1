// The NTv2 grid reader on any bytes, in its binary and its ASCII form: the headers are checked against the data
// present, and points at the corners and the middle of every sub-grid load its nodes and shift both ways.
#include "KxFuzzHost.h"
#include "datumtrans/KxNTv2Grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.gsb"));
    for (bool binary : {true, false}) {
        KxNTv2Grid grid;
        if (grid.Open(path, binary) != KxNTv2Grid::Problem::None)
            continue;
        kxfuzz::Require(static_cast<int>(grid.GetSubGrids().size()) == grid.GetNumFile(),
                        "a usable grid holds NUM_FILE sub-grids");
        const std::vector<KxNTv2Grid::SubGrid> subGrids = grid.GetSubGrids();
        for (const KxNTv2Grid::SubGrid& g : subGrids) {
            for (double fx : {0.0, 0.5, 1.0}) {
                double lon = -(g.eLong + fx * (g.wLong - g.eLong)) / 3600.0;
                double lat = (g.sLat + fx * (g.nLat - g.sLat)) / 3600.0;
                grid.ShiftLonLat(lon, lat, true);
                grid.ShiftLonLat(lon, lat, false);
            }
        }
    }
    host.ForgetReports();
    return 0;
}
