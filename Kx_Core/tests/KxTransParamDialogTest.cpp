// The load and save dialogs of transformation parameters over PARAM.DAT files of a temporary
// installation: which stored records are offered for a type, loading inversely, merging a height
// transformation with a plane one, the questions before overwriting, and the folder choice.

#include "KxDataFoldersFixture.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransParamFile.h"
#include "transform/KxTransformation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using T = KxTransformation;
// The modal driver tells the dialogs apart by these numbers. In both of them 6243 is the list of
// titles. The tests also use 6244 for the type's description, 6245 for loading inversely, 6242 for
// the file path and 6253 for switching to the regional folder.
constexpr unsigned kLoadDialog = 6240;
constexpr unsigned kSaveDialog = 6250;

struct StoredTransParamDialog
{
    const char* title;
    unsigned type;
    // Entries 0 and 1 are the plane shift and 3 to 6 the plane matrix; 2 is the shift and 7 the
    // scale in height. Entries left out of a braced list are 0.
    double params[12];
    bool residuals = false;
};

// Plane parameters of a Helmert transformation and height parameters of a height transformation.
constexpr double kHelmert[12] = {100, 200, 0, 0.99, 0.01, -0.01, 0.99, 1, 0, 0, 0, 0};
constexpr double kHeight[12] = {0, 0, 1.5, 1, 0, 0, 1, 1.0002, 0, 0, 0, 0};
// This is kHelmert with entries 2 and 7 taken from kHeight: 1.5 instead of 0 and 1.0002 instead of
// 1. Both merging tests expect it, whether the height is the new part or the stored one.
constexpr double kPlaneAndHeight[12] = {100, 200, 1.5, 0.99, 0.01, -0.01, 0.99, 1.0002, 0, 0, 0, 0};
constexpr double kScaling[12] = {5, 6, 0, 2, 0, 0, 2, 1, 0, 0, 0, 0};

// Records go to disk through Save and come back through Load, so the tests compare transformations
// and not text. The folders dat, settings and reg come from the base class. The load tests put
// their file into dat, while the save dialog starts with the one in settings.
class KxTransParamDialogTest : public KxDataFoldersFixture
{
protected:

    // The ASSERT macros leave a function with a plain return, so this one has to be void. A
    // failure ends the helper and not the test that called it.
    static void WriteRecords(const QString& path, std::initializer_list<StoredTransParamDialog> records)
    {
        KxFile file;
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        for (const StoredTransParamDialog& s : records) {
            KxTransformation t;
            t.SetParams(s.params, 12);
            // The type is set after the parameters, so the record carries the type of the table
            // even where its parameters are all 0.
            t.SetType(s.type);
            t.SetName(QString::fromUtf8(s.title));
            if (s.residuals) {
                ASSERT_EQ(t.SetCollocation(2, 2, 1), 1);
                t.GetCollocation()->SetCtrlPoint(KxPoint(1000, 2000), 0);
                t.GetCollocation()->SetCtrlPoint(KxPoint(1100, 2000), 1);
                t.GetCollocation()->SetCtrlValue(0.01, 0, 0);
                t.GetCollocation()->SetCtrlValue(-0.02, 1, 1);
            }
            ASSERT_EQ(t.Save(file, KxFeedback::Default()), 1);
        }
        ASSERT_EQ(file.Close(1), 1);
    }

    // Records are read until Load returns 0; a file that cannot be opened gives an empty list. The
    // raw pointers belong to the objects in owner, which must live as long as the list is used.
    static std::vector<KxTransformation*> ReadAll(const QString& path, std::vector<std::unique_ptr<T>>& owner)
    {
        std::vector<KxTransformation*> all;
        KxFile file;
        if (!file.Open(path, 0, 13, 26))
            return all;
        std::int64_t line = 1;
        for (;;) {
            auto t = std::make_unique<T>();
            if (!t->Load(file, &line))
                break;
            all.push_back(t.get());
            owner.push_back(std::move(t));
        }
        return all;
    }
};
} // namespace

// A request for type 2 is offered the types 2, 3 and 9, but not 1 and 7. The record with residuals
// takes more lines than a plain one and stands ahead of three others, so a wrong step to the next
// record would show in the titles.
TEST_F(KxTransParamDialogTest, LoadOffersTheTypesThatSuitTheRequest)
{
    WriteRecords(dat + "PARAM.DAT", {{"Hoehe", 1, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}},
                                     {"Helmert", 2, {}, true},
                                     {"Helmert mit Hoehe", 3, {}},
                                     {"Affin", 7, {}},
                                     {"Skalierung", 9, {}}});
    kxw::test::ModalDriver modal;
    QStringList offered;
    modal.onModal(kLoadDialog, [&](kxw::test::UiProbe& d) {
        offered = d.comboItems(6243);
        d.close();
    });
    KxTransformation t;
    EXPECT_EQ(t.LoadParams(QPoint(10, 10), 2), 0);
    EXPECT_EQ(offered, (QStringList{"Helmert", "Helmert mit Hoehe", "Skalierung"}))
        << "a record with residuals before the others does not shift them";
}

TEST_F(KxTransParamDialogTest, LoadingInverselyLeavesTheResidualsOut)
{
    WriteRecords(dat + "PARAM.DAT", {{"Skalierung", 9, {5, 6, 0, 2, 0, 0, 2, 1, 0, 0, 0, 0}, true}});
    kxw::test::ModalDriver modal;
    modal.onModal(kLoadDialog, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(6244), T::GetTypeDesc(9));
        d.click(6245);
        d.click(IDOK);
    });
    KxTransformation t;
    ASSERT_EQ(t.LoadParams(QPoint(10, 10), 99), 1);
    EXPECT_EQ(t.GetName(), QStringLiteral("Skalierung"));
    EXPECT_EQ(t.GetCollocation(), nullptr);
    // The stored scaling maps (10, 20) to (25, 46), and the inverse must lead back from there. No
    // residuals take part, so the result is exact up to rounding.
    const KxPoint back = t.TransPoint(2 * 10 + 5, 2 * 20 + 6);
    EXPECT_NEAR(back.x, 10, 1e-12);
    EXPECT_NEAR(back.y, 20, 1e-12);

    // The same record loaded without the click on 6245 keeps both residual points, so their
    // absence above comes from the inverse load and not from the file.
    modal.onModal(kLoadDialog, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    KxTransformation forward;
    ASSERT_EQ(forward.LoadParams(QPoint(10, 10), 9), 1);
    ASSERT_NE(forward.GetCollocation(), nullptr);
    EXPECT_EQ(forward.GetCollocation()->GetCtrlCount(), 2);
}

TEST_F(KxTransParamDialogTest, AFileWithoutSuitingRecordsIsReported)
{
    WriteRecords(dat + "PARAM.DAT", {{"Hoehe", 1, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}}});
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Es wurde keine konforme Transformation auf Datei"), 1);
    // The dialog still opens after the message, with OK and the title list disabled, so the test
    // has to close it.
    modal.onModal(kLoadDialog, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_FALSE(d.enabled(6243));
        d.close();
    });
    KxTransformation t;
    EXPECT_EQ(t.LoadParams(QPoint(10, 10), 2), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("Trans"));
}

TEST_F(KxTransParamDialogTest, AHeightTransformationOverAHelmertOneIsMergedWithoutAsking)
{
    const QString path = settings + "PARAM.DAT";
    WriteRecords(path, {{"Netz", 2, {100, 200, 0, 0.99, 0.01, -0.01, 0.99, 1, 0, 0, 0, 0}},
                        {"Andere", 9, {5, 6, 0, 2, 0, 0, 2, 1, 0, 0, 0, 0}}});
    kxw::test::ModalDriver modal; // no question may come
    modal.onModal(kSaveDialog, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(6242), path);
        // "Andere" has type 9, which cannot take a height transformation, and is therefore missing
        // from the list. The last entry is for a new title.
        EXPECT_EQ(d.comboItems(6243), (QStringList{"Netz", QStringLiteral("Neuer Titel...")}));
        d.select(6243, 0);
        d.click(IDOK);
    });
    KxTransformation height;
    height.SetParams(kHeight, 12);
    ASSERT_EQ(height.SaveParams(QPoint(10, 10), 1), 1);

    std::vector<std::unique_ptr<T>> owner;
    const auto all = ReadAll(path, owner);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetName(), QStringLiteral("Netz"));
    EXPECT_EQ(all[0]->GetType(), 3u);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(all[0]->GetParam(i), kPlaneAndHeight[i]) << i;
    EXPECT_EQ(all[1]->GetName(), QStringLiteral("Andere")) << "the other record is copied";
}

TEST_F(KxTransParamDialogTest, AHelmertOverACombinedRecordAsksAndKeepsTheStoredHeight)
{
    const QString path = settings + "PARAM.DAT";
    WriteRecords(path, {{"Kombi", 3, {1, 2, 1.5, 1, 0, 0, 1, 1.0002, 0, 0, 0, 0}}});
    // The refusal comes first, as it must leave the stored record in place for the second round to
    // overwrite. Answer 2 makes SaveParams return 0, answer 1 makes it return 1.
    for (auto [answer, saved] : {std::pair{2, 0}, std::pair{1, 1}}) {
        kxw::test::ModalDriver modal;
        modal.onBox(QStringLiteral("Die bisher gespeicherten Parameter werden überschrieben."), answer);
        // The init capture copies saved because not every language standard lets a lambda capture
        // a structured binding directly.
        modal.onModal(kSaveDialog, [&, saved = saved](kxw::test::UiProbe& d) {
            d.select(6243, 0);
            d.click(IDOK);
            // After a refused overwrite the save dialog stays open, and closing it is what lets
            // SaveParams return 0.
            if (!saved)
                d.close();
        });
        KxTransformation helmert;
        helmert.SetParams(kHelmert, 12);
        EXPECT_EQ(helmert.SaveParams(QPoint(10, 10), 2), saved) << "answer " << answer;
    }
    std::vector<std::unique_ptr<T>> owner;
    const auto all = ReadAll(path, owner);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetType(), 3u);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(all[0]->GetParam(i), kPlaneAndHeight[i]) << i;
}

TEST_F(KxTransParamDialogTest, ANewTitleOfAnExistingRecordAsksBeforeOverwriting)
{
    const QString path = settings + "PARAM.DAT";
    WriteRecords(path, {{"Skalierung", 9, {1, 1, 0, 3, 0, 0, 3, 1, 0, 0, 0, 0}}});
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Es gibt bereits eine Transformation unter dem Namen Skalierung"), 1);
    modal.onModal(kSaveDialog, [](kxw::test::UiProbe& d) {
        d.type(6243, QStringLiteral("Skalierung"));
        d.click(IDOK);
    });
    KxTransformation scaling;
    scaling.SetParams(kScaling, 12);
    ASSERT_EQ(scaling.SaveParams(QPoint(10, 10), 9), 1);
    std::vector<std::unique_ptr<T>> owner;
    const auto all = ReadAll(path, owner);
    ASSERT_EQ(all.size(), 1u) << "overwritten, not added";
    EXPECT_DOUBLE_EQ(all[0]->GetParam(T::kA11), 2.0);

    modal.onBoxContaining(QStringLiteral("Bitte geben Sie einen Titel"), 1);
    modal.onModal(kSaveDialog, [](kxw::test::UiProbe& d) {
        d.type(6243, QString());
        d.click(IDOK);
        d.close();
    });
    EXPECT_EQ(scaling.SaveParams(QPoint(10, 10), 9), 0);
}

TEST_F(KxTransParamDialogTest, ANewRecordIsAppendedInTheChosenFolder)
{
    WriteRecords(reg + "PARAM.DAT", {{"Regional", 9, {1, 1, 0, 3, 0, 0, 3, 1, 0, 0, 0, 0}}});
    kxw::test::ModalDriver modal;
    modal.onModal(kSaveDialog, [&](kxw::test::UiProbe& d) {
        d.click(6253);
        EXPECT_EQ(d.text(6242), reg + "PARAM.DAT");
        // The list now belongs to the file of the chosen folder: "Regional" and the entry for a
        // new title.
        EXPECT_EQ(d.comboItems(6243).size(), 2);
        d.type(6243, QStringLiteral("Neu"));
        d.click(IDOK);
    });
    KxTransformation scaling;
    scaling.SetParams(kScaling, 12);
    ASSERT_EQ(scaling.SaveParams(QPoint(10, 10), 9), 1);
    std::vector<std::unique_ptr<T>> owner;
    const auto all = ReadAll(reg + "PARAM.DAT", owner);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->GetName(), QStringLiteral("Neu"));
    EXPECT_EQ(all[1]->GetType(), 9u);
    EXPECT_FALSE(QFile::exists(settings + "PARAM.DAT")) << "the local file is not touched";
}

TEST(KxTransParam, CompatibilityRelations)
{
    using namespace KxTransParam;
    // The request comes first and the stored type second. These are the relations behind the load
    // dialog's list, where type 9 is offered for a request of 2 and type 1 is not.
    EXPECT_TRUE(OfferedForLoad(2, 9));
    EXPECT_FALSE(OfferedForLoad(2, 1));
    EXPECT_FALSE(OfferedForLoad(6, 6)) << "type 6 has no compatible record";
    EXPECT_TRUE(OfferedForLoad(99, 6));
    EXPECT_FALSE(OfferedForLoad(99, 0));
    // The type to be saved comes first. A height goes with the stored type 7 but not with 9, and
    // 99, accepted as a request for loading, finds no record of type 1 to save over.
    EXPECT_TRUE(OfferedForSave(1, 7));
    EXPECT_FALSE(OfferedForSave(1, 9));
    EXPECT_FALSE(OfferedForSave(99, 1));
    EXPECT_FALSE(AsksBeforeOverwrite(1, 2)) << "a height over a plane record merges silently";
    EXPECT_TRUE(AsksBeforeOverwrite(3, 1));
    EXPECT_FALSE(AsksBeforeOverwrite(12, 1));
}
