#include "tp3/KxTopcon.h"

namespace kxtopcon
{
KxTopcon::Kit* g_installedKit = nullptr;
} // namespace kxtopcon

void KxTopcon::Install(Kit* kit)
{
    kxtopcon::g_installedKit = kit;
}

KxTopcon::Kit* KxTopcon::GetKit()
{
    return kxtopcon::g_installedKit;
}

int KxTopcon::PreScan(const QString& path, QStringList& surfaces)
{
    Kit* kit = GetKit();
    return kit ? kit->PreScan(path, surfaces) : 0;
}

int KxTopcon::LoadDTM(const QString& path, std::uint32_t tin, KxPointArray& store, KxUIntArray& triangles,
                      KxUIntArray& lines)
{
    Kit* kit = GetKit();
    return kit ? kit->LoadDTM(path, tin, store, triangles, lines) : 0;
}

int KxTopcon::SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount, const double* coordinates,
                      std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                      const std::uint32_t* lines, const KxDoubleArray& controlValues,
                      const KxStringArray& controlNames, const std::vector<tagTP3LINE>* polylines,
                      KxPointArray* store)
{
    Kit* kit = GetKit();
    return kit ? kit->SaveDTM(path, name, pointCount, coordinates, triangleCount, triangles, lineCount, lines,
                              controlValues, controlNames, polylines, store)
               : 0;
}
