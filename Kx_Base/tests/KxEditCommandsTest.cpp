// The editor's command table without a window: the ids it holds, the keys of its accelerator table (each key leads to
// one command only, the keypad and Backtab forms are the same keys) and the menu texts split into label and shortcut.

#include "editor/KxEditCommands.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace
{
// Walks the table once and checks that it is sorted and that looking up each id leads back to the
// very same entry, then probes ids that must be absent. Starting at 0 and demanding a strictly
// greater id each time also rules out duplicates.
TEST(EditCommandsTest, tableHoldsTheIdsFrom1800To1890WithoutTimerAndFreeIds)
{
    QSet<int> ids;
    int previous = 0;
    for (const KxEditCommands::Command& command : KxEditCommands::Table()) {
        EXPECT_GT(command.id, previous) << "ordered by id";
        previous = command.id;
        ids.insert(command.id);
        EXPECT_EQ(KxEditCommands::Find(command.id), &command);
    }
    // 1800 to 1890 are 91 numbers, less the four free ones 1812, 1858, 1860 and 1861. The loop
    // below adds 1799 and 1891, the neighbours just outside the range.
    EXPECT_EQ(ids.size(), 91 - 4);
    for (const int missing : {1812, 1858, 1860, 1861, 1799, 1891}) {
        EXPECT_FALSE(ids.contains(missing)) << missing;
        EXPECT_EQ(KxEditCommands::Find(missing), nullptr) << missing;
        EXPECT_EQ(KxEditCommands::Handler(missing), QString()) << missing;
    }
}

TEST(EditCommandsTest, everyKeyLeadsToOneCommand)
{
    // One set serves all commands, so a key listed under two of them, or twice under one, fails at
    // its second appearance. The lookup by key must then return the command that lists it.
    QSet<int> keys;
    for (const KxEditCommands::Command& command : KxEditCommands::Table())
        for (const QKeyCombination& key : command.keys) {
            EXPECT_FALSE(keys.contains(key.toCombined())) << QKeySequence(key).toString().toStdString();
            keys.insert(key.toCombined());
            EXPECT_EQ(KxEditCommands::IdForKey(key), command.id) << QKeySequence(key).toString().toStdString();
        }
}

TEST(EditCommandsTest, keysGiveTheirCommand)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        // 0 stands for a key that leads to no command.
        int id;
    } cases[] = {
        {ctrl, Qt::Key_C, 1814},
        {ctrl, Qt::Key_Insert, 1814},
        {ctrl | shift, Qt::Key_C, 1835},
        {ctrl | alt, Qt::Key_C, 1816},
        {ctrl | alt | shift, Qt::Key_C, 1832},
        {shift, Qt::Key_Tab, 1802},
        {shift, Qt::Key_Backtab, 1802},
        {Qt::NoModifier, Qt::Key_Tab, 1863},
        {alt, Qt::Key_Backspace, 1867},
        {ctrl | shift, Qt::Key_Z, 1857},
        {ctrl | alt, Qt::Key_V, 1845},
        {shift, Qt::Key_Insert, 1845},
        {Qt::KeypadModifier, Qt::Key_Home, 1828},
        {alt, Qt::Key_Home, 1875},
        {ctrl | shift, Qt::Key_Home, 1889},
        {ctrl | shift, Qt::Key_M, 1886},
        {ctrl, Qt::Key_W, 0}, // the menu shows Strg+W, the table has no key for it
        {Qt::NoModifier, Qt::Key_A, 0},
        {Qt::NoModifier, Qt::Key_Return, 0},
        {alt, Qt::Key_1, 0},
    };
    // Qt reports Shift+Tab as Key_Backtab, so both spellings must give 1802. The keypad flag is
    // ignored in the same way: Home from the keypad is 1828.
    for (const auto& c : cases)
        EXPECT_EQ(KxEditCommands::IdForKey(QKeyCombination(c.modifiers, c.key)), c.id)
            << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString();
}

TEST(EditCommandsTest, menuTextsSplitIntoLabelAndShortcut)
{
    // The label keeps its & and the shortcut is the text shown in the menu, not the key that
    // works: Strg+W is shown for 1813, though Ctrl+W has no entry in the key table. Commands
    // without a menu text give empty strings but still have a handler.
    const struct
    {
        int id;
        const char16_t* label;
        const char16_t* shortcut;
        const char* handler;
    } cases[] = {
        {1813, u"&Spalte schreiben...", u"Strg+W", "OnColWrite"},
        {1815, u"&Kopieren für EXCEL", u"Strg+Groß+E", "OnCopy4Xls"},
        {1832, u"&Kopieren +", u"Strg+Alt+Groß+C", "OnLineCopyPlus"},
        {1800, u"Spalte ausrichten...", u"", "OnEditFormLr"},
        {1878, u"&Zeilenmarkierung aufheben", u"", "OnLineMarkClear"},
        {1867, u"&Rückgängig", u"Strg+Z", "OnEditUndo"},
        {1821, u"", u"", "OnEditDown"},
        {1864, u"", u"", "OnTabStop"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KxEditCommands::MenuLabel(c.id), QString::fromUtf16(c.label)) << c.id;
        EXPECT_EQ(KxEditCommands::MenuShortcut(c.id), QString::fromUtf16(c.shortcut)) << c.id;
        EXPECT_EQ(KxEditCommands::Handler(c.id), QString::fromLatin1(c.handler)) << c.id;
    }
    // The whole text holds label and shortcut separated by a tab, which is where the split
    // happens.
    EXPECT_EQ(KxEditCommands::MenuText(1814), QStringLiteral("&Kopieren\tStrg+C"));
    // Lists are compared in order, so Ctrl+End has to come before Ctrl+PageDown.
    EXPECT_EQ(KxEditCommands::Keys(1809),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}));
    EXPECT_TRUE(KxEditCommands::Keys(1864).isEmpty());
}
} // namespace
