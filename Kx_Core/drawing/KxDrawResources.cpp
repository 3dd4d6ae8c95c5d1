/*
 * Looks up line types, symbols and patterns and reads names, boxes and distances from the objects
 * found. A missing table or object gives null, false, an empty string or a measure about the base
 * point, so one result can go straight into the next call. Nothing is kept between calls.
 */
#include "drawing/KxDrawResources.h"

#include "app/KxCoreServices.h"
#include "geometry/KxRect.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"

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
    // "  7 " is looked up as "7" and a name of blanks only as "1", so the look-up by name never
    // passes an empty key.
    const QString key = name.trimmed();
    return key.isEmpty() ? QStringLiteral("1") : key;
}

KxSymbol* KxDrawResources::GetSymbol(KxSymbols* table, int number)
{
    return table ? table->GetSymbol(number) : nullptr;
}

KxSymbol* KxDrawResources::GetSymbol(KxSymbols* table, const QString& name)
{
    return table ? table->GetSymbol(name, 1) : nullptr;
}

KxSymbol* KxDrawResources::GetSymbolDataSet(KxSymbols* table, const QString& name, int scope)
{
    // The cast is unchecked and relies on the symbol table's data sets being KxSymbol objects.
    return table ? static_cast<KxSymbol*>(table->GetData(name, scope)) : nullptr;
}

bool KxDrawResources::HasCenter(const KxSymbol* symbol)
{
    return symbol && KxSymbol::HasCenter(symbol->GetNumber());
}

void KxDrawResources::GetSymbolBox(const KxSymbol* symbol, KxRect* box)
{
    // The box is written even without a symbol, so it must not be null.
    if (symbol) symbol->GetBoundingBox(box);
    // No symbol, or one without extent, measures as its base point.
    if (!symbol || box->IsRectEmpty()) box->SetRect(0.0, 0.0, 0.0, 0.0);
}

double KxDrawResources::GetSymbolMinDist(const KxSymbol* symbol, double x, double y)
{
    return symbol ? symbol->GetMinDist(x, y) : std::hypot(x, y);
}

KxPattern* KxDrawResources::GetPattern(const QString& name, int scope)
{
    // Neither the services nor their pattern table is tested for null, so both must exist before
    // this call.
    return KxCoreServices::Get().GetPatterns()->GetPattern(name, 1, scope);
}

QString KxDrawResources::LineTypeName(const KxLineType* lineType)
{
    return lineType ? lineType->GetName() : QString();
}

QString KxDrawResources::SymbolName(const KxSymbol* symbol)
{
    return symbol ? symbol->GetName() : QString();
}

bool KxDrawResources::HasSolidStyle(const KxPattern* pattern)
{
    return pattern && pattern->HasSolidStyle() != 0;
}

QString KxDrawResources::PatternName(const KxPattern* pattern)
{
    return pattern ? pattern->GetName() : QString();
}
