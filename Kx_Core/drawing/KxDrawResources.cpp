#include "drawing/KxDrawResources.h"

KxLineType* KxDrawResources::GetLineType(KxLineTypes*, int)
{
    return nullptr;
}

KxLineType* KxDrawResources::GetLineType(KxLineTypes*, const QString&)
{
    return nullptr;
}

QString KxDrawResources::LineTypeKey(const QString& name)
{
    const QString key = name.trimmed();
    return key.isEmpty() ? QStringLiteral("1") : key;
}

KxSymbol* KxDrawResources::GetSymbol(KxSymbols*, int)
{
    return nullptr;
}

KxSymbol* KxDrawResources::GetSymbol(KxSymbols*, const QString&)
{
    return nullptr;
}

KxSymbol* KxDrawResources::GetSymbolDataSet(KxSymbols*, const QString&, int)
{
    return nullptr;
}

bool KxDrawResources::HasCenter(const KxSymbol*)
{
    return false;
}

KxPattern* KxDrawResources::GetPattern(const QString&, int)
{
    return nullptr;
}

QString KxDrawResources::LineTypeName(const KxLineType*)
{
    return QString();
}

QString KxDrawResources::SymbolName(const KxSymbol*)
{
    return QString();
}

QString KxDrawResources::PatternName(const KxPattern*)
{
    return QString();
}
