#include "rawfile/KxObsType.h"

namespace
{
constexpr KxFileTypeRegistry::Row kObsTypes[] = {{3, 6320}, {18, 6333}};
constexpr unsigned kObsDefaultSetting = 35;
} // namespace

KxObsType::KxObsType() : KxFileTypeRegistry(kObsTypes, kObsDefaultSetting)
{
}
