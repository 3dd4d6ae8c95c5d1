// The standard cross section task: the line list with the open projects first in the project combo, the preview of
// the ticked lines at the hanging point (an Elling line changing its sub-number in two pieces), the correction of
// rows assigned to a project that does not hold their identifier (11798), the identifiers in use with the ticked
// stations that use them (11795, 11797, 11796, "&Zurück"), a reference point that is missing (11799), no section
// (11713), and the insertion of the ticked lines alone into every ticked station.

#include "profile/ui/KxProfAddSCSDialog.h"

#include "KxEditProfTestSupport.h"
#include "api/KxProfiles.h"
#include "api/KxStandardSections.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxEditBox.h"
#include "project/ui/KxCoorDoc.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kxprofaddscsdialogtest
{
using kxeditproftest::KxEditProfileSet;

/// A point of a section line: offset, elevation, Elling sub-number.
struct LinePoint
{
    // In a section line the values are relative to the hanging point: offset -4.5 hung at distance
    // 1.5 is drawn at -3.0. For a profile held by a project the same fields carry absolute
    // elevations such as 99.0.
    double offset;
    double elevation;
    // Read for Elling lines only; the default lets horizons leave it out.
    int sub = 1;
};

/// The profiles of an open project: the cross sections the test gives it.
class SectionProfiles : public KxProfiles
{
public:
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(list.size()); }
    // The list keeps ownership. The index is not checked and has to lie between 0 and GetCount() -
    // 1.
    KxProfile* GetProfile(std::int64_t index) const override { return list[static_cast<std::size_t>(index)].get(); }
    // Public so that a test can put cross sections straight into an open project.
    std::vector<std::unique_ptr<KxProfile>> list;
};

std::unique_ptr<KxCoorFacade> MakeSectionProfiles(KxProject&)
{
    // Starts empty whatever the project is; a test finds the object again through GetProfiles and
    // a dynamic_cast.
    return std::make_unique<SectionProfiles>();
}

/// Where each number is used: the stations of horizon n under n, of Elling position p under -p.
using Uses = std::map<int, std::vector<double>>;

/// A plan of the run that answers the uses and records the insertions: "HZ05>Bestand,EP02>Planung 1.5 100 0/0 0".
class SCSSet : public KxEditProfileSet
{
public:
    // Keeps a pointer to the fixture's map and not a copy. A test can therefore change the uses
    // after SetUp, and every station reports the new ones.
    SCSSet(const QString& name, double station, const Uses* uses) : KxEditProfileSet(name, station), m_uses(uses) {}
    // The address only says that there is an alignment. Behind it are eight bytes and no KxAxis,
    // so it may be compared with null but never dereferenced.
    KxAxis* GetBestAxis() const override { return withAxis ? reinterpret_cast<KxAxis*>(m_axisToken) : nullptr; }
    int CountUsedHorNo(int counts[100], const KxAxes* axes) const override
    {
        // The overloads with a usage vector would otherwise hide this form for calls through
        // SCSSet, so it is passed on to the base unchanged.
        return KxEditProfileSet::CountUsedHorNo(counts, axes);
    }
    int CountUsedEllPos(int counts[100], std::vector<KxIntArray*>* subs) const override
    {
        return KxEditProfileSet::CountUsedEllPos(counts, subs);
    }
    int CountUsedHorNo(std::vector<std::set<int>>& usage, const std::vector<double>* stations, KxCoorBase*) override
    {
        return Count(usage, stations, 1);
    }
    int CountUsedEllPos(std::vector<std::set<int>>& usage, const std::vector<double>* stations,
                        std::vector<KxIntArray*>*) override
    {
        return Count(usage, stations, -1);
    }
    // Nothing is inserted into a profile. The call is written down as one line of text, counted
    // through Step, and reported as done with 1.
    int AddSCSProfile(KxSCS* scs, double dist, double elev, int offsetRef, int heightRef, KxProfile*, int, int,
                      const QString&, int replace, std::uint64_t, KxReports*, int) override
    {
        QStringList lines;
        // Writes the lines in the order received, so a test sees which ones the dialog passed on
        // and with which project.
        for (int k = 0; k < KxStandardSections::GetLineCount(*scs); ++k)
            lines << KxStandardSections::GetLineKey(*scs, k) + u'>' + KxStandardSections::GetLineProject(*scs, k);
        // For example "HZ05>Bestand,EP02>Bestand 1.5 100 0/0 0". QString prints doubles in its
        // general format, so 100.0 becomes "100".
        inserted << QStringLiteral("%1 %2 %3 %4/%5 %6")
                        .arg(lines.join(u','))
                        .arg(dist)
                        .arg(elev)
                        .arg(offsetRef)
                        .arg(heightRef)
                        .arg(replace);
        Step();
        return 1;
    }

    int withAxis = 1;
    QStringList inserted;

private:
    // Fills usage for horizons (sign 1) or Elling positions (sign -1) and returns how many
    // identifiers are in use, not at how many stations. With horizon 5 at 100, 140 and 300 and the
    // stations 100, 120 and 140 asked for, usage[5] is filled and the result is 1.
    int Count(std::vector<std::set<int>>& usage, const std::vector<double>* stations, int sign) const
    {
        // Drops whatever the caller's vector held. The number is used as the index, so keys have
        // to stay between -99 and 99.
        usage.assign(100, std::set<int>());
        int used = 0;
        for (const auto& [key, at] : *m_uses) {
            // Skips keys of the other kind. Key 0 needs its own test because its sign cannot tell
            // the kinds apart: it is a valid horizon but not an Elling position.
            if (key * sign < 0 || (sign < 0 && key == 0)) continue;
            for (double station : at) {
                // Null asks about all stations. Otherwise the values are compared with a
                // tolerance, because stations are doubles.
                const bool asked = !stations || std::any_of(stations->begin(), stations->end(),
                                                            [station](double s) { return std::fabs(s - station) < 1e-3; });
                if (!asked) continue;
                // Has to stand before the insert: an identifier counts only while its set is still
                // empty, so a second matching station adds nothing.
                used += usage[static_cast<std::size_t>(key * sign)].empty() ? 1 : 0;
                usage[static_cast<std::size_t>(key * sign)].insert(0);
            }
        }
        return used;
    }

    const Uses* m_uses;
    // Mutable because the const GetBestAxis hands out a non-const pointer to it, and aligned so
    // that the cast gives a properly aligned address.
    alignas(8) mutable unsigned char m_axisToken[8] = {};
};

/// The core services of the editing dialogs with a report writer that records the error lines.
class RecordingServices : public KxCoreServices
{
public:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto reports = std::make_unique<KxRecordingReports>();
        // The address is taken before ownership goes to the caller. It always means the writer
        // created last and is valid only while its owner keeps it.
        recording = reports.get();
        return reports;
    }
    KxRecordingReports* recording = nullptr;
};

class KxProfAddSCSDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        // Install returns the services that were active before; TearDown needs them to put the
        // global state back.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // Set before the projects are created, so that their cross sections come from
        // SectionProfiles and tests can fill them.
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, MakeSectionProfiles);
        app.AddCoorTemplate(1);
        for (const char* name : {"Bestand", "Planung"}) {
            ASSERT_GE(app.CreateEmptyCoorDoc(), 0);
            // The new document is the last one, so "Bestand" ends up in projects[0] and "Planung"
            // in projects[1].
            KxCoorBase* project = app.GetCoorDoc(app.GetCoorDocCount() - 1)->GetBase();
            project->SetNameAlias(QString::fromLatin1(name));
            projects.push_back(project);
        }
        // The tests rely on these values: uses at 100, 120 or 140 hit a ticked station, and 300
        // hits none.
        for (double station : {100.0, 120.0, 140.0})
            sets.push_back(AddSet(QStringLiteral("km 0+%1").arg(station), station));
        dialog = std::make_unique<KxProfAddSCSDialog>(nullptr, sets[0]->sheet, &doc);
        dialog->SetFeedback(&feedback);
        ASSERT_TRUE(dialog->Create(KxProfAddSCSDialog::kDialogId, nullptr));
        // Ticks every station, so an accepted OK inserts into all three unless a test changes
        // that.
        CheckAllRows(*dialog);
        // Together with the elevation below this is the hanging point, 1.5 / 100, from which the
        // expected preview coordinates and insertion texts are worked out.
        dialog->SetDlgItemText(int(KxEditProfDialog::kDistEdit), QStringLiteral("1.5"));
        dialog->SetDlgItemText(int(KxEditProfDialog::kElevEdit), QStringLiteral("100"));
        dialog->SetSCS(Section());
    }
    void TearDown() override
    {
        // The dialog goes first, while the services and documents it works with still exist. The
        // maker and the services are global, and m_services dies with the fixture, so leaving it
        // installed would leave a dangling pointer for the next test.
        dialog.reset();
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Profiles, nullptr);
        KxCoreServices::Install(m_previous);
        KxEditProfFixture::TearDown();
    }
    SCSSet* AddSet(const QString& name, double station)
    {
        auto set = std::make_unique<SCSSet>(name, station, &uses);
        set->profiles.push_back(kxeditproftest::Section(&axes, station, {{-4.0, 100.0}, {4.0, 100.0}}));
        // Kept because release() below gives the set to the document, while the fixture still
        // needs to reach it.
        SCSSet* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        // The sheet can be looked up only after DrawProfile has put the plan into the document.
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        return raw;
    }
    static std::unique_ptr<KxProfile> LineOf(const QString& key, const std::vector<LinePoint>& points)
    {
        auto profile = std::make_unique<KxProfile>(QStringLiteral("A1"));
        // The key decides the kind: "EP02" has a position above 0 and becomes an Elling line,
        // while a key such as "HZ05" falls through to the horizon code.
        const int position = KxObjectTypes::GetEllingPos(key);
        for (std::size_t k = 0; k < points.size(); ++k) {
            tag_OBJINFO info;
            if (position > 0)
                KxObjectTypes::GetEllingCode(position, points[k].sub, static_cast<int>(k) + 1, &info);
            else
                KxObjectTypes::GetHorizonCode(KxObjectTypes::GetHorizon(key), &info, 1);
            profile->AddPoint(QString(), points[k].offset, 0.0, points[k].elevation, &info, 7);
        }
        return profile;
    }
    /// A horizon of "Planung", an Elling line of "Bestand" whose sub-number changes after two points, and a horizon
    /// of "Fremd", which is not open.
    static KxStandardSections::Owned Section()
    {
        // Built anew on each call, because SetSCS takes the section over and a test may change its
        // projects.
        KxStandardSections::Owned scs = KxStandardSections::Create(QStringLiteral("RQ 10.5"));
        KxStandardSections::AddLine(*scs, QStringLiteral("HZ05"), QStringLiteral("Planung"),
                                    LineOf(QStringLiteral("HZ05"), {{-4.5, -0.1}, {0.0, 0.0}, {4.5, -0.1}}));
        KxStandardSections::AddLine(*scs, QStringLiteral("EP02"), QStringLiteral("Bestand"),
                                    LineOf(QStringLiteral("EP02"), {{-6.0, -1.0, 1}, {-5.0, -0.5, 1},
                                                                    {5.0, -0.5, 2}, {6.0, -1.0, 2}}));
        KxStandardSections::AddLine(*scs, QStringLiteral("HZ07"), QStringLiteral("Fremd"),
                                    LineOf(QStringLiteral("HZ07"), {{-2.0, -0.6}, {2.0, -0.6}}));
        return scs;
    }
    void Untick(int row)
    {
        // The tick changes first and the handler follows, so that the dialog sees the new state
        // when it reacts.
        dialog->GetLineList()->SetCheck(row, 0);
        dialog->OnListCheckChanged(0, dialog->GetLineList()->GetSafeHwnd().toLParam());
    }
    std::size_t PreviewCount() const
    {
        const std::vector<tagDRAWDESC*>* preview = dialog->GetLinePreview();
        // Without a preview the pointer is null, which counts as no pieces.
        return preview ? preview->size() : 0;
    }
    std::vector<QStringList> Inserted() const
    {
        std::vector<QStringList> all;
        // One entry per station in the order of sets, so a single comparison covers all stations.
        for (const SCSSet* set : sets)
            all.push_back(set->inserted);
        return all;
    }
    unsigned LastQuestion() const
    {
        // 0 stands for no question at all and avoids back() on an empty list.
        return feedback.Questions().isEmpty() ? 0 : feedback.Questions().back().question.textId;
    }

    kxw::test::ModalDriver modal;
    RecordingServices m_services;
    KxCoreServices* m_previous = nullptr;
    Uses uses;
    std::vector<KxCoorBase*> projects;
    std::vector<SCSSet*> sets;
    std::unique_ptr<KxProfAddSCSDialog> dialog;
};
} // namespace kxprofaddscsdialogtest

using namespace kxprofaddscsdialogtest;

TEST_F(KxProfAddSCSDialogTest, TheProjectComboListsTheOpenProjectsFirstAndTheRowsTheSectionsLines)
{
    KxEditBox* combo = dialog->GetProjectCombo();
    ASSERT_NE(combo, nullptr);
    QStringList entries;
    for (int i = 0; i < combo->GetCount(); ++i)
        entries << combo->GetLBText(i);
    // The section names "Planung" before "Bestand", so this order comes from the open projects.
    // "Fremd" is known only from the section and therefore follows last.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Bestand"), QStringLiteral("Planung"), QStringLiteral("Fremd")}));
    KxListCtrl* list = dialog->GetLineList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("EP02"));
    EXPECT_EQ(list->GetItemText(2, 2), QStringLiteral("Fremd"));
    // New rows start ticked, even one whose project is not open.
    EXPECT_EQ(list->GetCheck(2), 1);
    // The first row is selected: its identifier and its project stand beside the combo.
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfAddSCSDialog::kLineIdText)), QStringLiteral("HZ05"));
    EXPECT_EQ(combo->GetText(), QStringLiteral("Planung"));
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfAddSCSDialog::kSCSNameText)), QStringLiteral("RQ 10.5"));
}

TEST_F(KxProfAddSCSDialogTest, ThePreviewShowsTheTickedLinesAtTheHangingPoint)
{
    // Horizon 5, the Elling line in two pieces (its sub-number changes), horizon 7.
    ASSERT_EQ(PreviewCount(), 4u);
    const tagDRAWDESC* first = (*dialog->GetLinePreview())[0];
    // The hanging point plus the first point of HZ05: 1.5 - 4.5 = -3.0 and 100.0 - 0.1 = 99.9,
    // converted to the plan by the sheet.
    const KxPoint expected = sets[0]->sheet->UtmToPlan(1.5 - 4.5, 100.0 - 0.1);
    EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(first))[0], expected.x, 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(first))[1], expected.y, 1e-9);
    Untick(1);
    // Unticking one row removes two pieces, since the Elling line was drawn in two.
    EXPECT_EQ(PreviewCount(), 2u);
    dialog->GetLineList()->SetCheck(1, 1);
    dialog->OnListCheckChanged(0, dialog->GetLineList()->GetSafeHwnd().toLParam());
    EXPECT_EQ(PreviewCount(), 4u);
    // A new height moves every line at once.
    dialog->SetDlgItemText(int(KxEditProfDialog::kElevEdit), QStringLiteral("101"));
    // The preview is read again after the change. The first point now lies at 101 - 0.1 = 100.9,
    // with its offset of -3.0 unchanged.
    const tagDRAWDESC* moved = (*dialog->GetLinePreview())[0];
    EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(moved))[1], sets[0]->sheet->UtmToPlan(-3.0, 100.9).y, 1e-9);
}

TEST_F(KxProfAddSCSDialogTest, OnlyTheTickedLinesGoIntoEveryTickedStationWithTheRowsProjects)
{
    Untick(2);
    // The project combo acts on the selected row, so HZ05 has to be selected, and the dialog told
    // about it, before the text changes.
    dialog->GetLineList()->SetCurSel(0);
    dialog->OnListSelChanged(0, dialog->GetLineList()->GetSafeHwnd().toLParam());
    dialog->GetProjectCombo()->SetWindowText(QStringLiteral("Bestand"));
    dialog->OnProjectChanged();
    EXPECT_EQ(dialog->GetLineList()->GetItemText(0, 2), QStringLiteral("Bestand"));
    dialog->OnOK();
    // HZ07 is missing because it was unticked, HZ05 carries the project just chosen, and EP02 had
    // "Bestand" from the start. The final 0 means adding and not overwriting.
    const QStringList one{QStringLiteral("HZ05>Bestand,EP02>Bestand 1.5 100 0/0 0")};
    EXPECT_EQ(Inserted(), (std::vector<QStringList>{one, one, one}));
    EXPECT_EQ(Points(std::vector<KxEditProfileSet*>(sets.begin(), sets.end())), (std::vector<int>{1, 1, 1}));
}

TEST_F(KxProfAddSCSDialogTest, ARowAssignedToAProjectWithoutItsIdentifierIsSetToTheProjectThatHoldsIt)
{
    struct Case
    {
        const char* what;
        int withAxis;
        bool corrected;
    };
    // The corrected case has to come first: it expects no insertion so far, while the second case
    // goes through and leaves one.
    const Case cases[] = {{"with a best alignment", 1, true}, {"a plan without best alignment", 0, false}};
    auto* held = dynamic_cast<SectionProfiles*>(projects[0]->GetProfiles(1));
    ASSERT_NE(held, nullptr);
    // Only "Bestand" holds an HZ05, but the section assigns that row to "Planung". This mismatch
    // is what the dialog corrects.
    held->list.push_back(LineOf(QStringLiteral("HZ05"), {{-3.0, 99.0}, {3.0, 99.0}}));
    held->list.back()->SetStation(100.0, 1);
    for (const Case& c : cases) {
        for (SCSSet* set : sets)
            set->withAxis = c.withAxis;
        // The first case changes the project of the row, so the second needs a fresh section to
        // meet the same mismatch.
        dialog->SetSCS(Section());
        CheckAllRows(*dialog);
        const auto asked = feedback.Questions().size();
        dialog->OnOK();
        const bool newQuestion = feedback.Questions().size() > asked;
        if (!c.corrected) {
            // Without a best alignment no correction is made, and OK inserts with the projects as
            // they stand.
            EXPECT_FALSE(newQuestion && LastQuestion() == KxProfAddSCSDialog::kProjectsCorrectedText) << c.what;
            EXPECT_EQ(sets[0]->inserted.size(), 1) << c.what;
            continue;
        }
        ASSERT_TRUE(newQuestion) << c.what;
        ASSERT_EQ(LastQuestion(), KxProfAddSCSDialog::kProjectsCorrectedText) << c.what;
        // The message ends after HZ05. EP02 and HZ07 are held by neither open project and are not
        // listed.
        EXPECT_TRUE(feedback.Questions().back().question.Message().endsWith(
            QStringLiteral("angepasst:\n\nHZ05: Planung -> Bestand")))
            << feedback.Questions().back().question.Message().toStdString();
        EXPECT_EQ(dialog->GetLineList()->GetItemText(0, 2), QStringLiteral("Bestand"));
        EXPECT_TRUE(sets[0]->inserted.isEmpty()) << "the dialog stays open for a second OK";
        ASSERT_TRUE(dialog->GetSafeHwnd());
    }
}

TEST_F(KxProfAddSCSDialogTest, IdentifiersInUseNameTheTickedStationsThatUseThem)
{
    // HZ05 at two of the ticked stations, EP02 only at a station that is not ticked.
    uses = {{5, {100.0, 140.0, 300.0}}, {-2, {300.0}}};
    QStringList used;
    // Both identifiers count, although EP02 is used only at 300, which is not ticked. Its entry
    // therefore has nothing after the bar.
    EXPECT_EQ(dialog->CheckUsedIDs(used), 2);
    EXPECT_EQ(used, (QStringList{QStringLiteral("HZ05|100.000, 140.000"), QStringLiteral("EP02|")}));
    // Null until a report writer has been created, so this also shows that the check asked for
    // one.
    ASSERT_NE(m_services.recording, nullptr);
    const QStringList& log = m_services.recording->log;
    EXPECT_TRUE(log.contains(
        QStringLiteral("Error 1 DrawProf: Die Kennung HZ05 ist bereits in folgenden Stationen vorhanden: 100.000, "
                       "140.000")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Error 1 DrawProf: Die Kennung EP02 ist bereits in folgenden Stationen "
                                            "vorhanden: ")));
}

TEST_F(KxProfAddSCSDialogTest, TheQuestionOfIdentifiersInUseGoesOnOrBack)
{
    // HZ07 is used at 120 only, the second station, which is why the insertions are read from
    // sets[1].
    uses = {{7, {120.0}}};
    struct Case
    {
        int overwrite;
        std::int64_t answer;
        unsigned question;
        // Runs on over the cases, since the stations are not reset: 0 and 0 after going back, then
        // 1 after going on.
        int inserted;
    };
    const Case cases[] = {{0, -2, KxProfAddSCSDialog::kAddUsedText, 0},
                          {1, -2, KxProfAddSCSDialog::kOverwriteUsedText, 0},
                          {1, 1, KxProfAddSCSDialog::kOverwriteUsedText, 1}};
    int errorLists = 0;
    for (const Case& c : cases) {
        // Only going back opens the error list. It is modal, so a script has to be waiting to
        // close it or OnOK would not return.
        if (c.answer == -2)
            modal.onModal(1620, [&errorLists](kxw::test::UiProbe& list) {
                ++errorLists;
                list.close();
            });
        dialog->CheckRadioButton(KxProfAddSCSDialog::kAddRadio, KxProfAddSCSDialog::kOverwriteRadio,
                                 c.overwrite ? KxProfAddSCSDialog::kOverwriteRadio : KxProfAddSCSDialog::kAddRadio);
        // Queued before OnOK, which asks the question and uses the answer in the same call.
        feedback.AnswerNext(c.answer);
        dialog->OnOK();
        ASSERT_EQ(LastQuestion(), c.question) << c.overwrite << " " << c.answer;
        EXPECT_TRUE(feedback.Questions().back().question.Message().contains(QStringLiteral("vorhanden:\n\nHZ07\n\nWollen")));
        EXPECT_EQ(sets[1]->inserted.size(), c.inserted) << c.overwrite << " " << c.answer;
    }
    EXPECT_EQ(errorLists, 2) << "\"&Zurück\" opens the error list";
    // The last field of the recorded text is the replace flag, so a trailing 1 proves that the
    // radio button reached the insertion.
    EXPECT_TRUE(sets[1]->inserted.back().endsWith(QStringLiteral(" 1"))) << "overwriting";
}

TEST_F(KxProfAddSCSDialogTest, AHangingPointAtAReferenceThatIsMissingIsRefused)
{
    // Measures the distance from a reference point instead of the plan's origin; HZ09 exists at
    // none of the stations.
    dialog->GetDlgItemAs<kxw::ComboBox>(int(KxEditProfDialog::kDistModeCombo))->UserSelect(1);
    dialog->SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ09"));
    dialog->OnOK();
    ASSERT_EQ(LastQuestion(), KxProfAddSCSDialog::kNoReferenceText);
    EXPECT_TRUE(feedback.Questions().back().question.Message().contains(QStringLiteral("Bezugspunkt L1 wurde")));
    EXPECT_TRUE(sets[0]->inserted.isEmpty());
    // OK inserts the ticked lines only, but a refusal must leave all three rows for the next try.
    EXPECT_EQ(dialog->GetLineList()->GetItemCount(), 3) << "the section stays whole";
}

TEST_F(KxProfAddSCSDialogTest, WithoutASectionOkAsksForOne)
{
    // Null takes the section away and has to empty the line list as well.
    dialog->SetSCS(nullptr);
    EXPECT_EQ(dialog->GetLineList()->GetItemCount(), 0);
    dialog->OnOK();
    EXPECT_EQ(LastQuestion(), KxProfAddSCSDialog::kNoSCSText);
    EXPECT_TRUE(dialog->GetSafeHwnd());
    EXPECT_TRUE(sets[0]->inserted.isEmpty());
}

TEST(KxProfAddSCSDialogEntry, AUsedIdentifiersEntryEndsWithoutComma)
{
    struct Case
    {
        QStringList stations;
        const char* entry;
    };
    // The bar stands even without a station. An empty station text is skipped together with its
    // comma, so the last case gives the same entry as the second.
    const Case cases[] = {{{}, "HZ05|"},
                          {{QStringLiteral("0+100.000")}, "HZ05|0+100.000"},
                          {{QStringLiteral("0+100.000"), QStringLiteral("0+140.000")}, "HZ05|0+100.000, 0+140.000"},
                          {{QStringLiteral("0+100.000"), QString()}, "HZ05|0+100.000"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxProfAddSCSDialog::UsedIdEntry(QStringLiteral("HZ05"), c.stations), QString::fromLatin1(c.entry));
}
