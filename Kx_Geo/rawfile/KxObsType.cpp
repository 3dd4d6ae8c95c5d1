/*
 * Feeds a fixed table of two types to the base registry; CreateObsFile takes just a file name and
 * consults no type.
 */
#include "rawfile/KxObsType.h"

#include "obs/KxObsFile.h"

namespace
{
constexpr KxFileTypeRegistry::Row kObsTypes[] = {{3, 6320}, {18, 6333}};
constexpr unsigned kObsDefaultSetting = 35;
} // namespace

KxObsType::KxObsType() : KxFileTypeRegistry(kObsTypes, kObsDefaultSetting)
{
}

std::unique_ptr<KxObsFile> KxObsType::CreateObsFile(const QString& fileName) const
{
    return std::make_unique<KxObsFile>(fileName);
}
