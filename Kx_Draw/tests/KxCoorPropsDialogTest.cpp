// The project properties dialog: the project's own name as the title clears the alias, emptied temperature fields
// keep the stored temperatures, and a project without a date shows 1 January 1950 and has a date after OK.

#include "KxListFileTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "platform/KxIds.h"
#include "ptrange/ui/KxCoorPropsDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxcoorpropstest
{
/// A project document with a title and a file path that the test sets.
class Document : public KxCoorDocLink
{
public:
    QString GetTitle() const override { return title; }
    void SetTitle(const QString& text, int) override { title = text; }
    QString GetPathName() const override { return path; }
    void UpdateAllViews(long) override {}

    QString title = QStringLiteral("Baustelle");
    QString path = QStringLiteral("/projekte/Baustelle.kxp");
};

class Fixture : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        project.SetDoc(&document);
    }
    void TearDown() override
    {
        project.SetDoc(nullptr);
        KxListFileTest::TearDown();
    }
    Document document;
    KxCoorBase project;
};
} // namespace kxcoorpropstest

using KxCoorPropsDialogTest = kxcoorpropstest::Fixture;

TEST_F(KxCoorPropsDialogTest, OwnNameClearsTheAliasAndEmptyFieldsKeepTheTemperatures)
{
    project.SetNameAlias(QStringLiteral("Umgehungsstraße"));
    project.SetAirTemperature(12.5);
    project.SetConcTemperature(8.04);
    project.SetUsername(QStringLiteral("Meier"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxCoorPropsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxCoorPropsDialog::kTitle), QString::fromUtf8("Umgehungsstraße"));
        EXPECT_EQ(d.text(KxCoorPropsDialog::kAirTemperature), QStringLiteral("12.5"));
        EXPECT_EQ(d.text(KxCoorPropsDialog::kConcreteTemperature), QStringLiteral("8.0"));
        EXPECT_EQ(d.text(KxCoorPropsDialog::kPerson), QStringLiteral("Meier"));
        d.type(KxCoorPropsDialog::kTitle, QStringLiteral("Baustelle"));
        d.type(KxCoorPropsDialog::kAirTemperature, QString());
        d.type(KxCoorPropsDialog::kConcreteTemperature, QString());
        d.type(KxCoorPropsDialog::kPerson, QStringLiteral("Schulz"));
        d.click(IDOK);
    });
    {
        KxCoorPropsDialog dialog(project);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(project.GetNameAlias(), QStringLiteral("Baustelle"));
    // A cleared alias follows the project's name; an alias equal to the old name would not.
    document.title = QStringLiteral("Neubau");
    EXPECT_EQ(project.GetNameAlias(), QStringLiteral("Neubau"));
    EXPECT_DOUBLE_EQ(project.GetAirTemperature(), 12.5);
    EXPECT_DOUBLE_EQ(project.GetConcTemperature(), 8.04);
    EXPECT_EQ(project.GetUsername(), QStringLiteral("Schulz"));

    // A typed temperature is taken, also with a decimal comma; a new title becomes the alias.
    modal.onModal(KxCoorPropsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxCoorPropsDialog::kTitle), QStringLiteral("Neubau"));
        EXPECT_EQ(d.text(KxCoorPropsDialog::kConcreteTemperature), QStringLiteral("8.0"));
        d.type(KxCoorPropsDialog::kTitle, QStringLiteral("Los 3"));
        d.type(KxCoorPropsDialog::kAirTemperature, QStringLiteral("-3,5"));
        d.click(IDOK);
    });
    {
        KxCoorPropsDialog dialog(project);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(project.GetNameAlias(), QStringLiteral("Los 3"));
    EXPECT_DOUBLE_EQ(project.GetAirTemperature(), -3.5);
}

// Without a date the date field shows day 1 (1 January 1950) and OK gives the project that date; a project's date
// and time of day come back as they were set.
TEST_F(KxCoorPropsDialogTest, AProjectWithoutDateGetsOneAndADateIsKept)
{
    ASSERT_LE(project.GetTime(), -1e20);
    kxw::test::ModalDriver modal;
    {
        KxCoorPropsDialog dialog(project);
        modal.onModal(KxCoorPropsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            ASSERT_NE(dialog.GetDateField(), nullptr);
            EXPECT_DOUBLE_EQ(dialog.GetDateField()->GetTime(0, 0), 1.0);
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_GE(project.GetTime(), 1.0);
    EXPECT_LT(project.GetTime(), 2.0);

    // 31.12.2026 (day 28124 since 31.12.1949, from python3: (date(2026,12,31) - date(1949,12,31)).days) at 10:30.
    const double dated = 28124.0 + 10.5 / 24.0;
    project.SetTime(dated);
    {
        KxCoorPropsDialog dialog(project);
        modal.onModal(KxCoorPropsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_DOUBLE_EQ(dialog.GetDateField()->GetTime(0, 0), 28124.0);
            EXPECT_NEAR(dialog.GetTimeField()->GetTime(0, 0), 10.5 / 24.0, 1e-9);
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_NEAR(project.GetTime(), dated, 1e-9);
}
