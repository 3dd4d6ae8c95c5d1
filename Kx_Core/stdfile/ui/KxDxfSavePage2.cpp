// KxDxfSavePage2: the attributes of the point blocks of a DXF point export.

#include "stdfile/ui/KxDxfSavePage2.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDxfSaveDecision.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPoint>
#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kDxfSavePage2TitlesText = 6026;
constexpr unsigned kDxfSavePage2ScaleText = 6028;
constexpr unsigned kDxfSavePage2InvalidText = 6030;
constexpr double kDxfSavePage2MinHeight = 0.005;
} // namespace

KXW_REGISTER_RESOURCES(KxDxfSavePage2)
{
    using P = KxDxfSavePage2;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, u"Blockattribute")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(230, 157)
                                                     .placeholder(P::kListId, kxw::Kind::ListView)
                                                     .at(7, 7, 216, 66)
                                                     .check(P::kVisibleId, u"&Attribute sichtbar")
                                                     .at(7, 78, 100, 10)
                                                     .label(-1, u"&Texthöhe (m)")
                                                     .at(7, 94, 50, 8)
                                                     .edit(P::kTextHeightId, u"")
                                                     .at(60, 92, 40, 12)
                                                     .label(P::kHeightTextId, u"")
                                                     .at(104, 94, 119, 8)
                                                     .label(-1, u"Drehung")
                                                     .at(7, 110, 50, 8)
                                                     .radio(P::kRotationSymbolId, u"vom &Symbol")
                                                     .at(60, 109, 60, 10)
                                                     .radio(P::kRotationNorthId, u"nach &Norden")
                                                     .at(125, 109, 60, 10)
                                                     .end()
                                                     .label(-1, u"A&bstand von Symbol")
                                                     .at(7, 126, 72, 8)
                                                     .radio(P::kAutoDistanceId, u"&automatisch")
                                                     .at(80, 125, 56, 10)
                                                     .radio(P::kFixedDistanceId, u"&fest:")
                                                     .at(140, 125, 26, 10)
                                                     .end()
                                                     .edit(P::kDistanceId, u"")
                                                     .at(168, 123, 38, 12)
                                                     .label(-1, u"m")
                                                     .at(210, 125, 10, 8)
                                                     .label(-1, u"Anzahl &Dezimalstellen")
                                                     .at(7, 142, 80, 8)
                                                     .edit(P::kDigitsId, u"")
                                                     .at(90, 140, 20, 12)
                                                     .spin(P::kSpinId)
                                                     .at(110, 140, 10, 12)
                                                     .button(P::kFontButtonId, u"&Schrift...")
                                                     .at(124, 139, 40, 14)
                                                     .label(P::kFontTextId, u"Font")
                                                     .at(167, 142, 60, 8));
}

KXW_MAP(KxDxfSavePage2, KxPropertyPage)
    .onCommand(KxDxfSavePage2::kFontButtonId, &KxDxfSavePage2::OnFont)
    .onControl(kxm::EN_CHANGE, KxDxfSavePage2::kTextHeightId, &KxDxfSavePage2::OnChanged)
    .onControl(kxm::BN_CLICKED, KxDxfSavePage2::kAutoDistanceId, &KxDxfSavePage2::OnChanged)
    .onControl(kxm::BN_CLICKED, KxDxfSavePage2::kFixedDistanceId, &KxDxfSavePage2::OnChanged)
    .on(kxm::ListCheck, &KxDxfSavePage2::OnChanged);

KxDxfSavePage2::KxDxfSavePage2(int attributeCount) : KxPropertyPage(kTemplateId)
{
    const int rows = KxDxfSaveDecision::kFixedRows + (attributeCount < 0 ? 0 : attributeCount);
    for (int row = 0; row < rows; ++row) {
        m_flags.push_back(row == 0 || row == 3 || row == 4 ? 1u : 0u);
        m_names << KxDxfSaveDecision::RowLabel(row);
        m_masks << QString();
        m_prefixes << QString();
        m_suffixes << QString();
    }
}

KxDxfSavePage2::~KxDxfSavePage2() = default;

int KxDxfSavePage2::GetDistance(double* distance) const
{
    if (distance)
        *distance = m_distance.trimmed().toDouble();
    return m_distanceMode;
}

bool KxDxfSavePage2::OnInitDialog()
{
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(unsigned(kListId), this, nullptr)) {
        m_list->SetTitle(kDxfSavePage2TitlesText, 1.0);
        m_list->SetListMode(3, 0);
        const int lengths[] = {0, 32};
        m_list->EnableEdit(QStringLiteral("|"), lengths, 2, 1, 0);
        for (int row = 0; row < static_cast<int>(m_flags.size()); ++row) {
            const bool legacy = !m_prefixes[row].isEmpty() || !m_suffixes[row].isEmpty();
            const QString layer = legacy ? m_prefixes[row] + u'*' + m_suffixes[row] : m_masks[row];
            m_list->InsertItem(row, m_names[row] + u'|' + layer, std::uint64_t(row), m_flags[row] ? 1 : 0);
        }
    } else {
        m_list.reset();
    }
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(0, 6);
    const bool focus = KxPropertyPage::OnInitDialog();
    ShowFontText();
    UpdateControls();
    return focus;
}

void KxDxfSavePage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kVisibleId, m_visible);
    kxw::DDX_Text(dx, kTextHeightId, m_textHeight);
    kxw::DDX_Radio(dx, kRotationSymbolId, m_rotationMode);
    kxw::DDX_Radio(dx, kAutoDistanceId, m_distanceMode);
    kxw::DDX_Text(dx, kDistanceId, m_distance);
    kxw::DDX_Text(dx, kDigitsId, m_digits);
}

bool KxDxfSavePage2::OnKillActive()
{
    if (!UpdateData(true))
        return false;
    TakeRows();
    return KxPropertyPage::OnKillActive();
}

void KxDxfSavePage2::TakeRows()
{
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= m_flags.size())
            continue;
        m_flags[index] = m_list->GetCheck(row) ? 1u : 0u;
        m_names[static_cast<qsizetype>(index)] = m_list->GetItemText(row, 0);
        m_masks[static_cast<qsizetype>(index)] = m_list->GetItemText(row, 1);
    }
}

bool KxDxfSavePage2::AnyTicked() const
{
    if (m_list) {
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (m_list->GetCheck(row))
                return true;
        return false;
    }
    return std::any_of(m_flags.begin(), m_flags.end(), [](unsigned flag) { return flag != 0; });
}

void KxDxfSavePage2::UpdateControls()
{
    if (!IsWindow())
        return;
    const bool any = AnyTicked();
    for (const int id : {kVisibleId, kTextHeightId, kFontButtonId, kAutoDistanceId, kFixedDistanceId, kDigitsId,
                         kSpinId, kRotationSymbolId, kRotationNorthId})
        if (kxw::Wnd* control = GetDlgItem(id))
            control->EnableWindow(any);
    if (kxw::Wnd* distance = GetDlgItem(kDistanceId))
        distance->EnableWindow(any && GetCheckOf(kFixedDistanceId) != 0);
    for (const int id : {kHeightTextId, kFontTextId})
        if (kxw::Wnd* text = GetDlgItem(id))
            text->ShowWindow(any ? kxm::SW_SHOW : kxm::SW_HIDE);
    const QString height = GetTextOf(kTextHeightId);
    if (height == m_lastHeight)
        return;
    m_lastHeight = height;
    const double value = height.trimmed().toDouble();
    if (value < 0.0)
        SetTextOf(kTextHeightId, QStringLiteral("0.00"));
    SetTextOf(kHeightTextId, value < kDxfSavePage2MinHeight
                                 ? kxw::StringTable::Load(kDxfSavePage2InvalidText)
                                 : kxw::Format(kxw::StringTable::Load(kDxfSavePage2ScaleText), value));
}

void KxDxfSavePage2::OnChanged()
{
    UpdateControls();
}

void KxDxfSavePage2::ShowFontText()
{
    const QString text = m_font > 9 ? QString()
                                    : QStringLiteral("Nr. %1 (%2°, %3)")
                                          .arg(m_font)
                                          .arg(IntOfDouble(m_slant))
                                          .arg(m_stretch, 0, 'f', 3);
    SetTextOf(kFontTextId, text);
}

void KxDxfSavePage2::OnFont()
{
    const QRect button = GetRectOf(kFontButtonId);
    const QPoint position = ClientToScreen(QPoint(button.left() + 10, button.top() - 140));
    double values[2] = {m_slant, m_stretch};
    const int chosen = KxDrawFont::SelectFont(m_font, values, &position, KxFeedback::Default());
    if (chosen < 0)
        return;
    if (chosen != m_font || std::fabs(values[0] - m_slant) > 1.0 || std::fabs(values[1] - m_stretch) > 0.01) {
        m_font = chosen;
        m_slant = values[0];
        m_stretch = values[1];
        ShowFontText();
    }
}
