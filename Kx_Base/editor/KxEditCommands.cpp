#include "editor/KxEditCommands.h"

#include <algorithm>

namespace kxeditcommands
{
constexpr QKeyCombination kKeys1801[] = {QKeyCombination(Qt::Key_Backspace),
                                         QKeyCombination(Qt::ShiftModifier, Qt::Key_Backspace)};
constexpr QKeyCombination kKeys1802[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab)};
constexpr QKeyCombination kKeys1803[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F2)};
constexpr QKeyCombination kKeys1804[] = {QKeyCombination(Qt::Key_F2)};
constexpr QKeyCombination kKeys1805[] = {QKeyCombination(Qt::AltModifier, Qt::Key_F2)};
constexpr QKeyCombination kKeys1806[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_F2)};
constexpr QKeyCombination kKeys1807[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_F2)};
constexpr QKeyCombination kKeys1808[] = {QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F2)};
constexpr QKeyCombination kKeys1809[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_End),
                                         QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)};
constexpr QKeyCombination kKeys1810[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_B)};
constexpr QKeyCombination kKeys1814[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_C),
                                         QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)};
constexpr QKeyCombination kKeys1815[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E)};
constexpr QKeyCombination kKeys1816[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C)};
constexpr QKeyCombination kKeys1817[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_X),
                                         QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete)};
constexpr QKeyCombination kKeys1818[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_X)};
constexpr QKeyCombination kKeys1819[] = {QKeyCombination(Qt::Key_Delete)};
constexpr QKeyCombination kKeys1820[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_F8)};
constexpr QKeyCombination kKeys1821[] = {QKeyCombination(Qt::Key_Down)};
constexpr QKeyCombination kKeys1822[] = {QKeyCombination(Qt::Key_End)};
constexpr QKeyCombination kKeys1823[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1824[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1826[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_G)};
constexpr QKeyCombination kKeys1827[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_J)};
constexpr QKeyCombination kKeys1828[] = {QKeyCombination(Qt::Key_Home)};
constexpr QKeyCombination kKeys1829[] = {QKeyCombination(Qt::Key_Insert)};
constexpr QKeyCombination kKeys1830[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1831[] = {
    QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1832[] = {
    QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_C)};
constexpr QKeyCombination kKeys1833[] = {
    QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_X)};
constexpr QKeyCombination kKeys1834[] = {QKeyCombination(Qt::Key_Left)};
constexpr QKeyCombination kKeys1835[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C)};
constexpr QKeyCombination kKeys1836[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_X)};
constexpr QKeyCombination kKeys1837[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B)};
constexpr QKeyCombination kKeys1838[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_K)};
constexpr QKeyCombination kKeys1839[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_D)};
constexpr QKeyCombination kKeys1840[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N)};
constexpr QKeyCombination kKeys1841[] = {QKeyCombination(Qt::Key_F3)};
constexpr QKeyCombination kKeys1842[] = {QKeyCombination(Qt::Key_F7)};
constexpr QKeyCombination kKeys1843[] = {QKeyCombination(Qt::AltModifier, Qt::Key_F7)};
constexpr QKeyCombination kKeys1844[] = {QKeyCombination(Qt::AltModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1845[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                                         QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_V),
                                         QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)};
constexpr QKeyCombination kKeys1846[] = {QKeyCombination(Qt::Key_PageDown)};
constexpr QKeyCombination kKeys1847[] = {QKeyCombination(Qt::Key_PageUp)};
constexpr QKeyCombination kKeys1848[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1849[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_F7)};
constexpr QKeyCombination kKeys1850[] = {QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F7)};
constexpr QKeyCombination kKeys1851[] = {QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F3)};
constexpr QKeyCombination kKeys1852[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_P)};
constexpr QKeyCombination kKeys1853[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Left)};
constexpr QKeyCombination kKeys1854[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Left)};
constexpr QKeyCombination kKeys1855[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Right)};
constexpr QKeyCombination kKeys1856[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Right)};
constexpr QKeyCombination kKeys1857[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                                         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)};
constexpr QKeyCombination kKeys1859[] = {QKeyCombination(Qt::Key_Right)};
constexpr QKeyCombination kKeys1863[] = {QKeyCombination(Qt::Key_Tab)};
constexpr QKeyCombination kKeys1865[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Home),
                                         QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp)};
constexpr QKeyCombination kKeys1867[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Backspace)};
constexpr QKeyCombination kKeys1868[] = {QKeyCombination(Qt::Key_Up)};
constexpr QKeyCombination kKeys1869[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_A)};
constexpr QKeyCombination kKeys1870[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_End)};
constexpr QKeyCombination kKeys1871[] = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B)};
constexpr QKeyCombination kKeys1872[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_U)};
constexpr QKeyCombination kKeys1873[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Down),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Down)};
constexpr QKeyCombination kKeys1874[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_End),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_End)};
constexpr QKeyCombination kKeys1875[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Home),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Home)};
constexpr QKeyCombination kKeys1876[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Left),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Left)};
constexpr QKeyCombination kKeys1877[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_L)};
constexpr QKeyCombination kKeys1878[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L)};
constexpr QKeyCombination kKeys1879[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_PageDown),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_PageDown)};
constexpr QKeyCombination kKeys1880[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_PageUp),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_PageUp)};
constexpr QKeyCombination kKeys1881[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Left)};
constexpr QKeyCombination kKeys1882[] = {
    QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Left)};
constexpr QKeyCombination kKeys1883[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Right)};
constexpr QKeyCombination kKeys1884[] = {
    QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Right)};
constexpr QKeyCombination kKeys1885[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_R)};
constexpr QKeyCombination kKeys1886[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A),
                                         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M)};
constexpr QKeyCombination kKeys1887[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Right),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Right)};
constexpr QKeyCombination kKeys1889[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Home)};
constexpr QKeyCombination kKeys1890[] = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Up),
                                         QKeyCombination(Qt::AltModifier, Qt::Key_Up)};

constexpr KxEditCommands::Command kTable[] = {
    {1800, {}, u"Spalte ausrichten...", "OnEditFormLr"},
    {1801, kKeys1801, nullptr, "OnBackSpace"},
    {1802, kKeys1802, nullptr, "OnEditBackTab"},
    {1803, kKeys1803, nullptr, "OnClearBookMarks"},
    {1804, kKeys1804, nullptr, "OnNextBookMark"},
    {1805, kKeys1805, nullptr, "OnNextBookMarkSel"},
    {1806, kKeys1806, nullptr, "OnSetBookMark"},
    {1807, kKeys1807, nullptr, "OnPrevBookMark"},
    {1808, kKeys1808, nullptr, "OnPrevBookMarkSel"},
    {1809, kKeys1809, nullptr, "OnEditBottom"},
    {1810, kKeys1810, nullptr, "OnGotoBrace"},
    {1811, {}, u"Zahlen &berechnen...", "OnEditCalcCol"},
    {1813, {}, u"&Spalte schreiben...\tStrg+W", "OnColWrite"},
    {1814, kKeys1814, u"&Kopieren\tStrg+C", "OnEditCopy"},
    {1815, kKeys1815, u"&Kopieren für EXCEL\tStrg+Groß+E", "OnCopy4Xls"},
    {1816, kKeys1816, u"Kopieren+\tStrg+Alt+C", "OnCopyPlus"},
    {1817, kKeys1817, u"&Ausschneiden\tStrg+X", "OnEditCut"},
    {1818, kKeys1818, u"Ausschneiden+\tStrg+Alt+X", "OnCutPlus"},
    {1819, kKeys1819, nullptr, "OnCharDelete"},
    {1820, kKeys1820, u"&Markierte Zeilen löschen", "OnLineMarkDelete"},
    {1821, kKeys1821, nullptr, "OnEditDown"},
    {1822, kKeys1822, nullptr, "OnEditEnd"},
    {1823, kKeys1823, nullptr, "OnFindFirst"},
    {1824, kKeys1824, nullptr, "OnFindFirstSel"},
    {1825, {}, u"&Zahlen formatieren...", "OnEditFormNum"},
    {1826, kKeys1826, nullptr, "OnGotoLine"},
    {1827, kKeys1827, nullptr, "OnGotoMarkedLine"},
    {1828, kKeys1828, nullptr, "OnEditHome"},
    {1829, kKeys1829, nullptr, "OnEditInsert"},
    {1830, kKeys1830, nullptr, "OnFindLast"},
    {1831, kKeys1831, nullptr, "OnFindLastSel"},
    {1832, kKeys1832, u"&Kopieren +\tStrg+Alt+Groß+C", "OnLineCopyPlus"},
    {1833, kKeys1833, u"&Ausschneiden +\tStrg+Alt+Groß+X", "OnLineCutPlus"},
    {1834, kKeys1834, nullptr, "OnEditLeft"},
    {1835, kKeys1835, u"&Kopieren\tStrg+Groß+C", "OnLineMarkCopy"},
    {1836, kKeys1836, u"&Ausschneiden\tStrg+Groß+X", "OnLineMarkCut"},
    {1837, kKeys1837, nullptr, "OnLineBefore"},
    {1838, kKeys1838, nullptr, "OnLineCutOff"},
    {1839, kKeys1839, nullptr, "OnLineDelete"},
    {1840, kKeys1840, nullptr, "OnLineInsert"},
    {1841, kKeys1841, nullptr, "OnFindNext"},
    {1842, kKeys1842, nullptr, "OnNextLineMark"},
    {1843, kKeys1843, nullptr, "OnNextLineMarkSel"},
    {1844, kKeys1844, nullptr, "OnFindNextSel"},
    {1845, kKeys1845, u"&Einfügen\tStrg+V", "OnEditPaste"},
    {1846, kKeys1846, nullptr, "OnEditPgDn"},
    {1847, kKeys1847, nullptr, "OnEditPgUp"},
    {1848, kKeys1848, nullptr, "OnFindPrev"},
    {1849, kKeys1849, nullptr, "OnPrevLineMark"},
    {1850, kKeys1850, nullptr, "OnPrevLineMarkSel"},
    {1851, kKeys1851, nullptr, "OnFindPrevSel"},
    {1852, kKeys1852, u"&Drucken...\tStrg+P", "OnFilePrint"},
    {1853, kKeys1853, nullptr, "OnQuickLeft"},
    {1854, kKeys1854, nullptr, "OnQuickLeftEnd"},
    {1855, kKeys1855, nullptr, "OnQuickRight"},
    {1856, kKeys1856, nullptr, "OnQuickRightEnd"},
    {1857, kKeys1857, u"&Wiederherstellen\tStrg+Y", "OnEditRedo"},
    {1859, kKeys1859, nullptr, "OnEditRight"},
    {1862, {}, u"Zeilen sortieren...", "OnEditSort"},
    {1863, kKeys1863, nullptr, "OnEditTab"},
    {1864, {}, nullptr, "OnTabStop"},
    {1865, kKeys1865, nullptr, "OnEditTop"},
    {1866, {}, nullptr, "OnEditFormLin"},
    {1867, kKeys1867, u"&Rückgängig\tStrg+Z", "OnEditUndo"},
    {1868, kKeys1868, nullptr, "OnEditUp"},
    {1869, kKeys1869, nullptr, "OnSelectAll"},
    {1870, kKeys1870, nullptr, "OnSelectBottom"},
    {1871, kKeys1871, nullptr, "OnSelectBrace"},
    {1872, kKeys1872, nullptr, "OnSelectColumn"},
    {1873, kKeys1873, nullptr, "OnSelectDown"},
    {1874, kKeys1874, nullptr, "OnSelectEnd"},
    {1875, kKeys1875, nullptr, "OnSelectHome"},
    {1876, kKeys1876, nullptr, "OnSelectLeft"},
    {1877, kKeys1877, nullptr, "OnSelectLineMark"},
    {1878, kKeys1878, u"&Zeilenmarkierung aufheben", "OnLineMarkClear"},
    {1879, kKeys1879, nullptr, "OnSelectPgDn"},
    {1880, kKeys1880, nullptr, "OnSelectPgUp"},
    {1881, kKeys1881, nullptr, "OnSelectQLeft"},
    {1882, kKeys1882, nullptr, "OnSelectQLeftEnd"},
    {1883, kKeys1883, nullptr, "OnSelectQRight"},
    {1884, kKeys1884, nullptr, "OnSelectQRightEnd"},
    {1885, kKeys1885, nullptr, "OnSelectRecall"},
    {1886, kKeys1886, nullptr, "OnSelectRemove"},
    {1887, kKeys1887, nullptr, "OnSelectRight"},
    {1888, {}, nullptr, "OnSelectStick"},
    {1889, kKeys1889, nullptr, "OnSelectTop"},
    {1890, kKeys1890, nullptr, "OnSelectUp"},
};
} // namespace kxeditcommands

std::span<const KxEditCommands::Command> KxEditCommands::Table()
{
    return kxeditcommands::kTable;
}

const KxEditCommands::Command* KxEditCommands::Find(int id)
{
    const auto table = Table();
    const auto found =
        std::lower_bound(table.begin(), table.end(), id, [](const Command& c, int value) { return c.id < value; });
    if (found == table.end() || found->id != id) return nullptr;
    return &*found;
}

QKeyCombination KxEditCommands::Normalized(QKeyCombination key)
{
    Qt::KeyboardModifiers modifiers =
        key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    Qt::Key code = key.key();
    if (code == Qt::Key_Backtab) {
        code = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    if (code == Qt::Key_Enter) code = Qt::Key_Return;
    return QKeyCombination(modifiers, code);
}

int KxEditCommands::IdForKey(QKeyCombination key)
{
    const QKeyCombination wanted = Normalized(key);
    for (const Command& command : Table()) {
        for (const QKeyCombination& k : command.keys)
            if (k == wanted) return command.id;
    }
    return 0;
}

QList<QKeySequence> KxEditCommands::Keys(int id)
{
    QList<QKeySequence> sequences;
    if (const Command* command = Find(id))
        for (const QKeyCombination& k : command->keys)
            sequences.append(QKeySequence(k));
    return sequences;
}

QString KxEditCommands::MenuText(int id)
{
    const Command* command = Find(id);
    if (!command || !command->menuText) return QString();
    return QString::fromUtf16(command->menuText);
}

QString KxEditCommands::MenuLabel(int id)
{
    const QString text = MenuText(id);
    return text.section(QLatin1Char('\t'), 0, 0);
}

QString KxEditCommands::MenuShortcut(int id)
{
    const QString text = MenuText(id);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

QString KxEditCommands::Handler(int id)
{
    const Command* command = Find(id);
    return command ? QString::fromLatin1(command->handler) : QString();
}
