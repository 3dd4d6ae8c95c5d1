// KxFontBox: the family list from the font database, its filter and the selection by name.

#include "framework/ui/KxFontBox.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogTemplate.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

using namespace kxw;

namespace
{
// Fills a combo box with the font families that pass a filter and keeps a second list of their
// properties in the same order, so that a list index also finds the entry's type. Create builds
// the control, fills it and makes the first selection. A refill saves the current text, empties
// both lists, fills them together and looks the text up again. Changed flags take effect only at
// the next EnumFontFamilies.
constexpr int kLimitText = 32;

int PointsToPixels(int points, int dpi)
{
    // Multiplying before the integer division keeps the precision: 120 points at 96 dpi are 11520
    // / 72 = 160 pixels.
    return points * dpi / 72;
}

int ScreenDpi(unsigned which)
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetScreenResolution(which) : 96;
}
} // namespace

KxFontBox::KxFontBox() = default;

KxFontBox::~KxFontBox() = default;

bool KxFontBox::Accepts(const QString& family, unsigned long flags)
{
    if (family.startsWith(QLatin1Char('@')))
        return false;
    // The whole value is compared, not a bit, so flags 3 also select the outline families.
    if (flags != 1)
        return QFontDatabase::isSmoothlyScalable(family);
    if (!QFontDatabase::isFixedPitch(family))
        return false;
    QFont font(family);
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
}

bool KxFontBox::Create(int id, Wnd* parent)
{
    const QRect rect(0, 0, PointsToPixels(120, ScreenDpi(1)), PointsToPixels(160, ScreenDpi(2)));
    if (!CreateCtrl(ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown | ws::CbsSort
                        | ws::CbsAutoHScroll | ws::CbsHasStrings,
                    rect, parent, id))
        return false;
    LimitText(kLimitText);
    EnumFontFamilies();
    SetTheText(QStringLiteral("Courier New"), 0);
    return true;
}

void KxFontBox::EnumFontFamilies()
{
    const QString kept = GetTheText();
    ResetContent();
    m_entries.clear();
    QList<FontEntry> collected;
    for (const QString& family : QFontDatabase::families()) {
        if (!Accepts(family, m_flags))
            continue;
        const bool latin = QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
        const unsigned type = kTypePrinter | (QFontDatabase::isSmoothlyScalable(family) ? kTypeTrueType : kTypeRaster);
        collected.append({family, latin ? 0 : 1, type});
    }
    std::sort(collected.begin(), collected.end(),
              [](const FontEntry& a, const FontEntry& b) { return a.name.localeAwareCompare(b.name) < 0; });
    // AddString returns the place in the sorted list; inserting at that same index keeps m_entries
    // parallel to the list, which GetType relies on.
    for (const FontEntry& entry : collected) {
        const int index = AddString(entry.name);
        if (index >= 0)
            m_entries.insert(index, entry);
    }
    SetTheText(kept, 0);
}

QString KxFontBox::GetTheText() const
{
    const int selected = GetCurSel();
    return selected >= 0 ? GetLBText(selected) : GetText();
}

void KxFontBox::SetTheText(const QString& text, int exact)
{
    const int index = exact ? FindStringExact(-1, text) : FindString(-1, text);
    // An index of -1 clears the selection and with it the edit field, so the text must be set
    // afterwards.
    SetCurSel(index);
    if (index < 0)
        SetText(text);
}

unsigned KxFontBox::GetType() const
{
    const int selected = GetCurSel();
    if (selected < 0 || selected >= m_entries.size())
        return 0;
    const FontEntry& entry = m_entries.at(selected);
    // A Latin outline family gives 3, a Latin raster family 1.
    return (entry.charSet == 0 ? 1u : 0u) | ((entry.type & kTypeTrueType) ? 2u : 0u);
}
