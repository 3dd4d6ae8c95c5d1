#include "settings/KxOfferedTypes.h"

#include "stdfile/KxStdType.h"

#include <algorithm>

std::vector<unsigned> KxOfferedTypes::BuiltInTypes(KxStdType* types)
{
    std::vector<unsigned> result;
    if (!types)
        return result;
    const int count = types->GetTypeCount(0, 1) - types->GetUserCount();
    for (int i = 0; i < count; ++i)
        result.push_back(types->GetType(i, 0, 1));
    return result;
}

QString KxOfferedTypes::MaskFromCheck(const QString& check, const std::vector<unsigned>& types)
{
    QString mask;
    for (const unsigned type : types) {
        const bool offered = type >= unsigned(check.size()) || check[qsizetype(type)] == kOffered;
        mask.append(offered ? kOffered : kNotOffered);
    }
    return mask;
}

QString KxOfferedTypes::CheckFromMask(QString& mask, const std::vector<unsigned>& types, unsigned load, unsigned save)
{
    unsigned largest = 0;
    for (const unsigned type : types)
        largest = std::max(largest, type);
    QString check(qsizetype(largest) + 1, kOffered);
    mask = mask.leftJustified(qsizetype(types.size()), kOffered, true);
    for (size_t j = 0; j < types.size(); ++j) {
        const unsigned type = types[j];
        if (j == 0 || type == load || type == save)
            mask[qsizetype(j)] = kOffered;
        check[qsizetype(type)] = mask[qsizetype(j)];
    }
    return check;
}
