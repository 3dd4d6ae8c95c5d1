// KxSaveInDxfPage3: the block attributes of the drawing's DXF export.

#include "imex/ui/KxSaveInDxfPage3.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kSaveInDxfPage3TitleId = 10211;
constexpr unsigned kSaveInDxfPage3RowsId = 10212;
constexpr unsigned kSaveInDxfPage3InvalidId = 10213;
constexpr unsigned kSaveInDxfPage3ScaleId = 10215;
/// Heights below this are no text height.
constexpr double kSaveInDxfPage3MinHeight = 0.005;
/// The font chooser opens this far right of and above the button's top left corner (pixels).
constexpr int kSaveInDxfPage3FontDx = 10;
constexpr int kSaveInDxfPage3FontDy = -140;
} // namespace

KXW_REGISTER_RESOURCES(KxSaveInDxfPage3)
{
    using P = KxSaveInDxfPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kSaveInDxfPage3TitleId, QStringLiteral("Attributname   |Layer               "));
    r.AddString(module, kSaveInDxfPage3RowsId,
                QString::fromUtf8("Punktname|Rechtswert|Hochwert|Höhe|Objektart-Code|Objektart-Kurz|Objektart-Lang|"
                                  "Attribut %d"));
    r.AddString(module, kSaveInDxfPage3InvalidId, QString::fromUtf8("(Höhe ungültig)"));
    r.AddString(module, kSaveInDxfPage3ScaleId, QStringLiteral("mm  = %.2lf DXF Einheiten (M 1:%d)"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Blockattribute")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 157)
                            .placeholder(P::kListId, kxw::Kind::ListView)
                            .at(7, 7, 216, 66)
                            .check(P::kVisibleCheck, u"&Attribute sichtbar")
                            .at(7, 78, 100, 10)
                            .label(-1, QString::fromUtf8("&Texthöhe"))
                            .at(7, 94, 50, 8)
                            .edit(P::kTextHeightEdit, u"")
                            .at(60, 92, 40, 12)
                            .label(P::kHeightText, u"")
                            .at(104, 94, 119, 8)
                            .label(-1, u"Drehung")
                            .at(7, 110, 50, 8)
                            .radio(P::kRotationSymbolRadio, u"vom &Symbol")
                            .at(60, 109, 60, 10)
                            .radio(P::kRotationEdgeRadio, u"zum &Planrand")
                            .at(125, 109, 70, 10)
                            .end()
                            .label(-1, u"A&bstand von Symbol")
                            .at(7, 126, 72, 8)
                            .radio(P::kAutoDistanceRadio, u"&automatisch")
                            .at(80, 125, 56, 10)
                            .radio(P::kFixedDistanceRadio, u"&fest:")
                            .at(140, 125, 26, 10)
                            .end()
                            .edit(P::kDistanceEdit, u"")
                            .at(168, 123, 38, 12)
                            .label(-1, u"mm")
                            .at(210, 125, 12, 8)
                            .label(-1, u"Anzahl &Dezimalstellen")
                            .at(7, 142, 80, 8)
                            .edit(P::kDigitsEdit, u"")
                            .at(90, 140, 20, 12)
                            .spin(P::kDigitsSpin)
                            .at(110, 140, 10, 12)
                            .button(P::kFontButton, u"&Schrift...")
                            .at(124, 139, 40, 14)
                            .label(P::kFontText, u"Font")
                            .at(167, 142, 60, 8));
}

KXW_MAP(KxSaveInDxfPage3, KxPropertyPage)
    .onCommand(KxSaveInDxfPage3::kFontButton, &KxSaveInDxfPage3::OnFont)
    .onControl(kxm::EN_CHANGE, KxSaveInDxfPage3::kTextHeightEdit, &KxSaveInDxfPage3::OnChanged)
    .onControl(kxm::BN_CLICKED, KxSaveInDxfPage3::kAutoDistanceRadio, &KxSaveInDxfPage3::OnChanged)
    .onControl(kxm::BN_CLICKED, KxSaveInDxfPage3::kFixedDistanceRadio, &KxSaveInDxfPage3::OnChanged)
    .on(kxm::ListCheck, &KxSaveInDxfPage3::OnChanged);

KxSaveInDxfPage3::KxSaveInDxfPage3(int attributeCount) : KxPropertyPage(kTemplateId)
{
    const int rows = kFixedRows + std::max(attributeCount, 0);
    for (int row = 0; row < rows; ++row) {
        // Point name, height and object-type code go out until the user chooses otherwise.
        m_flags.push_back(row == 0 || row == 3 || row == 4 ? 1u : 0u);
        m_names << RowLabel(row);
        m_masks << QString();
        m_prefixes << QString();
        m_suffixes << QString();
    }
}

KxSaveInDxfPage3::~KxSaveInDxfPage3() = default;

QString KxSaveInDxfPage3::RowLabel(int row)
{
    const QStringList parts = kxw::StringTable::Load(kSaveInDxfPage3RowsId).split(u'|');
    if (row < kFixedRows) return parts.value(row);
    return kxw::Format(parts.value(kFixedRows), row - kFixedRows + 1);
}

int KxSaveInDxfPage3::GetDistance(double* distance) const
{
    if (distance) *distance = m_distance.trimmed().toDouble();
    return m_distanceMode;
}

bool KxSaveInDxfPage3::OnInitDialog()
{
    InsertRows();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDigitsSpin))) spin->SetRange(0, 6);
    if (auto* digits = dynamic_cast<kxw::Edit*>(GetDlgItem(kDigitsEdit))) digits->SetLimitText(1);
    const bool focus = KxPropertyPage::OnInitDialog();
    m_initialised = true;
    ShowFontText();
    UpdateControls();
    return focus;
}

void KxSaveInDxfPage3::InsertRows()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kListId, this, nullptr)) {
        m_list.reset();
        return;
    }
    m_list->SetTitle(kSaveInDxfPage3TitleId, 1.0);
    m_list->SetListMode(3, 0);
    const int lengths[] = {0, 32};
    m_list->EnableEdit(kSaveInDxfPage3TitleId, lengths, 2, 1, 0);
    for (int row = 0; row < static_cast<int>(m_flags.size()); ++row) {
        // Older settings kept a prefix and a suffix instead of the mask they stand for.
        const bool legacy = !m_prefixes[row].isEmpty() || !m_suffixes[row].isEmpty();
        const QString layer = legacy ? m_prefixes[row] + u'*' + m_suffixes[row] : m_masks[row];
        m_list->InsertItem(row, m_names[row] + m_list->GetSeparator() + layer, std::uint64_t(row),
                           m_flags[static_cast<std::size_t>(row)] ? 1 : 0);
    }
}

void KxSaveInDxfPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kVisibleCheck, m_visible);
    kxw::DDX_Text(dx, kTextHeightEdit, m_textHeight);
    kxw::DDX_Radio(dx, kRotationSymbolRadio, m_rotationMode);
    kxw::DDX_Radio(dx, kAutoDistanceRadio, m_distanceMode);
    kxw::DDX_Text(dx, kDistanceEdit, m_distance);
    kxw::DDX_Text(dx, kDigitsEdit, m_digits);
}

bool KxSaveInDxfPage3::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    TakeRows();
    return true;
}

void KxSaveInDxfPage3::TakeRows()
{
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= m_flags.size()) continue;
        const auto at = static_cast<qsizetype>(index);
        m_flags[index] = m_list->GetCheck(row) ? 1u : 0u;
        m_names[at] = m_list->GetItemText(row, 0);
        m_masks[at] = m_list->GetItemText(row, 1);
        // The mask now stands for the old prefix and suffix.
        m_prefixes[at].clear();
        m_suffixes[at].clear();
    }
}

bool KxSaveInDxfPage3::AnyTicked() const
{
    if (m_list) {
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (m_list->GetCheck(row)) return true;
        return false;
    }
    return std::any_of(m_flags.begin(), m_flags.end(), [](unsigned flag) { return flag != 0; });
}

void KxSaveInDxfPage3::UpdateControls()
{
    if (!IsWindow()) return;
    const bool any = AnyTicked();
    for (const unsigned id : {kVisibleCheck, kTextHeightEdit, kFontButton, kAutoDistanceRadio, kFixedDistanceRadio,
                              kDigitsEdit, kDigitsSpin, kRotationSymbolRadio, kRotationEdgeRadio})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(any);
    if (kxw::Wnd* distance = GetDlgItem(kDistanceEdit))
        distance->EnableWindow(any && GetCheckOf(kFixedDistanceRadio) != 0);
    for (const unsigned id : {kHeightText, kFontText})
        if (kxw::Wnd* text = GetDlgItem(id)) text->ShowWindow(any ? kxm::SW_SHOW : kxm::SW_HIDE);
    const QString height = GetTextOf(kTextHeightEdit);
    if (height != m_lastHeight) ShowHeightText(height);
}

void KxSaveInDxfPage3::ShowHeightText(const QString& height)
{
    m_lastHeight = height;
    const double value = height.trimmed().toDouble();
    if (value < 0.0) SetTextOf(kTextHeightEdit, QStringLiteral("0.00"));
    if (value < kSaveInDxfPage3MinHeight) {
        SetTextOf(kHeightText, kxw::StringTable::Load(kSaveInDxfPage3InvalidId));
        return;
    }
    // The height on the plan in DXF units (metres of the map) at the plan's scale.
    const int scaleNumber = static_cast<int>(1.0 / m_scaleFactor);
    SetTextOf(kHeightText, kxw::Format(kxw::StringTable::Load(kSaveInDxfPage3ScaleId),
                                       value / m_scaleFactor / 1000.0, scaleNumber));
}

void KxSaveInDxfPage3::OnChanged()
{
    UpdateControls();
}

void KxSaveInDxfPage3::ShowFontText()
{
    if (!m_initialised) return;
    const QString text = m_font > 9 ? QString()
                                    : QStringLiteral("Nr. %1 (%2°, %3)")
                                          .arg(m_font)
                                          .arg(IntOfDouble(m_slant))
                                          .arg(m_stretch, 0, 'f', 3);
    SetTextOf(kFontText, text);
}

void KxSaveInDxfPage3::OnFont()
{
    const QRect button = GetRectOf(kFontButton);
    const QPoint position =
        ClientToScreen(QPoint(button.left() + kSaveInDxfPage3FontDx, button.top() + kSaveInDxfPage3FontDy));
    double values[2] = {m_slant, m_stretch};
    const int chosen = KxDrawFont::SelectFont(m_font, values, &position, KxFeedback::Default());
    if (chosen < 0) return;
    if (chosen != m_font || std::fabs(values[0] - m_slant) > 1.0 || std::fabs(values[1] - m_stretch) > 0.01) {
        m_font = chosen;
        m_slant = values[0];
        m_stretch = values[1];
        ShowFontText();
    }
}
