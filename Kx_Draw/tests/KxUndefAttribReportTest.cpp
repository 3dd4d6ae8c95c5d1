// The list of points with undefined attributes: a point whose fifth attribute lies beyond the three its type
// defines is listed with "?" before that text, defined points are not; a project whose points are all defined gives
// the header, the replacement text and the longest texts; without points or header template nothing is written.

#include "KxObjTypeReportFixture.h"

#include "app/KxCoreServices.h"
#include "objtypes/KxUndefAttribReport.h"

#include <gtest/gtest.h>

namespace kxundefattribreporttest
{
using kxobjtypetest::KxObjTypeProjectTest;

TEST_F(KxObjTypeProjectTest, UndefinedAttributesEqualTheirGoldenList)
{
    BuildPoints();
    ASSERT_TRUE(KxUndefAttribReport::Write(project));
    const QString text = ListText();
    EXPECT_EQ(text.toStdString(), Golden(QStringLiteral("UndefinedAttribs.txt")).toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("?Eiche"))) << "position 5 of a type that defines 3";
}

TEST_F(KxObjTypeProjectTest, AllPointsDefinedGiveTheReplacementText)
{
    kxcoortest::AddPoints(
        project, {{QStringLiteral("4"), 1030.0, 2000.0, 103.0, 7, QStringLiteral("OTU_C"), QStringLiteral("x|yy|z")},
                  {QStringLiteral("7"), 1030.0, 2000.0, 103.0, 7, QStringLiteral("OTU_A"), {}}});
    ASSERT_TRUE(KxUndefAttribReport::Write(project));
    EXPECT_EQ(ListText().toStdString(), Golden(QStringLiteral("AllAttribsDefined.txt")).toStdString());
}

TEST_F(KxObjTypeProjectTest, WithoutPointsOrTemplateNothingIsWritten)
{
    EXPECT_FALSE(KxUndefAttribReport::Write(nullptr, KxCoreServices::Get()));
    BuildPoints();
    UseTemplates(QStringLiteral("objtypes/NoTemplates.GON"));
    EXPECT_FALSE(KxUndefAttribReport::Write(project));
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
}
} // namespace kxundefattribreporttest
