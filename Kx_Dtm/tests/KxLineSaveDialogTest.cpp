// The name and object type of a model line copied into the project (dialog "Linie ins Projekt"): the project's next
// polyline name is proposed, a name the project refuses keeps the dialog open, and the object type chosen comes back
// the next time.

#include "linetasks/ui/KxLineSaveDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmLineNameDecision.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include "KxDtmListFileFixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxlinesavedialogtest
{
using D = KxLineSaveDialog;

/// A project that proposes "L-000007", refuses names with a comma and offers one line type.
class SaveTargetProject : public KxDtmTargetProject
{
public:
    QString ProposeLineName() override { return QStringLiteral("L-000007"); }
    int CheckLineName(const QString& name, KxFeedback&) const override
    {
        checked << name;
        return name.contains(u',') ? 0 : 1;
    }
    int QueryLineType(const QString&, tag_OBJINFO& info, KxFeedback&) override
    {
        info.pObjType = lineType;
        return 1;
    }
    KxObjectType* lineType = nullptr;
    mutable QStringList checked;
};

class KxLineSaveDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The fixture's type is made without the single object-type dialog.
        KxCoreServices::Get().GetObjectTypes()->EditNewObjectTypes(0);
        project.lineType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
        ASSERT_NE(project.lineType, nullptr);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxDialogFeedback dialogs;
    SaveTargetProject project;
};

TEST_F(KxLineSaveDialogTest, TheNextNameIsProposedAndARefusedNameKeepsTheDialogOpen)
{
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Linie ins Projekt"));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("L-000007"));
        d.type(D::kName, QStringLiteral(" a,b "));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "the refused name keeps the dialog open";
        d.type(D::kName, QStringLiteral(" Mauer 3 "));
        d.click(IDOK);
    });
    KxDtmLineNameDecision decision(&project);
    EXPECT_TRUE(dialogs.Decide(decision));
    EXPECT_EQ(decision.name, QStringLiteral("Mauer 3"));
    EXPECT_EQ(project.checked, (QStringList{"a,b", "Mauer 3"}));
    EXPECT_EQ(decision.info.pObjType, nullptr) << "no type chosen, none kept";
}

TEST_F(KxLineSaveDialogTest, TheChosenObjectTypeComesBackTheNextTime)
{
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(D::kObjectType);
        d.click(IDOK);
    });
    KxDtmLineNameDecision first(&project);
    ASSERT_TRUE(dialogs.Decide(first));
    EXPECT_EQ(first.info.pObjType, project.lineType);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    KxDtmLineNameDecision second(&project);
    ASSERT_TRUE(dialogs.Decide(second));
    EXPECT_EQ(second.info.pObjType, project.lineType);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    KxDtmLineNameDecision cancelled(&project);
    EXPECT_FALSE(dialogs.Decide(cancelled));
}
} // namespace kxlinesavedialogtest
