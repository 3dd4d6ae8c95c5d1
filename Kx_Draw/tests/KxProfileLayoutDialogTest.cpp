// The profile layout dialogs on a plan shown in the plan view: "La&yout (PRM)..." makes a "Profil-Layout" sheet with
// "Layout von Profilen" on it; the plan type chooses the band counts and the alignment controls; typed numbers are
// checked against their range (message 11823, the old value back), text that is no number changes nothing; the
// layer "PROFILE" is refused for the additions (message 11830) and the dialog stays; OK hands the layout to the
// sheet, Cancel takes the sheet out again. "&Parameter..." opens "Achse im Längsprofil" once, whose band switch
// follows its range and whose Cancel gives the alignment parameters back.

#include "profile/ui/KxProfileAddonDialog.h"
#include "profile/ui/KxProfileLayoutDialog.h"

#include "KxDrawViewTestSupport.h"
#include "api/KxProfParam.h"
#include "api/KxProfileLayoutSample.h"
#include "data/KxDrawData.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <vector>

namespace kxprofilelayoutdialogtest
{
using D = KxProfileLayoutDialog;
using A = KxProfileAddonDialog;

/// A sample that records the requests of the dialog's redraws.
struct RecordingSample : KxProfileLayoutSample
{
    explicit RecordingSample(std::vector<Request>* requests) : requests(requests) {}
    int Draw(KxDrawSheet*, const Request& request) override
    {
        requests->push_back(request);
        return 1;
    }
    void FreeTestProfiles() override { ++*frees; }
    std::vector<Request>* requests;
    int* frees = nullptr;
};

class KxProfileLayoutDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        previousMaker = KxProfileLayoutSample::SetMaker([this] {
            auto sample = std::make_unique<RecordingSample>(&requests);
            sample->frees = &frees;
            return sample;
        });
        settings = std::make_unique<KxStoredSettings>(
            QStringLiteral("ProfileLayoutDialog"),
            std::vector<KxStoredSettings::Text>{{"TOLOAD", ""}, {"LAYER", layer}, {"NAME", ""}},
            std::vector<KxStoredSettings::Flag>{{"PARAM", 0}, {"WIDTH", 0}, {"HEIGHT", 0}});
        settings->Reset();
        addonSettings.Reset();
        plan = AddSheet(QStringLiteral("Lageplan"));
        OpenView(plan);
        view.SetElementFeedback(&feedback);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        view.SetElementFeedback(nullptr);
        addonSettings.Restore();
        settings->Restore();
        KxProfileLayoutSample::SetMaker(previousMaker);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The command as the plan window gives it to the plan view.
    D* Start()
    {
        kxw::CmdHandlerInfo info;
        EXPECT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND, nullptr, &info));
        view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND, nullptr, nullptr);
        Settle();
        return dynamic_cast<D*>(view.m_pTaskDialog.get());
    }
    /// The layout dialog on a long section with its alignment dialog open.
    A* OpenAlignmentDialog(D*& t)
    {
        t = Start();
        if (!t) return nullptr;
        Choose(t, D::kPlanTypeBox, 1);
        t->OnParameters();
        return t->GetAddonDialog();
    }
    static kxw::ComboBox* Box(KxProfParamDialog* t, unsigned id) { return dynamic_cast<kxw::ComboBox*>(t->GetDlgItem(id)); }
    /// The entry chosen in the box and the box's handler run.
    static void Choose(D* t, unsigned id, int entry)
    {
        Box(t, id)->SetCurSel(entry);
        if (id == D::kPlanTypeBox) t->OnLayoutTypeChanged();
        if (id == D::kBandCountBox) t->OnBandCountChanged();
        if (id == D::kSubgroupBox) t->OnSubgroupChanged();
    }
    static void Choose(A* a, unsigned id, int entry)
    {
        Box(a, id)->SetCurSel(entry);
        a->OnRangeChanged();
    }
    /// Selects the row of R`number` and handles the list's message.
    static void SelectRow(KxProfParamDialog* t, int number)
    {
        KxListCtrl* list = t->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == QString::number(number)) list->SetCurSel(row);
        t->OnSelectRow();
    }
    static QStringList Entries(kxw::ComboBox* box)
    {
        QStringList entries;
        for (int i = 0; i < box->GetCount(); ++i)
            entries.append(box->GetLBText(i));
        return entries;
    }
    static double Number(KxProfParam* layout, int set, int item)
    {
        double value = 0.0;
        layout->GetValue(set, item, value);
        return value;
    }

    /// The additions layer the settings hold when the dialog starts.
    QString layer = QStringLiteral("LEGENDE");
    std::unique_ptr<KxStoredSettings> settings;
    KxStoredSettings addonSettings{QStringLiteral("ProfileAddonDialog"), {}, {{"WIDTH", 0}, {"HEIGHT", 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* plan = nullptr;
    KxProfileLayoutSample::Maker previousMaker;
    std::vector<KxProfileLayoutSample::Request> requests;
    int frees = 0;
};
} // namespace kxprofilelayoutdialogtest

using namespace kxprofilelayoutdialogtest;

TEST_F(KxProfileLayoutDialogTest, TheCommandMakesALayoutSheetWithTheDialogOnIt)
{
    const int before = doc.GetSheetCount(-1);
    D* t = Start();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(doc.GetSheetCount(-1), before + 1);
    KxDrawSheet* sheet = doc.GetSheet(before);
    EXPECT_EQ(sheet->GetType(), unsigned(kSheetProfileLayout));
    EXPECT_EQ(sheet->GetName(), QStringLiteral("Profil-Layout"));
    EXPECT_EQ(t->GetSheet(), sheet);
    EXPECT_EQ(t->GetTaskID(), 33087u);
    EXPECT_EQ(t->GetWidget()->windowTitle(), QStringLiteral("Layout von Profilen"));
    EXPECT_EQ(t->GetPlanType(), 3u);
    EXPECT_EQ(Box(t, D::kPlanTypeBox)->GetCurSel(), 2);
    EXPECT_EQ(t->GetSubgroup(), 0);
    // The general parameters are listed: R29 "Linker Freiraum" among them.
    EXPECT_GT(t->GetList()->GetItemCount(), 30);
}

TEST_F(KxProfileLayoutDialogTest, ALineSectionOffersOneBandAndNoAlignment)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    Choose(t, D::kPlanTypeBox, 0);
    EXPECT_EQ(t->GetPlanType(), 1u);
    EXPECT_EQ(Entries(Box(t, D::kBandCountBox)), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(t->GetDlgItem(D::kParametersButton)->IsWindowEnabled());
    EXPECT_FALSE(t->GetDlgItem(D::kShowAxisCheck)->IsWindowEnabled());
    EXPECT_EQ(t->IsDlgButtonChecked(D::kShowAxisCheck), 0u);
}

TEST_F(KxProfileLayoutDialogTest, TheAlignmentOfALongSectionAddsBandCountZeroAndKeepsTheCount)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    Choose(t, D::kPlanTypeBox, 1);
    Choose(t, D::kBandCountBox, 2);
    EXPECT_EQ(t->GetBandCount(), 3);
    EXPECT_EQ(Box(t, D::kSubgroupBox)->GetCount(), 4);
    t->CheckDlgButton(D::kShowAxisCheck, 1);
    t->OnShowAxis();
    EXPECT_EQ(t->IsAxisShown(), 1);
    EXPECT_EQ(Box(t, D::kBandCountBox)->GetLBText(0), QStringLiteral("0"));
    EXPECT_EQ(t->GetBandCount(), 3);
    int options = 0;
    t->GetLayout()->GetValue(0, 0, options);
    EXPECT_EQ(options & 1, 1);
}

TEST_F(KxProfileLayoutDialogTest, ANumberOutOfRangeIsRefusedAndTheOldValueComesBack)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    SelectRow(t, 29);
    ASSERT_EQ(t->GetItemType(), int(KxProfParam::kLength));
    const double before = Number(t->GetLayout(), 0, 28);
    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("120"));
    t->OnNumberChanged();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ProfPool"));
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der eingegebene Wert 120.00 für Profilparameter R 29")))
        << feedback.Messages()[0].toStdString();
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("0.00 ... 100.00")));
    EXPECT_EQ(Number(t->GetLayout(), 0, 28), before);
    EXPECT_EQ(t->GetDlgItemText(KxProfParamDialog::kNumberEdit), t->GetLayout()->FormatListItem(0, 28));

    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("12.5"));
    t->OnNumberChanged();
    EXPECT_EQ(Number(t->GetLayout(), 0, 28), 12.5);
    EXPECT_EQ(t->GetList()->GetItemText(t->GetList()->GetCurSel(), 2), t->GetLayout()->FormatListItem(0, 28));
}

TEST_F(KxProfileLayoutDialogTest, TextThatIsNoNumberChangesNothing)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    SelectRow(t, 41);
    ASSERT_EQ(t->GetItemType(), int(KxProfParam::kInteger));
    const QString before = t->GetLayout()->FormatItem(0, 40);
    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("abc"));
    t->OnNumberChanged();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(t->GetLayout()->FormatItem(0, 40), before);
    // An integer outside 0 ... 5 gets the integer message.
    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("9"));
    t->OnNumberChanged();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der eingegebene Wert 9 für Profilparameter R 41")));
}

TEST_F(KxProfileLayoutDialogTest, AHorizonBandListsItsOwnParameters)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    Choose(t, D::kBandCountBox, 1);
    ASSERT_EQ(t->GetBandCount(), 2);
    Choose(t, D::kSubgroupBox, 2);
    EXPECT_EQ(t->GetSubgroup(), 2);
    SelectRow(t, 2);
    // Band 2 of 2 lies lowest: R2 = 3.
    double height = 0.0;
    t->GetLayout()->GetValue(1, 1, height, 1);
    EXPECT_EQ(height, 3.0);
    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("4.5"));
    t->OnNumberChanged();
    t->GetLayout()->GetValue(1, 1, height, 1);
    EXPECT_EQ(height, 4.5);
    t->GetLayout()->GetValue(1, 1, height, 0);
    EXPECT_EQ(height, 5.0);
}

TEST_F(KxProfileLayoutDialogTest, TheProfileLayerIsRefusedForTheAdditionsAndTheDialogStays)
{
    KxLayers* layers = plan->GetLayers();
    ASSERT_NE(layers, nullptr);
    KxLayer* profileLayer = layers->GetLayer(layers->GetLayerIndex(QStringLiteral("PROFILE"), 1), 0);
    ASSERT_NE(profileLayer, nullptr);
    int choices = 0;
    feedback.DecideWith([profileLayer, &choices](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLayerSelectDecision*>(&decision);
        if (!choice) return false;
        // The first choice takes "PROFILE"; the one after the refusal keeps it.
        if (choices++ == 0) choice->layer = profileLayer;
        return true;
    });
    const int before = doc.GetSheetCount(-1);
    D* t = Start();
    ASSERT_NE(t, nullptr);
    // A press on the layer area opens the layer choice.
    QWidget* area = t->GetDlgItem(D::kLayerArea)->GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), area->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    EXPECT_EQ(t->GetAdditionsLayer(), QStringLiteral("PROFILE"));
    t->OnOK();
    Settle();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("auf dem Layer PROFILE erzeugt")));
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(view.m_pTaskDialog.get(), t);
    EXPECT_EQ(doc.GetSheetCount(-1), before + 1);
    EXPECT_EQ(doc.GetSheet(before)->GetProfileLayout(), nullptr);
}

TEST_F(KxProfileLayoutDialogTest, OkHandsTheLayoutToTheSheet)
{
    const int before = doc.GetSheetCount(-1);
    D* t = Start();
    ASSERT_NE(t, nullptr);
    Choose(t, D::kPlanTypeBox, 1);
    SelectRow(t, 29);
    t->SetDlgItemText(KxProfParamDialog::kNumberEdit, QStringLiteral("9"));
    t->OnNumberChanged();
    t->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    ASSERT_EQ(doc.GetSheetCount(-1), before + 1);
    KxProfParam* layout = doc.GetSheet(before)->GetProfileLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetPlanType(), 2u);
    EXPECT_EQ(Number(layout, 0, 28), 9.0);
    EXPECT_EQ(doc.GetSheet(before)->CanSaveAsLayout(), 1);
}

TEST_F(KxProfileLayoutDialogTest, OkChoosesTheAdditionsLayerInTheLayerBox)
{
    KxLayers* layers = plan->GetLayers();
    ASSERT_NE(layers, nullptr);
    const KxLayer* legend = layers->GetLayer(layers->GetLayerIndex(QStringLiteral("LEGENDE"), 1), 0);
    ASSERT_NE(legend, nullptr);
    KxDrawData* data = plan->GetData();
    ASSERT_NE(data, nullptr);
    data->SortItems(1);
    const int legendItem = data->GetItemOfLayer(legend);
    ASSERT_GE(legendItem, 0);
    data->SetCurrentItem(legendItem == 0 ? 1 : 0, 0, feedback);
    D* t = Start();
    ASSERT_NE(t, nullptr);
    t->OnOK();
    Settle();
    EXPECT_EQ(data->GetCurrentItem(), legendItem);
    EXPECT_EQ(data->GetItemLayer(data->GetCurrentItem()), legend);
}

TEST_F(KxProfileLayoutDialogTest, CancelTakesTheLayoutSheetOutOfTheDocument)
{
    const int before = doc.GetSheetCount(-1);
    D* t = Start();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(doc.GetSheetCount(-1), before + 1);
    t->OnCancel();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    EXPECT_EQ(doc.GetSheetCount(-1), before);
    EXPECT_EQ(doc.GetSheet(before - 1), plan);
}

TEST_F(KxProfileLayoutDialogTest, TheAlignmentDialogOpensOnceAndFollowsItsRange)
{
    D* t = nullptr;
    A* a = OpenAlignmentDialog(t);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetWidget()->windowTitle(), QString::fromUtf8("Achse im Längsprofil"));
    t->OnParameters();
    EXPECT_EQ(t->GetAddonDialog(), a);
    // "Achsgradiente" has no band switch.
    EXPECT_EQ(a->GetRange(), 0);
    EXPECT_FALSE(a->GetDlgItem(A::kRangeCheck)->IsWindowEnabled());
    KxProfParam* layout = t->GetLayout();
    layout->SetValue(2, 84, 1);
    layout->SetValue(2, 97, 1);
    Choose(a, A::kRangeBox, 3);
    EXPECT_EQ(a->GetRange(), 3);
    EXPECT_EQ(a->IsRangeShown(), 2);
    EXPECT_TRUE(a->GetDlgItem(A::kRangeCheck)->IsWindowEnabled());
    a->CheckDlgButton(A::kRangeCheck, 0);
    a->OnRangeShown();
    int crossfall = -1, width = -1;
    layout->GetValue(2, 84, crossfall);
    layout->GetValue(2, 97, width);
    EXPECT_EQ(crossfall, 0);
    EXPECT_EQ(width, 1);
    // OK of the layout dialog beeps while the alignment dialog is open, and the dialog stays.
    t->OnOK();
    Settle();
    EXPECT_EQ(view.m_pTaskDialog.get(), t);
    a->OnOK();
    Settle();
    EXPECT_EQ(t->GetAddonDialog(), nullptr);
}

TEST_F(KxProfileLayoutDialogTest, EscapeInTheAlignmentDialogEndsThatDialogOnly)
{
    D* t = nullptr;
    A* a = OpenAlignmentDialog(t);
    ASSERT_NE(a, nullptr);
    Settle();
    // The keys go where the keyboard focus is: the new dialog is the active window.
    EXPECT_EQ(QApplication::activeWindow(), a->GetWidget());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &release);
    Settle();
    EXPECT_EQ(t->GetAddonDialog(), nullptr) << "Escape cancels the alignment dialog";
    EXPECT_EQ(view.m_pTaskDialog.get(), t) << "the layout dialog stays";
    ASSERT_GE(doc.GetSheetCount(-1), 2);
}

TEST_F(KxProfileLayoutDialogTest, CancelOfTheAlignmentDialogRestoresAChangedPen)
{
    D* t = nullptr;
    A* a = OpenAlignmentDialog(t);
    ASSERT_NE(a, nullptr);
    KxProfParam* layout = t->GetLayout();
    std::uint32_t pen = 0;
    layout->GetValue(2, 6, pen);
    ASSERT_EQ(pen, 0x34000000u);
    SelectRow(a, 7);
    ASSERT_EQ(a->GetItemType(), int(KxProfParam::kColour));
    a->CheckRadioButton(KxProfParamDialog::kNoPenRadio, KxProfParamDialog::kPenRadio, KxProfParamDialog::kNoPenRadio);
    a->OnDrawOrNot();
    layout->GetValue(2, 6, pen);
    EXPECT_EQ(pen, 0xFFFFFFFFu);
    EXPECT_EQ(a->GetList()->GetItemText(a->GetList()->GetCurSel(), 2), QStringLiteral("Nicht zeichnen"));
    a->OnCancel();
    Settle();
    layout->GetValue(2, 6, pen);
    EXPECT_EQ(pen, 0x34000000u);
    EXPECT_EQ(t->GetAddonDialog(), nullptr);
}

TEST_F(KxProfileLayoutDialogTest, EveryChangeRedrawsTheSampleWithTheDialogsState)
{
    D* t = Start();
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().planType, 3u);
    EXPECT_EQ(requests.back().bands, 1);
    EXPECT_EQ(requests.back().layer, QStringLiteral("LEGENDE"));
    EXPECT_EQ(requests.back().layout, t->GetLayout());
    const int freed = frees;
    Choose(t, D::kPlanTypeBox, 1);
    EXPECT_GT(frees, freed);
    Choose(t, D::kBandCountBox, 2);
    EXPECT_EQ(requests.back().planType, 2u);
    EXPECT_EQ(requests.back().bands, 3);
    t->CheckDlgButton(D::kShowAxisCheck, 1);
    t->OnShowAxis();
    EXPECT_EQ(requests.back().showAxis, 1);
    t->OnParameters();
    A* a = t->GetAddonDialog();
    ASSERT_NE(a, nullptr);
    SelectRow(a, 7);
    const std::size_t before = requests.size();
    a->CheckRadioButton(KxProfParamDialog::kNoPenRadio, KxProfParamDialog::kPenRadio, KxProfParamDialog::kNoPenRadio);
    a->OnDrawOrNot();
    EXPECT_EQ(requests.size(), before + 1);
    a->OnCancel();
    Settle();
    EXPECT_EQ(requests.back().showAxis, 1);
    EXPECT_EQ(requests.back().bands, 3);
}

TEST_F(KxProfileLayoutDialogTest, ALayoutFileSetsTheBandCountAndTheValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DREI.PRM"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("R0|V1.0\nRA29|9.000\nRH3-12|1.000\nRH2-5|7\n");
    file.close();
    D* t = Start();
    ASSERT_NE(t, nullptr);
    Choose(t, D::kPlanTypeBox, 1);
    EXPECT_EQ(t->LoadLayoutFile(dir.filePath(QStringLiteral("FEHLT.PRM"))), 0);
    EXPECT_EQ(t->GetBandCount(), 1);
    ASSERT_EQ(t->LoadLayoutFile(path), 1);
    EXPECT_EQ(t->GetLayoutFile(), path);
    EXPECT_EQ(t->GetBandCount(), 3);
    // The file's values, as "&Laden..." and the file radio take them.
    t->OnFromFile();
    EXPECT_EQ(t->IsFromFile(), 1);
    EXPECT_EQ(t->IsDlgButtonChecked(D::kFromFileRadio), 1u);
    EXPECT_EQ(requests.back().bands, 3);
    EXPECT_EQ(requests.back().fromFile, 1);
    EXPECT_EQ(requests.back().layoutFile, path);
    EXPECT_EQ(Number(t->GetLayout(), 0, 28), 9.0);
    double x = 0.0;
    t->GetLayout()->GetValue(1, 4, x, 1);
    EXPECT_EQ(x, 7.0);
    // "&Standard" takes the standard values again.
    t->OnStandard();
    EXPECT_EQ(t->IsFromFile(), 0);
    EXPECT_EQ(Number(t->GetLayout(), 0, 28), 7.5);
}
