// The instrument table GERAET.DAT of any bytes, read as the global file of an instrument table and written back.
#include "KxFuzzTable.h"
#include "tachy/KxInstruments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::ReadTable<KxInstruments>(data, size, QStringLiteral("GERAET.DAT"), [](KxInstruments& table) {
        table.LoadInstruments();
        kxfuzz::Require(table.GetInstrument(0) != nullptr, "no standard instrument after loading");
    });
    return 0;
}
