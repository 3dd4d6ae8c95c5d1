// The document base: opening checks the file and empties the contents, saving takes the path only after success
// and asks for one when there is none, and the views are told about changes - not the sender, not a view that left
// while the others were told.

#include "framework/KxDocument.h"

#include "framework/KxDocView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A document that counts its emptying, answers saving as told and asks for a path from a script.
class KxCountingDocument : public KxDocument
{
public:
    void DeleteContents() override { ++emptied; }
    int OnSaveDocument(const QString& path) override
    {
        savedTo << path;
        return saveResult;
    }

    int emptied = 0;
    int saveResult = 1;
    QStringList savedTo;
    QString prompted; ///< the path the prompt answers; empty: cancelled

protected:
    bool PromptSavePath(QString& path) override
    {
        path = prompted;
        return !prompted.isEmpty();
    }
};

/// A view that records the hints and may remove another view when it is told.
class KxRecordingDocView : public KxDocView
{
public:
    void OnUpdate(KxDocView* sender, long hint, void*) override
    {
        hints.push_back({sender, hint});
        if (removeOnUpdate)
            GetDocument()->RemoveView(removeOnUpdate);
    }

    std::vector<std::pair<KxDocView*, long>> hints;
    KxDocView* removeOnUpdate = nullptr;
};
} // namespace

TEST(KxDocumentTest, OpeningNeedsAReadableFileAndEmptiesTheContents)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("p.KX"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    KxCountingDocument doc;
    doc.SetModifiedFlag();
    EXPECT_EQ(doc.OnOpenDocument(QDir(folder.path()).filePath(QStringLiteral("none.KX"))), 0);
    EXPECT_EQ(doc.OnOpenDocument(folder.path()), 0);  // a folder
    EXPECT_EQ(doc.emptied, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.OnOpenDocument(file), 1);
    EXPECT_EQ(doc.emptied, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST(KxDocumentTest, SaveTakesThePathOnlyAfterSuccess)
{
    KxCountingDocument doc;
    EXPECT_EQ(doc.DoFileSave(), 0);  // no path and the prompt cancelled: nothing saved
    EXPECT_TRUE(doc.savedTo.isEmpty());

    doc.prompted = QStringLiteral("/jobs/neu.KX");
    doc.saveResult = 0;
    EXPECT_EQ(doc.DoFileSave(), 0);
    EXPECT_TRUE(doc.GetPathName().isEmpty());  // a failed save keeps the document where it was

    doc.saveResult = 1;
    EXPECT_EQ(doc.DoFileSave(), 1);
    EXPECT_EQ(doc.GetPathName(), QStringLiteral("/jobs/neu.KX"));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("neu.KX"));
    EXPECT_EQ(doc.DoSave(QStringLiteral("/jobs/copy.KX"), false), 1);  // a copy leaves the path alone
    EXPECT_EQ(doc.GetPathName(), QStringLiteral("/jobs/neu.KX"));
    EXPECT_EQ(doc.savedTo, (QStringList{QStringLiteral("/jobs/neu.KX"), QStringLiteral("/jobs/neu.KX"),
                                        QStringLiteral("/jobs/copy.KX")}));
}

TEST(KxDocumentTest, ViewsAreToldButTheSenderAndViewsThatLeft)
{
    KxDocument doc;
    KxRecordingDocView first;
    KxRecordingDocView second;
    KxRecordingDocView third;
    doc.AddView(&first);
    doc.AddView(&second);
    doc.AddView(&third);
    doc.AddView(&second);  // once only
    EXPECT_EQ(doc.GetViews(), (std::vector<KxDocView*>{&first, &second, &third}));
    EXPECT_EQ(second.GetDocument(), &doc);

    first.removeOnUpdate = &third;
    doc.UpdateAllViews(&second, 4);
    EXPECT_EQ(first.hints, (std::vector<std::pair<KxDocView*, long>>{{&second, 4}}));
    EXPECT_TRUE(second.hints.empty());
    EXPECT_TRUE(third.hints.empty());
    EXPECT_EQ(third.GetDocument(), nullptr);

    KxDocument other;
    other.AddView(&second);  // a view moves to another document
    EXPECT_EQ(doc.GetViews(), std::vector<KxDocView*>{&first});
    EXPECT_EQ(second.GetDocument(), &other);
}

TEST(KxDocumentTest, DocumentThatGoesFirstLeavesItsViewsWithoutDocument)
{
    KxRecordingDocView view;
    {
        KxDocument doc;
        doc.AddView(&view);
    }
    EXPECT_EQ(view.GetDocument(), nullptr);
}
