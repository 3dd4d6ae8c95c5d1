#pragma once
// A drawing sheet for the observation drawings in tests: an element store with the layer table, the line types and
// an arrow symbol 19, started, plan coordinates equal to the project's (metres); it can refuse every line. Its
// elements read back as short texts with three decimals: "line 2: 0.250 0.000, 0.500 0.000",
// "symbol 19: 0.130 0.000 size 0.200 angle 0.000", "text X: 0.590 0.000 height 0.180".

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"

#include <QStringList>

namespace kxobstestsheet
{
/// The tables outlive the element store (bases are destroyed after the class that follows them).
struct SheetTables
{
    KxLayers layers{1};
    KxLineTypes lineTypes{0};
    KxSymbols symbols{0};
};

class Sheet : public SheetTables, public KxDrawBase
{
public:
    Sheet()
    {
        SetLayers(&layers);
        lineTypes.LoadLineTypeData();
        SetLineTypes(&lineTypes);
        symbols.AddNewSymbol(QStringLiteral("19"), 0);
        SetSymbols(&symbols);
        const double identity[6] = {0, 0, 1, 0, 0, 1};
        SetTransParams(identity);
        m_bStarted = 1;
    }
    int AddNewPolyLine() override { return refuse && GetPolyCount() > 1 ? 0 : KxDrawBase::AddNewPolyLine(); }

    /// The elements as texts, each with its layer when `withLayer`.
    QStringList Elements(bool withLayer = false) const
    {
        QStringList list;
        for (tagDRAWDESC* e = GetElements(); e; e = e->pNext) {
            QString text = Describe(e);
            if (withLayer) text += QStringLiteral(" on ") + (e->pLayer ? e->pLayer->GetName() : QString());
            list.append(text);
        }
        return list;
    }

    bool refuse = false;

private:
    static QString N(double v) { return QString::number(std::abs(v) < 5e-4 ? 0.0 : v, 'f', 3); }
    static QString Describe(tagDRAWDESC* e)
    {
        double* d = nullptr;
        const char16_t* text = GetPointersOfElement(e, &d);
        if (e->nType == kDrawSymbol) {
            const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
            return QStringLiteral("symbol %1: %2 %3 size %4 angle %5")
                .arg(symbol ? symbol->GetName() : QString(), N(d[0]), N(d[1]), N(d[3]), N(d[4]));
        }
        if (e->nType == kDrawText)
            return QStringLiteral("text %1: %2 %3 height %4")
                .arg(text ? QString::fromUtf16(text) : QString(), N(d[0]), N(d[1]), N(d[KxDrawDesc::kTextHeight]));
        const auto* type = static_cast<const KxLineType*>(e->pResource);
        QStringList vertices;
        for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v)
            vertices.append(N(d[4 * v]) + QLatin1Char(' ') + N(d[4 * v + 1]));
        return QStringLiteral("line %1: %2").arg(type ? type->GetNumber() : 0).arg(vertices.join(QStringLiteral(", ")));
    }
};
} // namespace kxobstestsheet
