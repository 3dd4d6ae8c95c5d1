#include "gnd/KxGNDFile.h"

namespace kxgndfile
{
KxGNDFile::Maker& Installed()
{
    static KxGNDFile::Maker maker;
    return maker;
}
} // namespace kxgndfile

void KxGNDFile::SetMaker(Maker maker)
{
    kxgndfile::Installed() = std::move(maker);
}

std::unique_ptr<KxGNDFile> KxGNDFile::Create()
{
    const Maker& maker = kxgndfile::Installed();
    return maker ? maker() : nullptr;
}
