#pragma once
// A small project for the object-type tests: types "OTU_A" and "OTU_B" on the layer "OTU Gebäude" with different
// colours and name heights, "OTU_C" alone on "OTU Baum" (three attributes defined), "OTU_D" alone on "OTU Mauer",
// and the types' records set in the project's presentation table.
//
//   point   code    attributes
//   1       OTU_A
//   2       OTU_A
//   3       OTU_B
//   4       OTU_C   "x|y|z"         (all defined)
//   5       OTU_C   "x||z||Eiche"   (position 5 beyond the 3 defined)
//   6       OTU_D
//   line L1 OTU_A over 1, 2

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxObjectType.h"

namespace kxobjtypetest
{
/// The application's type of the code with its texts, layer and own attributes.
inline KxObjectType* DefineType(const QString& code, const QString& layer, int attributes)
{
    const kxcoortest::FixtureTypes fixture;
    KxObjectType* type = fixture.Table()->GetObjectType(code, 1, 0);
    type->SetDescriptions(QStringLiteral("Beschreibung ") + code, QStringLiteral("Kurz ") + code);
    type->SetLayerName(layer);
    type->ClearAttributes();
    for (int k = 1; k <= attributes; ++k)
        type->AddAttribute(QStringLiteral("Attr%1").arg(k), 0);
    return type;
}

class KxObjTypeProjectTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        DefineType(QStringLiteral("OTU_A"), QString::fromUtf8("OTU Gebäude"), 0);
        DefineType(QStringLiteral("OTU_B"), QString::fromUtf8("OTU Gebäude"), 0);
        DefineType(QStringLiteral("OTU_C"), QStringLiteral("OTU Baum"), 3);
        DefineType(QStringLiteral("OTU_D"), QStringLiteral("OTU Mauer"), 0);
    }
    void BuildPoints()
    {
        kxcoortest::AddPoints(
            project,
            {{QStringLiteral("1"), 1000.0, 2000.0, 100.0, 7, QStringLiteral("OTU_A"), {}},
             {QStringLiteral("2"), 1010.0, 2000.0, 101.0, 7, QStringLiteral("OTU_A"), {}},
             {QStringLiteral("3"), 1020.0, 2000.0, 102.0, 7, QStringLiteral("OTU_B"), {}},
             {QStringLiteral("4"), 1030.0, 2000.0, 103.0, 7, QStringLiteral("OTU_C"), QStringLiteral("x|y|z")},
             {QStringLiteral("5"), 1040.0, 2000.5, 0.0, 3, QStringLiteral("OTU_C"), QStringLiteral("x||z||Eiche")},
             {QStringLiteral("6"), 1050.0, 2000.0, 105.0, 7, QStringLiteral("OTU_D"), {}}});
        kxcoortest::AddLine(project, QStringLiteral("L1"), QStringLiteral("OTU_A"),
                            {QStringLiteral("1"), QStringLiteral("2")});
        KxObjectTypePro* a = Record(QStringLiteral("OTU_A"));
        a->SetColor(0x0000FF);
        a->SetSymbolSize(1.5);
        a->SetNameSize(1.8, 8);
        KxObjectTypePro* b = Record(QStringLiteral("OTU_B"));
        b->SetColor(0x00FF00);
        b->SetSymbolSize(1.5);
        b->SetNameSize(2.5, 8);
        KxObjectTypePro* c = Record(QStringLiteral("OTU_C"));
        c->SetColor(0x804020);
        c->SetSymbolSize(2.0);
        Record(QStringLiteral("OTU_D"))->SetColor(0);
    }
    KxObjectTypePro* Record(const QString& code)
    {
        const kxcoortest::FixtureTypes fixture;
        return project.GetObjType(project.GetObjTypeIndex(code));
    }
    /// The golden list text of the test data folder (UTF-8, LF).
    static QString Golden(const QString& name)
    {
        return QString::fromUtf8(ReadFile(kxtest::DataPath(QStringLiteral("objtypes/") + name)));
    }
    KxCoorBase project;
};
} // namespace kxobjtypetest
