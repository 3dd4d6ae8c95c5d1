// KxNASLoadPage4: the text classes of the NAS import, the official area and the text background.

#include "imex/ui/KxNASLoadPage4.h"

#include "imex/ui/KxNASLoadPage1.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QPoint>
#include <QRect>
#include <cmath>

namespace
{
// Registers the text class page and ties its list to the small panel below it. A click in the list
// goes through OnListClick to the panel, where m_look keeps the shown row's five values as text:
// colour, font number, slant, stretch and size. Changes go the other way: the size box or the font
// chooser alters the look, and ApplyPanel passes it on. CheckInput has to run before GetChoices,
// which reads no controls itself.
constexpr unsigned kNASPage4TitlesId = 10235;
const char* const kNASPage4ParcelClass = "AX_Flurstueck";
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadPage4)
{
    using P = KxNASLoadPage4;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // A title's position is the column number used elsewhere: 0 is the class, 1 the count, 2 the
    // colour, and 3 to 6 are font number, slant, stretch and size. Whoever moves a title must also
    // change the column lists in the constructor and in CheckInput.
    r.AddString(module, kNASPage4TitlesId,
                QString::fromUtf8("NAS-Klasse                    |Anzahl|Farbe  |Nr |Neigung (°)|Dehnung  |Textgröße  "));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Texte")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(322, 290)
                            .placeholder(P::kClassList, kxw::Kind::ListView)
                            .at(6, 6, 310, 166)
                            .group(P::kPropertiesGroup, u"Eigenschaften")
                            .at(6, 174, 310, 32)
                            .label(10253, QString::fromUtf8("&Textgröße (mm)"))
                            .at(12, 189, 60, 8)
                            .edit(P::kSizeEdit)
                            .at(76, 186, 40, 14)
                            .button(P::kFontButton, u"&Schrift...")
                            .at(130, 186, 50, 14)
                            .label(P::kFontLabel, u"")
                            .at(186, 189, 96, 8)
                            .label(P::kSwatch, u"", kxw::tpl::Hidden)
                            .at(286, 186, 24, 14)
                            .end()
                            .button(P::kResetButton, u"Standard&werte")
                            .at(246, 210, 70, 14)
                            .check(P::kAreaCheck, QString::fromUtf8("&Amtliche Fläche ausgeben"))
                            .at(6, 212, 200, 10)
                            .check(P::kTransparentCheck, u"Text&hintergrund transparent")
                            .at(6, 228, 200, 10));
}

// The size box reports each keystroke, so ReadPanel also meets empty and half-typed numbers.
KXW_MAP(KxNASLoadPage4, KxNASLoadClassPage)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage4::kSizeEdit, &KxNASLoadPage4::OnPanelChanged)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage4::kFontButton, &KxNASLoadPage4::OnFont)
    .on(kxm::ListClick, &KxNASLoadPage4::OnListClick);

KxNASLoadPage4::KxNASLoadPage4()
    : KxNASLoadClassPage({kTemplateId, kNASPage4TitlesId, QStringLiteral("NASFileDrawTextList"),
                          QStringLiteral("NASDrawTextLists.LDX"), QStringLiteral("NASTexts.DAT"), 3, {2},
                          {1, 2, 3, 4, 5, 6}, {{kSwatch, 2}}})
{}

QStringList KxNASLoadPage4::CurrentValues() const
{
    // The panel's values: those of the row it showed last, else the page's first values.
    if (!m_look.isEmpty()) return m_look;
    // Same order and notation as FormatValues gives: colour 0, font 0, slant 90, stretch 1.000,
    // size 1.4.
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("1.000"),
            QStringLiteral("1.4")};
}

QStringList KxNASLoadPage4::FormatValues(const QStringList& values) const
{
    // One notation per value, whatever the source wrote: "89.6" becomes "90" as slant, "1" becomes
    // "1.000" as stretch and "1.44" becomes "1.4" as size. A missing value reads as 0.
    return {QString::number(values.value(0).trimmed().toInt()), QString::number(values.value(1).trimmed().toInt()),
            QString::number(qRound(values.value(2).trimmed().toDouble())),
            Fixed(values.value(3).trimmed().toDouble(), 3), Fixed(values.value(4).trimmed().toDouble(), 1)};
}

bool KxNASLoadPage4::Accepts(const QStringList& fields) const
{
    if (!KxNASLoadClassPage::Accepts(fields)) return false;
    // Field 2 is the model type. The plan page must be set before a non-empty one can be compared.
    const QString model = fields.value(2);
    return model.isEmpty() || model == Plan()->GetModelType();
}

void KxNASLoadPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxNASLoadClassPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAreaCheck, m_withArea);
    kxw::DDX_Check(dx, kTransparentCheck, m_transparent);
}

void KxNASLoadPage4::OnRowsShown()
{
    // The area switch depends on the selected row, so it is set again after each refill; -1 hides
    // it.
    ShowRow(GetClassList() ? GetClassList()->GetCurSel() : -1);
    ShowCurrentRow();
}

void KxNASLoadPage4::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    ShowRow(kxw::ListClick::decode(wParam).row);
    if (!ChooseColourOnDoubleClick(wParam, lParam)) ShowCurrentRow();
}

QStringList KxNASLoadPage4::ReadPanel() const
{
    // The panel edits only the size itself; the other four values come from m_look. Text that is
    // no number gives "0.0".
    return m_look.mid(0, 4) << Fixed(GetDlgItemText(kSizeEdit).trimmed().toDouble(), 1);
}

void KxNASLoadPage4::ShowPanel(const QStringList& look)
{
    // Set before the size box is filled, because ReadPanel takes four of its five values from
    // here.
    m_look = look;
    ShowText(kSizeEdit, look.value(4));
    SetDlgItemText(kFontLabel, FontLabel(look.value(1).toInt(), look.value(2).toDouble(), look.value(3).toDouble()));
}

QString KxNASLoadPage4::FontLabel(int font, double slant, double stretch)
{
    if (font < 0 || font > 9) return QString();
    return kxw::Format(QString::fromUtf8("Nr. %d (%d°, %.3f)"), font, qRound(slant), stretch);
}

void KxNASLoadPage4::OnFont()
{
    const kxw::Wnd* button = GetDlgItem(kFontButton);
    if (!button || m_look.size() < 5) return;
    const QRect rect = button->GetWindowRect();
    const QPoint where(rect.left() + 10, rect.top() - 140);
    const int font = m_look.value(1).toInt();
    // Goes in as the current slant and stretch and comes back as the chosen ones; the tolerance
    // test below relies on that.
    double values[2] = {m_look.value(2).toDouble(), m_look.value(3).toDouble()};
    const int chosen = KxDrawFont::SelectFont(font, values, &where, KxFeedback::Default());
    if (chosen < 0) return;
    // Slants within a degree and stretches within a hundredth are the same look.
    if (chosen == font && std::abs(values[0] - m_look.value(2).toDouble()) <= 1.0
        && std::abs(values[1] - m_look.value(3).toDouble()) <= 0.01)
        return;
    m_look[1] = QString::number(chosen);
    m_look[2] = QString::number(qRound(values[0]));
    m_look[3] = Fixed(values[1], 3);
    ApplyPanel();
    ShowCurrentRow();
}

void KxNASLoadPage4::ShowRow(int row)
{
    KxListCtrl* list = GetClassList();
    const bool parcel = list && row >= 0 && row < list->GetItemCount() &&
                        list->GetItemText(row, 0) == QString::fromLatin1(kNASPage4ParcelClass);
    // Only the visibility changes: m_withArea keeps its value while another class is selected.
    if (kxw::Wnd* check = GetDlgItem(kAreaCheck)) check->ShowWindow(parcel ? kxm::SW_SHOW : kxm::SW_HIDE);
}

bool KxNASLoadPage4::CheckInput()
{
    if (GetWidget()) UpdateData(true);
    // Column 1, the count, is left out because it is no choice of the user.
    m_rows = ReadTickedRows({0, 2, 3, 4, 5, 6});
    return true;
}

void KxNASLoadPage4::GetChoices(QStringList& rows, int& withArea, int& transparent) const
{
    rows = m_rows;
    withArea = m_withArea;
    transparent = m_transparent;
}
