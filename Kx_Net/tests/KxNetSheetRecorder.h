#pragma once
// A sheet target for the network's drawings in tests: every sheet an element store of its own (with layers and line
// types) that keeps its parameters, kind, title and whether it was ended; the texts drawn on a sheet's layer.

#include "adjust/KxNetSheetTarget.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"

#include <QString>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kxnettest
{
/// The sheets a drawing makes, each an element store of its own with its parameters.
class SheetRecorder : public KxNetSheetTarget
{
public:
    struct Sheet
    {
        std::array<double, 8> params{};
        unsigned type = 0;
        QString title;
        std::unique_ptr<KxLayers> layers = std::make_unique<KxLayers>(1);
        std::unique_ptr<KxLineTypes> lineTypes = std::make_unique<KxLineTypes>(0);
        std::unique_ptr<KxDrawBase> store = std::make_unique<KxDrawBase>();
        bool ended = false;
    };
    KxDrawBase* StartSheet(const double params[8], int, unsigned type, const QString& title) override
    {
        auto sheet = std::make_unique<Sheet>();
        std::copy(params, params + 8, sheet->params.begin());
        sheet->type = type;
        sheet->title = title;
        sheet->store->SetLayers(sheet->layers.get());
        sheet->lineTypes->LoadLineTypeData();
        sheet->store->SetLineTypes(sheet->lineTypes.get());
        sheets.push_back(std::move(sheet));
        return sheets.back()->store.get();
    }
    void EndSheet() override { sheets.back()->ended = true; }
    std::vector<std::unique_ptr<Sheet>> sheets;
};

inline std::vector<QString> Texts(const KxDrawBase& store, const QString& layer = QString())
{
    std::vector<QString> texts;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText || (!layer.isEmpty() && e->pLayer->GetName() != layer)) continue;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        texts.push_back(text ? QString::fromUtf16(text) : QString());
    }
    return texts;
}
} // namespace kxnettest
