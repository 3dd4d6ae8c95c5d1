// KxNASLoadPage2: the point classes of the NAS import and the order of the accuracy attributes.

#include "imex/ui/KxNASLoadPage2.h"

#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "nas/ui/KxNASAccuracyDialog.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"

#include <QPainter>
#include <QPixmap>

namespace
{
// Lets the user choose how each point class is drawn and whether points are told apart by their
// accuracy values. A look is a list of four texts, in the order colour, symbol, size, rotation;
// the panel, the class list and the preview all go by these places. The accuracy values stay in
// the caller's array and are rewritten there. CheckInput gathers the ticked rows and must run
// before GetChoices, which only hands them out.
constexpr unsigned kNASPage2TitlesId = 10233;
// A string id. It equals the control id kRotationEdit without a clash, since one names a text and
// the other a control.
constexpr unsigned kNASPage2AttributesId = 10243;
constexpr unsigned kNASPage2AttributeTitleId = 10244;

// Text that does not parse as a number, the empty text included, counts as 0, so a field cleared
// while typing still gives a value.
QString NASPage2Number(const QString& text, int decimals)
{
    return KxNASLoadClassPage::Fixed(text.trimmed().toDouble(), decimals);
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadPage2)
{
    using P = KxNASLoadPage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of these titles fixes the column numbers used in the constructor and in
    // CheckInput: class 0, count 1, colour 2, symbol 3, size 4, rotation 5.
    r.AddString(module, kNASPage2TitlesId,
                QStringLiteral("NAS-Klasse             |Anzahl|Farbe  |Symb    |SG    |SD    "));
    r.AddString(module, kNASPage2AttributesId, QStringLiteral("Vermarkungsart|Herkunft|Genauigkeitsklasse"));
    r.AddString(module, kNASPage2AttributeTitleId, QStringLiteral("Attribute"));
    // The hidden label kSymbolPreview only reserves a place: PaintSamples asks for its rectangle
    // and draws there itself.
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Symbole")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(322, 290)
                            .placeholder(P::kClassList, kxw::Kind::ListView)
                            .at(6, 6, 310, 132)
                            .group(P::kPropertiesGroup, u"Eigenschaften")
                            .at(6, 142, 310, 40)
                            .label(10247, u"S&ymbol")
                            .at(12, 159, 30, 8)
                            .dropList(P::kSymbolCombo)
                            .at(44, 156, 80, 100)
                            .label(10248, QString::fromUtf8("&Größe (mm)"))
                            .at(130, 159, 46, 8)
                            .edit(P::kSizeEdit)
                            .at(178, 156, 40, 14)
                            .label(10249, QString::fromUtf8("&Drehung (°)"))
                            .at(224, 159, 44, 8)
                            .edit(P::kRotationEdit)
                            .at(270, 156, 40, 14)
                            .label(P::kSwatch, u"", kxw::tpl::Hidden)
                            .at(12, 170, 30, 10)
                            .label(P::kSymbolPreview, u"", kxw::tpl::Hidden)
                            .at(44, 168, 24, 13)
                            .end()
                            .button(P::kResetButton, u"Standardwerte")
                            .at(246, 190, 70, 14)
                            .check(P::kAttributesCheck, u"Attributwerte unterscheiden")
                            .at(6, 192, 150, 10)
                            .placeholder(P::kOrderList, kxw::Kind::ListView)
                            .at(6, 206, 150, 62)
                            .button(P::kUpButton, QString::fromUtf8("▲"))
                            .at(160, 206, 20, 14)
                            .button(P::kDownButton, QString::fromUtf8("▼"))
                            .at(160, 224, 20, 14)
                            .button(P::kCatalogueButton, u"Katalog...")
                            .at(186, 206, 60, 14));
}

// The size and rotation edits report each change of their text, so the panel is applied while the
// user is still typing and ReadPanel has to cope with half a number.
KXW_MAP(KxNASLoadPage2, KxNASLoadClassPage)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage2::kAttributesCheck, &KxNASLoadPage2::OnAttributesSwitch)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage2::kSizeEdit, &KxNASLoadPage2::OnPanelChanged)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage2::kRotationEdit, &KxNASLoadPage2::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadPage2::kSymbolCombo, &KxNASLoadPage2::OnPanelChanged)
    .onCommand(KxNASLoadPage2::kCatalogueButton, &KxNASLoadPage2::OnCatalogue)
    .onCommand(KxNASLoadPage2::kUpButton, &KxNASLoadPage2::OnUp)
    .onCommand(KxNASLoadPage2::kDownButton, &KxNASLoadPage2::OnDown);

// The places count the titles from zero: 2 is "Farbe", the column paired with the swatch. A column
// put in before it shifts these numbers.
KxNASLoadPage2::KxNASLoadPage2()
    : KxNASLoadClassPage({kTemplateId, kNASPage2TitlesId, QStringLiteral("NASFileDrawPointList"),
                          QStringLiteral("NASDrawPointLists.LDX"), QStringLiteral("NASSymbols.DAT"), 2, {2},
                          {1, 2, 3, 4, 5}, {{kSwatch, 2}}})
{}

// Both pointers are kept, not the data, so the caller's lists must outlive the page. Call this
// before the dialog opens, because OnInitDialog already works on the accuracy values; a null array
// just leaves the catalogue without effect.
void KxNASLoadPage2::SetClassList(const QStringList* classes, KxStringArray* accuracyValues)
{
    SetClasses(classes);
    m_pAccuracy = accuracyValues;
}

// On a fresh page this is colour 0, symbol "99", size 1.0 and rotation 0.0.
QStringList KxNASLoadPage2::CurrentValues() const
{
    return {QString::number(m_colour), m_symbol, Fixed(m_size, 1), Fixed(m_rotation, 2)};
}

// Brings values to the form ReadPanel also gives, one decimal for the size and two for the
// rotation. Missing values become 0 or an empty symbol, as value() does not fail on a short list.
QStringList KxNASLoadPage2::FormatValues(const QStringList& values) const
{
    return {QString::number(values.value(0).trimmed().toInt()), values.value(1), NASPage2Number(values.value(2), 1),
            NASPage2Number(values.value(3), 2)};
}

void KxNASLoadPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxNASLoadClassPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAttributesCheck, m_distinguish);
}

// The panel has no field for the colour, so it comes from m_colour, which ShowPanel took from the
// row shown last.
QStringList KxNASLoadPage2::ReadPanel() const
{
    return {QString::number(m_colour), SelectedText(kSymbolCombo, m_symbol),
            NASPage2Number(GetDlgItemText(kSizeEdit), 1), NASPage2Number(GetDlgItemText(kRotationEdit), 2)};
}

// Colour and symbol are stored before the edits are filled, because a change in an edit can lead
// to ReadPanel, which needs both for the new row.
void KxNASLoadPage2::ShowPanel(const QStringList& look)
{
    m_colour = look.value(0).toInt();
    m_symbol = look.value(1);
    SelectExact(kSymbolCombo, m_symbol);
    ShowText(kSizeEdit, look.value(2));
    ShowText(kRotationEdit, look.value(3));
}

// Only colour, symbol and rotation reach the picture; the size at place 2 does not change the
// preview.
void KxNASLoadPage2::PaintSamples(QPainter& painter, const QStringList& look)
{
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    KxSymbol* symbol = symbols ? symbols->GetSymbol(look.value(1), 0) : nullptr;
    const QRect preview = GetRectOf(kSymbolPreview);
    if (preview.isEmpty()) return;
    const QColor colour = kxw::ColorFromRef(ScreenColour(look.value(0)));
    painter.drawPixmap(preview.topLeft(), KxLayerSamples::SymbolPicture(preview.size(), symbol, colour, Background(), 2,
                                                                        look.value(3).trimmed().toDouble()));
}

bool KxNASLoadPage2::OnInitDialog()
{
    const bool focus = KxNASLoadClassPage::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo)))
        if (KxSymbols* symbols = KxCoreServices::Get().GetSymbols())
            for (const auto& entry : symbols->GetDataSets())
                if (const auto* symbol = static_cast<const KxSymbol*>(entry.second.GetData()))
                    if (combo->FindStringExact(-1, symbol->GetName()) < 0) combo->AddString(symbol->GetName());
    // Shown once the combo holds the symbol names; before that the row's symbol could not be
    // selected in it.
    ShowCurrentRow();
    // The attribute list must exist before OnAttributesSwitch enables or disables it.
    m_order.Create(this, kOrderList, kNASPage2AttributeTitleId, kNASPage2AttributesId);
    OnAttributesSwitch();
    RunAccuracyCatalogue(false);
    return focus;
}

// Works on a copy of the values and writes it back at the end, so that leaving the dialog without
// OK keeps the caller's array as it was.
void KxNASLoadPage2::RunAccuracyCatalogue(bool show)
{
    if (!m_pAccuracy) return;
    QStringList values;
    for (std::int64_t i = 0; i < m_pAccuracy->GetSize(); ++i)
        values << m_pAccuracy->GetAt(i);
    KxNASAccuracyDialog catalogue(values, this);
    if (show) {
        if (catalogue.DoModal() != IDOK) return;
    } else {
        catalogue.LoadParameters(1);
    }
    // The array keeps its length: with 5 entries and 3 values, the first 3 are replaced and the
    // last 2 stay.
    for (std::int64_t i = 0; i < m_pAccuracy->GetSize() && i < values.size(); ++i)
        m_pAccuracy->SetAt(i, values[qsizetype(i)]);
}

// With a window the check box is the truth and m_distinguish follows it; without one the member
// decides.
void KxNASLoadPage2::OnAttributesSwitch()
{
    if (GetWidget()) m_distinguish = GetCheckOf(kAttributesCheck);
    const bool on = m_distinguish != 0;
    if (kxw::Wnd* button = GetDlgItem(kCatalogueButton)) button->EnableWindow(on);
    m_order.Enable(on);
}

bool KxNASLoadPage2::CheckInput()
{
    // Column 1, the count, is left out, which gives "class|colour|symbol|size|rotation".
    m_rows = ReadTickedRows({0, 2, 3, 4, 5});
    return true;
}

// Before the first CheckInput the rows are empty. The accuracy pointer handed out is the caller's
// own array, not a copy.
int KxNASLoadPage2::GetChoices(QStringList& rows, KxStringArray*& accuracyValues, QString& order)
{
    // Fetches the check box state into m_distinguish, which is the result.
    if (GetWidget()) UpdateData(true);
    rows = m_rows;
    accuracyValues = m_pAccuracy;
    order = GetAttributeOrder();
    return m_distinguish;
}
