#include "drawing/KxDrawResources.h"

#include "app/KxCoreServices.h"
#include "geometry/KxRect.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"

#include <cmath>

KxLineType* KxDrawResources::GetLineType(KxLineTypes* table, int number)
{
    return table && number != 0 ? table->GetLineType(number, 1) : nullptr;
}

KxLineType* KxDrawResources::GetLineType(KxLineTypes* table, const QString& name)
{
    return table ? table->GetLineType(LineTypeKey(name), 1) : nullptr;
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

void KxDrawResources::GetSymbolBox(const KxSymbol*, KxRect* box)
{
    box->SetRect(0.0, 0.0, 0.0, 0.0);
}

double KxDrawResources::GetSymbolMinDist(const KxSymbol*, double x, double y)
{
    return std::hypot(x, y);
}

KxPattern* KxDrawResources::GetPattern(const QString& name, int scope)
{
    return KxCoreServices::Get().GetPatterns()->GetPattern(name, 1, scope);
}

QString KxDrawResources::LineTypeName(const KxLineType* lineType)
{
    return lineType ? lineType->GetName() : QString();
}

QString KxDrawResources::SymbolName(const KxSymbol*)
{
    return QString();
}

QString KxDrawResources::PatternName(const KxPattern* pattern)
{
    return pattern ? pattern->GetName() : QString();
}
