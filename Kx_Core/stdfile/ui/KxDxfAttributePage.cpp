// KxDxfAttributePage: the block attributes of a DXF export.

#include "stdfile/ui/KxDxfAttributePage.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace
{
/// Heights below this are no text height.
constexpr double kDxfAttributePageMinHeight = 0.005;
/// The font chooser opens this far right of and above the button's top left corner (pixels).
constexpr int kDxfAttributePageFontDx = 10;
constexpr int kDxfAttributePageFontDy = -140;
} // namespace

// Builds the layout from the caller's control ids and texts. Labels that the code does not address
// later get the id -1. The two radio pairs keep this order: DoDataExchange names only
// rotationSymbol and autoDistance, the first button of each pair.
kxw::Dlg KxDxfAttributePage::MakeTemplate(unsigned templateId, const Controls& c, const QString& heightLabel,
                                          const QString& otherRotation, const QString& unit)
{
    const auto id = [](unsigned control) { return static_cast<int>(control); };
    return kxw::Dlg(templateId, u"Blockattribute")
        .font(u"Microsoft Sans Serif", 8)
        .size(230, 157)
        .placeholder(id(c.list), kxw::Kind::ListView)
        .at(7, 7, 216, 66)
        .check(id(c.visible), u"&Attribute sichtbar")
        .at(7, 78, 100, 10)
        .label(-1, heightLabel)
        .at(7, 94, 50, 8)
        .edit(id(c.textHeight), u"")
        .at(60, 92, 40, 12)
        .label(id(c.heightText), u"")
        .at(104, 94, 119, 16)
        .label(-1, u"Drehung")
        .at(7, 110, 50, 8)
        .radio(id(c.rotationSymbol), u"vom &Symbol")
        .at(60, 109, 60, 10)
        .radio(id(c.rotationOther), otherRotation)
        .at(125, 109, 70, 10)
        .end()
        .label(-1, u"A&bstand von Symbol")
        .at(7, 126, 72, 8)
        .radio(id(c.autoDistance), u"&automatisch")
        .at(80, 125, 56, 10)
        .radio(id(c.fixedDistance), u"&fest:")
        .at(140, 125, 26, 10)
        .end()
        .edit(id(c.distance), u"")
        .at(168, 123, 38, 12)
        .label(-1, unit)
        .at(210, 125, 12, 8)
        .label(-1, u"Anzahl &Dezimalstellen")
        .at(7, 142, 80, 8)
        .edit(id(c.digits), u"")
        .at(90, 140, 20, 12)
        .spin(id(c.spin))
        .at(110, 140, 10, 12)
        .button(id(c.fontButton), u"&Schrift...")
        .at(124, 139, 40, 14)
        .label(id(c.fontText), u"Font")
        .at(167, 142, 60, 8);
}

KxDxfAttributePage::KxDxfAttributePage(unsigned templateId, const Controls& controls, const QStringList& labels)
    : KxPropertyPage(templateId), m_ids(controls)
{
    // m_flags, m_names, m_masks, m_prefixes and m_suffixes run in parallel: entry n of each
    // belongs to label n, so they must keep the same length. With five labels the flags become 1,
    // 0, 0, 1, 1.
    for (qsizetype row = 0; row < labels.size(); ++row) {
        // Point name, height and object-type code go out until the user chooses otherwise.
        m_flags.push_back(row == 0 || row == 3 || row == 4 ? 1u : 0u);
        m_names << labels.at(row);
        m_masks << QString();
        m_prefixes << QString();
        m_suffixes << QString();
    }
}

KxDxfAttributePage::~KxDxfAttributePage() = default;

int KxDxfAttributePage::GetDistance(double* distance) const
{
    if (distance) *distance = m_distance.trimmed().toDouble();
    return m_distanceMode;
}

bool KxDxfAttributePage::OnInitDialog()
{
    InsertRows();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(m_ids.spin))) spin->SetRange(0, 6);
    if (auto* digits = dynamic_cast<kxw::Edit*>(GetDlgItem(m_ids.digits))) digits->SetLimitText(1);
    const bool focus = KxPropertyPage::OnInitDialog();
    // Must come before ShowFontText, which returns at once while this is unset. UpdateControls
    // runs last because it reads the check marks of the rows inserted above.
    m_initialised = true;
    ShowFontText();
    UpdateControls();
    return focus;
}

void KxDxfAttributePage::InsertRows()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(m_ids.list, this, nullptr)) {
        // Without a list the page still has its stored settings: TakeRows then changes nothing and
        // AnyTicked falls back to m_flags.
        m_list.reset();
        return;
    }
    m_list->SetTitle(m_ids.titles, 1.0);
    m_list->SetListMode(3, 0);
    const int lengths[] = {0, 32};
    m_list->EnableEdit(m_ids.titles, lengths, 2, 1, 0);
    for (int row = 0; row < static_cast<int>(m_flags.size()); ++row) {
        // Older settings kept a prefix and a suffix instead of the mask they stand for.
        const bool legacy = !m_prefixes[row].isEmpty() || !m_suffixes[row].isEmpty();
        // A prefix A_ with the suffix _T shows as A_*_T; the stored mask is ignored while either
        // of the two is set.
        const QString layer = legacy ? m_prefixes[row] + u'*' + m_suffixes[row] : m_masks[row];
        // The separator splits the text into the name in column 0 and the layer in column 1, where
        // TakeRows reads them back. The row number goes in as the item's key.
        m_list->InsertItem(row, m_names[row] + m_list->GetSeparator() + layer, std::uint64_t(row),
                           m_flags[static_cast<std::size_t>(row)] ? 1 : 0);
    }
}

// Only the single controls are exchanged here; the list rows go back into the settings through
// TakeRows when the page is left.
void KxDxfAttributePage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, m_ids.visible, m_visible);
    kxw::DDX_Text(dx, m_ids.textHeight, m_textHeight);
    kxw::DDX_Radio(dx, m_ids.rotationSymbol, m_rotationMode);
    kxw::DDX_Radio(dx, m_ids.autoDistance, m_distanceMode);
    kxw::DDX_Text(dx, m_ids.distance, m_distance);
    kxw::DDX_Text(dx, m_ids.digits, m_digits);
}

bool KxDxfAttributePage::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    TakeRows();
    return true;
}

void KxDxfAttributePage::TakeRows()
{
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        // The key, not the list position, names the entry, so a row finds its settings wherever it
        // stands in the list.
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= m_flags.size()) continue;
        const auto at = static_cast<qsizetype>(index);
        m_flags[index] = m_list->GetCheck(row) ? 1u : 0u;
        m_names[at] = m_list->GetItemText(row, 0);
        m_masks[at] = m_list->GetItemText(row, 1);
        // The mask now stands for the old prefix and suffix.
        m_prefixes[at].clear();
        // If either stayed filled, the next InsertRows would show the old prefix and suffix in
        // place of the mask just taken.
        m_suffixes[at].clear();
    }
}

bool KxDxfAttributePage::AnyTicked() const
{
    // After construction m_flags change only in TakeRows, so while the list exists its own check
    // marks are the current ones.
    if (m_list) {
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (m_list->GetCheck(row)) return true;
        return false;
    }
    return std::any_of(m_flags.begin(), m_flags.end(), [](unsigned flag) { return flag != 0; });
}

void KxDxfAttributePage::UpdateControls()
{
    if (!IsWindow()) return;
    const bool any = AnyTicked();
    for (const unsigned id : {m_ids.visible, m_ids.textHeight, m_ids.fontButton, m_ids.autoDistance,
                              m_ids.fixedDistance, m_ids.digits, m_ids.spin, m_ids.rotationSymbol, m_ids.rotationOther})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(any);
    // The distance field needs a ticked row and the fixed distance option as well, so it is
    // handled apart from the loop above.
    if (kxw::Wnd* distance = GetDlgItem(m_ids.distance))
        distance->EnableWindow(any && GetCheckOf(m_ids.fixedDistance) != 0);
    for (const unsigned id : {m_ids.heightText, m_ids.fontText})
        if (kxw::Wnd* text = GetDlgItem(id)) text->ShowWindow(any ? kxm::SW_SHOW : kxm::SW_HIDE);
    const QString height = GetTextOf(m_ids.textHeight);
    if (height != m_lastHeight) ShowHeightText(height);
}

void KxDxfAttributePage::ShowHeightText(const QString& height)
{
    // Stored before any text is set, so that an UpdateControls for the same text does not come
    // back here.
    m_lastHeight = height;
    const double value = height.trimmed().toDouble();
    // For -1 the field is reset to 0.00 while value stays -1, which is below the minimum and shows
    // the invalid text. An empty or non-numeric text counts as 0.0 and shows it too.
    if (value < 0.0) SetTextOf(m_ids.textHeight, QStringLiteral("0.00"));
    SetTextOf(m_ids.heightText, value < kDxfAttributePageMinHeight ? InvalidHeightText() : HeightText(value));
}

void KxDxfAttributePage::OnChanged()
{
    UpdateControls();
}

void KxDxfAttributePage::ShowFontText()
{
    if (!m_initialised) return;
    // Font numbers above 9 show an empty text. Font 3 with slant 15 and stretch 1 gives "Nr. 3
    // (15°, 1.000)".
    const QString text = m_font > 9 ? QString()
                                    : QStringLiteral("Nr. %1 (%2°, %3)")
                                          .arg(m_font)
                                          .arg(IntOfDouble(m_slant))
                                          .arg(m_stretch, 0, 'f', 3);
    SetTextOf(m_ids.fontText, text);
}

void KxDxfAttributePage::OnFont()
{
    const QRect button = GetRectOf(m_ids.fontButton);
    const QPoint position =
        ClientToScreen(QPoint(button.left() + kDxfAttributePageFontDx, button.top() + kDxfAttributePageFontDy));
    // The chooser gets copies of slant and stretch, so a negative result leaves both members as
    // they were.
    double values[2] = {m_slant, m_stretch};
    const int chosen = KxDrawFont::SelectFont(m_font, values, &position, KxFeedback::Default());
    if (chosen < 0) return;
    // With the same font, a slant change of up to 1.0 and a stretch change of up to 0.01 count as
    // no change: a slant going from 15 to 16 is dropped, while 15 to 17 takes over all three
    // values.
    if (chosen != m_font || std::fabs(values[0] - m_slant) > 1.0 || std::fabs(values[1] - m_stretch) > 0.01) {
        m_font = chosen;
        m_slant = values[0];
        m_stretch = values[1];
        ShowFontText();
    }
}
