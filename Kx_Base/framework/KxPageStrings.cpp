#include "framework/KxPageStrings.h"

void KxPageStrings::Make(std::int64_t, int, QString& firstPass, QString& secondPass)
{
    firstPass.clear();
    secondPass.clear();
}

bool KxPageStrings::Contains(const QString&, std::int64_t)
{
    return false;
}
