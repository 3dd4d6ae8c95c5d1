// The entry steps of the data-set editors over a small store of text entries with a global and a local file of an installation: an
// entry that exists only for this session is kept, after "Ja", in the local scope that the question names, and no
// other entry is asked about; OK ends as Cancel for an unchanged copy, warns before saving while the plans can undo,
// keeps the editor open when the warning is declined, and writes no file for a change of the temporary scope alone;
// a refused new entry frees its payload; a rename may move the entry into another scope, and a refused name changes
// nothing.

#include "objects/ui/KxDataSetEdits.h"

#include "files/KxData.h"
#include "files/KxFile.h"
#include "KxDataFoldersFixture.h"
#include "objects/ui/KxPatternDialog.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTextPayloadData.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxdataseteditstest
{
/// Text payloads; a file holds one name a line.
class NameData : public kxw::TextPayloadData
{
public:
    void SaveDataSet(KxFile& file, const KxDataSet* set) override { file.Write(set->GetName()); }
};

/// Counts its own end.
struct Payload
{
    int* freed;
    ~Payload() { ++*freed; }
};

class KxDataSetEditsTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        local = settings + QStringLiteral("T.DAT");
        Open(application);
        Add(application, QStringLiteral("Zaun"), 1);
        Add(application, QStringLiteral("Mauer"), 1);
        Add(application, QStringLiteral("Zaun"), KxData::kTempScope);
        Add(application, QStringLiteral("Neu"), KxData::kTempScope);
        application.SetModified(0);
        working.Copy(application);
    }
    /// Global and local scopes, both writable, and the temporary one.
    void Open(NameData& data)
    {
        data.SetScopes(2 | 8);
        data.SetFileNames(QString(), dat + QStringLiteral("T.DAT"), QString(), local, 0);
        data.SetWrite(2 | 8);
        data.SetTempScope();
    }
    static void Add(NameData& data, const QString& name, int scope)
    {
        if (scope == KxData::kTempScope) ASSERT_EQ(data.AddTempDataSet(name, new QString(name), 1), 1);
        else ASSERT_EQ(data.AddDataSet(name, scope, new QString(name), 1), 1);
    }
    KxDataSetEdits::Asking Asking() { return {feedback, QStringLiteral("HatchDlg"), KxPatternDialog::kTemplateId}; }
    KxDataSet* KeepTemporary(const QString& name, int scope)
    {
        return KxDataSetEdits::KeepTemporary(working, working.GetDataSet(name, scope), Asking(),
                                             KxPatternDialog::kTemporaryQuestion, KxPatternDialog::kScopeNames);
    }

    QString local;
    NameData application;
    NameData working;
    KxRecordingFeedback feedback;
};
} // namespace kxdataseteditstest

using kxdataseteditstest::KxDataSetEditsTest;
using kxdataseteditstest::NameData;
using kxdataseteditstest::Payload;

TEST_F(KxDataSetEditsTest, AnEntryOfThisSessionOnlyIsKeptInTheScopeTheQuestionNames)
{
    feedback.AnswerNext(1);
    KxDataSet* kept = KeepTemporary(QStringLiteral("Neu"), KxData::kTempScope);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetName(), QStringLiteral("Neu"));
    EXPECT_EQ(kept->GetScope(), 3);
    EXPECT_EQ(working.GetScopesOfKey(QStringLiteral("Neu")), 8);
    EXPECT_TRUE(working.GetModified());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("HatchDlg"));
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Das temporäre Muster Neu wurde verändert.\nWollen Sie das Muster permanent im Bereich "
                             "'Lokal' speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung "
                             "verloren)"));
}

TEST_F(KxDataSetEditsTest, OnlyAnEntryOfThisSessionOnlyIsAskedAboutAndNeinKeepsIt)
{
    const struct
    {
        const char* name;
        int scope;
        int questions;
    } cases[] = {{"Neu", KxData::kTempScope, 1}, {"Zaun", KxData::kTempScope, 0}, {"Zaun", 1, 0}};
    for (const auto& c : cases) {
        feedback.AnswerNext(-2); // "&Nein"
        const qsizetype before = feedback.Questions().size();
        EXPECT_EQ(KeepTemporary(QString::fromUtf8(c.name), c.scope), nullptr) << c.name << c.scope;
        EXPECT_EQ(feedback.Questions().size() - before, c.questions) << c.name << c.scope;
    }
    EXPECT_EQ(working.GetScopesOfKey(QStringLiteral("Neu")), KxData::kTempMask);
    EXPECT_FALSE(working.GetModified());
    EXPECT_EQ(KxDataSetEdits::KeepTemporary(working, nullptr, Asking(), KxPatternDialog::kTemporaryQuestion,
                                            KxPatternDialog::kScopeNames),
              nullptr);
}

TEST_F(KxDataSetEditsTest, OkDecidesBetweenCancelStayingOpenAndSaving)
{
    const struct
    {
        const char* what;
        int addScope;        ///< where a new entry "Hecke" goes; 0: no change
        int warnUndo;
        std::int64_t answer; ///< to the undo warning
        int result;
        int questions;
        bool written;
    } cases[] = {
        {"unchanged", 0, 1, 1, 0, 0, false},
        {"changed", 3, 0, 1, 1, 0, true},
        {"changed, warning accepted", 3, 1, 1, 1, 1, true},
        {"changed, warning declined", 3, 1, -2, -1, 1, false},
        {"temporary only", KxData::kTempScope, 0, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        QFile::remove(local);
        NameData copy;
        copy.Copy(application);
        if (c.addScope) Add(copy, QStringLiteral("Hecke"), c.addScope);
        copy.SetModified(c.addScope != 0);
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        const int result = KxDataSetEdits::SaveOnOk(copy, &application, c.warnUndo,
                                                    {asked, QStringLiteral("HatchDlg"), KxPatternDialog::kTemplateId},
                                                    KxPatternDialog::kUndoWarning);
        EXPECT_EQ(result, c.result) << c.what;
        ASSERT_EQ(asked.Questions().size(), c.questions) << c.what;
        if (c.questions) EXPECT_EQ(asked.Questions()[0].question.textId, KxPatternDialog::kUndoWarning) << c.what;
        EXPECT_EQ(QFile::exists(local), c.written) << c.what;
    }
}

TEST_F(KxDataSetEditsTest, WithoutAnApplicationStoreOkSaves)
{
    Add(working, QStringLiteral("Hecke"), 3);
    working.SetModified(1);
    EXPECT_EQ(KxDataSetEdits::SaveOnOk(working, nullptr, 0, Asking(), KxPatternDialog::kUndoWarning), 1);
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Hecke"));
}

TEST_F(KxDataSetEditsTest, ARefusedNewEntryFreesItsPayloadAndAnAddedOneIsVisible)
{
    int freed = 0;
    KxDataSet taken(QStringLiteral("Zaun"), 1, 0, nullptr, &working);
    EXPECT_FALSE(KxDataSetEdits::AddVisible(working, taken, std::unique_ptr<Payload>(new Payload{&freed})));
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(working.GetModified());

    KxDataSet fresh(QStringLiteral("Hecke"), 3, 0, nullptr, &working);
    auto payload = std::make_unique<QString>(QStringLiteral("h"));
    const QString* stored = payload.get();
    ASSERT_TRUE(KxDataSetEdits::AddVisible(working, fresh, std::move(payload)));
    const KxDataSet* added = working.GetDataSet(QStringLiteral("Hecke"), 3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetData(), stored);
    EXPECT_EQ(working.GetDataSet(QStringLiteral("Hecke"), -1), added) << "visible";
    EXPECT_TRUE(working.GetModified());
}

TEST_F(KxDataSetEditsTest, ARenameMayMoveTheEntryAndARefusedNameChangesNothing)
{
    KxDataSet* fence = working.GetDataSet(QStringLiteral("Zaun"), 1);
    ASSERT_NE(fence, nullptr);
    const KxDataSet refused(QStringLiteral("Mauer"), 1, 0, nullptr, &working);
    EXPECT_FALSE(KxDataSetEdits::Rename(working, *fence, refused));
    EXPECT_FALSE(working.GetModified());

    const KxDataSet chosen(QStringLiteral("Hecke"), 3, 0, nullptr, &working);
    ASSERT_TRUE(KxDataSetEdits::Rename(working, *fence, chosen));
    EXPECT_EQ(working.GetScopesOfKey(QStringLiteral("Hecke")), 8);
    EXPECT_EQ(working.GetScopesOfKey(QStringLiteral("Zaun")), KxData::kTempMask);
    EXPECT_TRUE(working.GetModified());
}
