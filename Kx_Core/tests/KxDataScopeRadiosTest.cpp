// The storage-location radios of a data-set editor over a small store: a writable location gets " <->", a read-only
// one " <--", the temporary one keeps its caption, a location the store cannot read (its file is the one of another
// location) is hidden, and each tool tip says where the location is stored; a radio is enabled exactly while the
// entry's name exists in its location (the temporary location by its own bit); a right press on a radio gives its
// location once, not for the repeats of the same press, nor on a disabled radio.

#include "objects/ui/KxDataScopeRadios.h"

#include "files/KxData.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxdatascoperadiostest
{
constexpr int kTemporary = 4961;
constexpr int kLocal = 4962;
constexpr int kRegional = 4963;
constexpr int kGlobal = 4964;

/// A store of names without payloads whose locations say their number.
class PlaceData : public KxData
{
public:
    QString GetOriginText(int scope, int) const override { return QStringLiteral("Ort %1").arg(scope); }
};

class KxDataScopeRadiosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The regional file is the global one: the store does not read it twice.
        const QString global = temp.path() + QStringLiteral("/g/T.DAT");
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("g")) && QDir(temp.path()).mkpath(QStringLiteral("l")));
        data.SetScopes(2 | 4 | 8);
        data.SetFileNames(QString(), global, global, temp.path() + QStringLiteral("/l/T.DAT"), 0);
        data.SetWrite(8);
        data.SetTempScope();
        ASSERT_TRUE(data.IsDesiredScope(2) && !data.CanReadFromScope(2));
        data.AddDataSet(QStringLiteral("Zaun"), 1, nullptr, 1);
        data.AddDataSet(QStringLiteral("Zaun"), 3, nullptr, 0);
        data.AddTempDataSet(QStringLiteral("Neu"), nullptr, 1);
        ASSERT_TRUE(dialog.Create());
        dialog.GetWidget()->show();
        QApplication::processEvents();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    kxw::test::UiProbe Probe() { return kxw::test::UiProbe(&dialog); }
    QWidget* Widget(int id) const { return dialog.GetDlgItem(id)->GetWidget(); }
    kxw::Msg RightPress(int id, qint64 time) const
    {
        kxw::Msg msg;
        msg.message = kxm::WM_RBUTTONDOWN;
        msg.pt = Widget(id)->mapToGlobal(Widget(id)->rect().center());
        msg.time = time;
        return msg;
    }

    QTemporaryDir temp;
    PlaceData data;
    KxDialog dialog{kxw::Dlg(4960, u"Speicherort")
                        .size(120, 70)
                        .radio(kTemporary, u"&Temporär", kxw::tpl::Group | kxw::tpl::TabStop)
                        .at(6, 6, 100, 10)
                        .radio(kLocal, u"&Lokal")
                        .at(6, 18, 100, 10)
                        .radio(kRegional, u"&Regional")
                        .at(6, 30, 100, 10)
                        .radio(kGlobal, u"&Global")
                        .at(6, 42, 100, 10)};
    KxDataScopeRadios radios{dialog, kTemporary};
};
} // namespace kxdatascoperadiostest

using kxdatascoperadiostest::KxDataScopeRadiosTest;
using namespace kxdatascoperadiostest;

TEST_F(KxDataScopeRadiosTest, CaptionsVisibilityAndToolTipsFollowTheStore)
{
    radios.Mark(data);
    const struct
    {
        int id;
        int scope;
        const char* caption;
        bool visible;
    } cases[] = {{kGlobal, 1, "&Global <--", true},
                 {kRegional, 2, "&Regional", false},
                 {kLocal, 3, "&Lokal <->", true},
                 {kTemporary, 4, "&Temporär", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(radios.IdOf(c.scope), c.id) << c.scope;
        EXPECT_EQ(radios.ScopeOf(unsigned(c.id)), c.scope) << c.id;
        EXPECT_EQ(Probe().visible(c.id), c.visible) << c.id;
        if (!c.visible) continue;
        EXPECT_EQ(Probe().text(c.id), QString::fromUtf8(c.caption)) << c.id;
        EXPECT_EQ(Widget(c.id)->toolTip(), QStringLiteral("Ort %1").arg(c.scope)) << c.id;
    }
}

TEST_F(KxDataScopeRadiosTest, ARadioIsEnabledWhileTheNameExistsInItsLocation)
{
    radios.Mark(data);
    const struct
    {
        const char* name;
        bool global;
        bool local;
        bool temporary;
    } cases[] = {{"Zaun", true, true, false}, {"Neu", false, false, true}, {nullptr, false, false, false}};
    for (const auto& c : cases) {
        radios.Enable(data, c.name ? data.GetDataSet(QString::fromUtf8(c.name), -1) : nullptr);
        const QString what = c.name ? QString::fromUtf8(c.name) : QStringLiteral("no entry");
        EXPECT_EQ(Probe().enabled(kGlobal), c.global) << what.toStdString();
        EXPECT_EQ(Probe().enabled(kLocal), c.local) << what.toStdString();
        EXPECT_EQ(Probe().enabled(kTemporary), c.temporary) << what.toStdString();
    }
}

TEST_F(KxDataScopeRadiosTest, ChecksOneLocationOrNone)
{
    radios.Check(3);
    EXPECT_EQ(Probe().check(kLocal), 1);
    for (int id : {kTemporary, kRegional, kGlobal}) EXPECT_EQ(Probe().check(id), 0) << id;
    radios.Check(0);
    for (int id : {kTemporary, kLocal, kRegional, kGlobal}) EXPECT_EQ(Probe().check(id), 0) << id;
}

TEST_F(KxDataScopeRadiosTest, ARightPressCountsOnceAndOnlyOnAnEnabledRadio)
{
    radios.Mark(data);
    radios.Enable(data, data.GetDataSet(QStringLiteral("Zaun"), -1));
    EXPECT_EQ(radios.RightPressed(RightPress(kLocal, 100)), 3);
    EXPECT_EQ(radios.RightPressed(RightPress(kLocal, 100)), 0) << "the same press handed on by a parent";
    EXPECT_EQ(radios.RightPressed(RightPress(kGlobal, 101)), 1);
    EXPECT_EQ(radios.RightPressed(RightPress(kTemporary, 102)), 0) << "disabled";
    kxw::Msg left = RightPress(kLocal, 103);
    left.message = kxm::WM_LBUTTONDOWN;
    EXPECT_EQ(radios.RightPressed(left), 0);
    // A press that counted for nothing does not hide the next press at the same time.
    EXPECT_EQ(radios.RightPressed(RightPress(kLocal, 102)), 3);
}
