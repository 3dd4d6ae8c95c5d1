#pragma once
// A core application whose object-type table holds three types for the choice dialogs: BAUM (own line type "2",
// own red colour, weight 3, on layer VEGETATION), ZAUN (line type and colour from its layer ZAEUNE, whose line type
// is "4" and colour blue) and MAST (own line type "2", colour and weight from the layer LEITUNG).

#include "KxDataFoldersFixture.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

class KxObjectTypeChoiceFixture : public KxDataFoldersFixture
{
protected:
    static constexpr std::uint32_t kRed = 0x0000FFu;
    static constexpr std::uint32_t kBlue = 0xFF0000u;

    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        if (HasFatalFailure()) return;
        KxLineTypes& lineTypes = *app.GetLineTypes();
        dotted = lineTypes.GetLineType(QStringLiteral("2"), 0);
        dashed = lineTypes.GetLineType(QStringLiteral("4"), 0);
        ASSERT_TRUE(dotted && dashed);
        tree = Add(QStringLiteral("BAUM"), QStringLiteral("Laubbaum"), QStringLiteral("VEGETATION"), dotted,
                   KxLayer::ComposeWeightColor(kRed, 0, 3, 0, 1));
        fence = Add(QStringLiteral("ZAUN"), QStringLiteral("Zaun"), QStringLiteral("ZAEUNE"), nullptr,
                    KxLayer::GetPenOfLayer());
        mast = Add(QStringLiteral("MAST"), QStringLiteral("Mast"), QStringLiteral("LEITUNG"), dotted,
                   KxLayer::GetPenOfLayer());
        ASSERT_TRUE(tree && fence && mast);
        KxLayer* fences = fence->GetLayer();
        ASSERT_TRUE(fences);
        fences->SetStyle(dashed);
        fences->SetColor(kBlue);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
        app.SetMainWnd(nullptr);
    }

    KxObjectType* Add(const QString& code, const QString& description, const QString& layer, KxLineType* lineType,
                      std::uint32_t pen)
    {
        KxObjectTypes& types = *app.GetObjectTypes();
        std::unique_ptr<KxObjectType> type = types.CreateNewObjectType(code);
        type->SetDescription(description);
        type->SetLayer(layer);
        if (lineType) type->SetLineType(lineType->GetName(), lineType);
        type->SetPen(pen);
        if (!types.AddObjectType(std::move(type), 3)) return nullptr;
        return types.GetObjectType(code, 0, 1);
    }

    kxw::test::ModalDriver modal;
    KxLineType* dotted = nullptr;
    KxLineType* dashed = nullptr;
    KxObjectType* tree = nullptr;
    KxObjectType* fence = nullptr;
    KxObjectType* mast = nullptr;
};
