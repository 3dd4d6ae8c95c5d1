// The distance dimensioning task on a plan view: the first click sets the start point and asks for the end point,
// the second shows the ticked rows, a third moves the end point; OK writes every ticked row's dimension in one undo
// step; unticking every row ticks the distance again; differences carry their sign only with "Mit Vorzeichen".
//
// Expected values: the test plan is 1 : 500 with plan centimetres, so 10 plan units are 50 m (0.1 m x 500)
// and the points (0, 0), (6, 8) lie 10 plan units = 50 m apart with an easting difference of 6 x 5 = 30 m.

#include "measure/ui/KxDimenDistDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <vector>

namespace kxdimendistdialogtest
{
using D = KxDimenDistDialog;

KxStoredSettings DistSettings()
{
    return KxStoredSettings(QStringLiteral("DistScaleDialog"), {{"TEXTSIZE", "2.0"}, {"ARROW", "5.0"}},
                            {{"DECIMAL", 3},
                             {"GRDECIM", 2},
                             {"CHECK1", 1},
                             {"CHECK2", 0},
                             {"CHECK3", 0},
                             {"CHECK4", 0},
                             {"CHECK5", 0},
                             {"CHECK6", 0},
                             {"SIGNED", 0},
                             {"DIM3D", 0},
                             {"ROTTEXT", 0},
                             {"TRANSPAR", 0},
                             {"HYPHEN", 0},
                             {"HPOS", 2},
                             {"VPOS", 1}});
}

class KxDimenDistDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        task = D::Start(&view, sheet, feedback);
        ASSERT_NE(task, nullptr);
        t = dynamic_cast<D*>(task.get());
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override
    {
        task.reset();
        QCoreApplication::processEvents();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    void Click(double x, double y, double z = 0.0) { t->CatchCoords(x, y, 0.05, 1, nullptr, z, nullptr); }
    void Tick(int row, bool on)
    {
        t->CheckDlgButton(D::kFirstRowCheck + row, on ? 1 : 0);
        t->OnRowChecked();
    }
    static std::vector<QString> Texts(const tagDRAWDESC* first)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = first; e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text.trimmed());
        return texts;
    }
    static std::vector<QString> Texts(const std::vector<tagDRAWDESC*>& elements)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e : elements)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text.trimmed());
        return texts;
    }
    static int Count(const KxDrawSheet* s)
    {
        int n = 0;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            ++n;
        return n;
    }

    KxStoredSettings settings = DistSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<KxDrawDialog> task;
    D* t = nullptr;
};

TEST_F(KxDimenDistDialogTest, ClicksSetTheStartPointThenTheEndPointAndMoveIt)
{
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt), QStringLiteral("Bitte klicken Sie auf den Anfangspunkt"));
    EXPECT_FALSE(t->GetDlgItem(IDOK)->IsWindowEnabled());
    Click(1.0, 2.0, 5.0);
    EXPECT_EQ(t->GetClickState(), 1);
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt),
              QStringLiteral("Bitte klicken Sie auf den Endpunkt für die Abstandberechnung"));
    EXPECT_TRUE(t->BuildDimensions().empty()) << "one point: nothing to dimension";
    KxPoint snap;
    ASSERT_EQ(t->GetOrthoSnapPt(&snap), 1);
    EXPECT_EQ(snap, KxPoint(1.0, 2.0));
    Click(3.0, 2.0, 6.0);
    Click(7.0, 10.0, 7.0);
    EXPECT_EQ(t->GetClickState(), 2);
    EXPECT_TRUE(t->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(t->GetPoints().p1.x, 1.0);
    EXPECT_EQ(t->GetPoints().p1.z, 5.0);
    EXPECT_EQ(t->GetPoints().p2.x, 7.0);
    EXPECT_EQ(t->GetPoints().p2.z, 7.0);
}

TEST_F(KxDimenDistDialogTest, TwoClicksWriteTheTickedRowsInOneUndoStep)
{
    Tick(1, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    const int before = Count(sheet);
    t->OnOK();
    const std::vector<QString> texts = Texts(sheet->GetElements());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("50.000"), QStringLiteral("30.000")}))
        << "the distance and the easting difference";
    EXPECT_GT(Count(sheet), before + 2) << "lines and labels";
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(Texts(sheet->GetElements()).empty());
}

TEST_F(KxDimenDistDialogTest, UntickingEveryRowTicksTheDistanceAgain)
{
    Tick(0, false);
    EXPECT_EQ(t->IsDlgButtonChecked(D::kFirstRowCheck), 1);
    EXPECT_EQ(t->CurrentOptions().rows[0].enabled, 1);
}

TEST_F(KxDimenDistDialogTest, DifferencesAreSignedOnlyWithTheSignOption)
{
    struct Case
    {
        int signedValues;
        QString easting;
    };
    const Case cases[] = {{0, QStringLiteral("30.000")}, {1, QStringLiteral("-30.000")}};
    Tick(1, true);
    Tick(0, false);
    Click(6.0, 8.0);
    Click(0.0, 0.0);
    for (const Case& c : cases) {
        t->CheckDlgButton(D::kSigned, c.signedValues);
        t->OnOptionsChanged();
        std::vector<tagDRAWDESC*> built = t->BuildDimensions();
        EXPECT_EQ(Texts(built), std::vector<QString>{c.easting}) << c.signedValues;
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }
}

TEST_F(KxDimenDistDialogTest, EqualPointsWriteNothingAndAskNothing)
{
    Click(2.0, 2.0);
    Click(2.0, 2.0);
    const int before = Count(sheet);
    t->OnOK();
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(feedback.Messages().empty());
}
} // namespace kxdimendistdialogtest
