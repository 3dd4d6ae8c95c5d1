// The object type of a new point chosen among the project's types: the default type first and the others in code
// order, the point's own type preselected and offered also when no point has it, the choice and the attribute text
// applied only when confirmed; the dialog that shows the choice through a dialog feedback.

#include "KxCoorTestSupport.h"

#include "api/KxPointTypeDecision.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "project/ui/KxPointTypeDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Core services of the test's own, so that the types the cases make stay in its object-type table.
class KxCoorPointTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 0, 0, 0, 7, QStringLiteral("GEB"), {}},
                                        {QStringLiteral("2"), 10, 0, 0, 7, QStringLiteral("BAUM"), {}},
                                        {QStringLiteral("3"), 20, 0, 0, 7, QString(), {}},
                                        {QStringLiteral("4"), 30, 0, 0, 7, QStringLiteral("GEB"), {}}});
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    /// Records the rows and the preselected row of the decision and answers with `row` and `attributes`; a
    /// negative row cancels.
    void Answer(int row, const QString& attributes)
    {
        feedback.DecideWith([this, row, attributes](KxDecision& decision) {
            auto* choice = dynamic_cast<KxPointTypeDecision*>(&decision);
            if (!choice) return false;
            asked = choice->GetText();
            codes.clear();
            for (const KxPointTypeDecision::Row& r : choice->rows)
                codes << r.code;
            preselected = choice->row;
            if (row < 0) return false;
            choice->row = row;
            choice->attributes = attributes;
            return true;
        });
    }

    KxCoreServices m_services;
    /// Installed before the project is made, which keeps the services it is made with.
    KxCoreServices* m_previous = KxCoreServices::Install(&m_services);
    KxCoorBase project;
    KxRecordingFeedback feedback;
    QString asked;
    QStringList codes;
    int preselected = -2;
};

TEST_F(KxCoorPointTypeTest, TheProjectsTypesAreOfferedAndTheConfirmedChoiceIsApplied)
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    Answer(2, QStringLiteral("Dach=rot"));
    ASSERT_EQ(project.QueryPointType(QStringLiteral(" 17 "), info, feedback), 1);
    EXPECT_EQ(asked, QStringLiteral("17"));
    EXPECT_EQ(codes, (QStringList{QString(), QStringLiteral("BAUM"), QStringLiteral("GEB")})) << "each type once";
    EXPECT_EQ(preselected, 0) << "a new point has the default type";
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("GEB"));
    EXPECT_EQ(info.attributes, QStringLiteral("Dach=rot"));

    // Asked again, the point's type is preselected; cancelled, type and attributes stay.
    Answer(-1, QString());
    EXPECT_EQ(project.QueryPointType(QStringLiteral("17"), info, feedback), 0);
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("GEB"));
    EXPECT_EQ(info.attributes, QStringLiteral("Dach=rot"));
}

TEST_F(KxCoorPointTypeTest, ThePointsOwnTypeIsOfferedWhenNoPointHasIt)
{
    tag_OBJINFO info = kxcoortest::InfoOf(QStringLiteral("HP"));
    Answer(1, QString());
    ASSERT_EQ(project.QueryPointType(QStringLiteral("17"), info, feedback), 1);
    EXPECT_EQ(codes, (QStringList{QString(), QStringLiteral("BAUM"), QStringLiteral("GEB"), QStringLiteral("HP")}));
    EXPECT_EQ(preselected, 3);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("BAUM"));

    // An answer outside the rows changes nothing.
    Answer(7, QStringLiteral("x"));
    EXPECT_EQ(project.QueryPointType(QStringLiteral("17"), info, feedback), 0);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("BAUM"));
    EXPECT_TRUE(info.attributes.isEmpty());
}

TEST_F(KxCoorPointTypeTest, TheDialogShowsTheChoiceAndConfirmsOnlyWithOk)
{
    kxw::test::ModalDriver modal;
    KxDialogFeedback dialogFeedback;
    tag_OBJINFO info = kxcoortest::InfoOf(QStringLiteral("BAUM"));
    QStringList items;
    int shown = -1;
    QString label;
    modal.onModal(KxPointTypeDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        items = dialog.comboItems(KxPointTypeDialog::kType);
        shown = dialog.comboSel(KxPointTypeDialog::kType);
        label = dialog.text(KxPointTypeDialog::kPointName);
        dialog.select(KxPointTypeDialog::kType, 2);
        dialog.type(KxPointTypeDialog::kAttributes, QStringLiteral(" Dach=rot "));
        dialog.click(IDOK);
    });
    ASSERT_EQ(project.QueryPointType(QStringLiteral("17"), info, dialogFeedback), 1);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], QStringLiteral("Standard-Objektart"));
    EXPECT_TRUE(items[1].startsWith(QStringLiteral("BAUM"))) << items[1].toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(label, QStringLiteral("Punkt 17"));
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("GEB"));
    EXPECT_EQ(info.attributes, QStringLiteral("Dach=rot"));

    modal.onModal(KxPointTypeDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        dialog.select(KxPointTypeDialog::kType, 0);
        dialog.click(IDCANCEL);
    });
    EXPECT_EQ(project.QueryPointType(QStringLiteral("17"), info, dialogFeedback), 0);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("GEB"));
}
} // namespace
