// KxNASLoadPage3: the line and area classes of the NAS import, the function and origin switches and their order.

#include "imex/ui/KxNASLoadPage3.h"

#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxNASLoadFunctionsDialog.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxLayer.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"

#include <QPainter>

namespace
{
// Lets the user choose how line and area classes are drawn, and whether functions and data origins
// add styles of their own. A look is a list of seven texts: line colour, line type, weight, fill
// colour, pattern, factor, rotation; m_look keeps the one shown last. The function and origin
// entries live in the caller's lists, which the functions dialog works on. CheckInput turns list
// and switches into result rows, and GetChoices then hands them out.
constexpr unsigned kNASPage3TitlesId = 10234;
constexpr unsigned kNASPage3PriorityId = 10245;
// The same string id as kNASPage2AttributeTitleId, whose text is registered with page 2; a new
// text there changes the title of this list too.
constexpr unsigned kNASPage3PriorityTitleId = 10244;
constexpr unsigned kNASPage3NoPatternId = 10230;
constexpr unsigned kNASPage3Picture = 1085;
// Number of fields kept of a function entry after its leading switch; origin entries keep 4.
constexpr int kNASPage3FunctionFields = 8;
constexpr int kNASPage3OriginFields = 4;

// Text that is no number counts as 0, as on the page of the point classes.
QString NASPage3Number(const QString& text, int decimals)
{
    return KxNASLoadClassPage::Fixed(text.trimmed().toDouble(), decimals);
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadPage3)
{
    using P = KxNASLoadPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The two literals join into nine titles, places 0 to 8. "Farbe" stands at 2 for the line and
    // at 5 for the fill, and a look's value i belongs to column i + 2.
    r.AddString(module, kNASPage3TitlesId,
                QStringLiteral("NAS-Klasse                    |Anzahl|Farbe  |LTyp   |LSt      |Farbe  |Must    "
                               "|MF   |MD   "));
    r.AddString(module, kNASPage3PriorityId, QStringLiteral("Funktionen|Datenherkunft"));
    r.AddString(module, kNASPage3NoPatternId, QStringLiteral("Keines"));
    r.AddString(module, P::kNotConfiguredId,
                QString::fromUtf8("Die zusätzlichen Funktionen wurden noch nicht konfiguriert. Holen Sie dies bitte "
                                  "nach."));
    // The four hidden labels are only places on the page; PaintSamples takes the rectangles of the
    // line sample and the pattern preview from them.
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, QString::fromUtf8("Linien + Flächen"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(322, 290)
                            .placeholder(P::kClassList, kxw::Kind::ListView)
                            .at(6, 6, 310, 116)
                            .group(P::kPropertiesGroup, u"Eigenschaften")
                            .at(6, 124, 310, 62)
                            .label(P::kLineSwatch, u"", kxw::tpl::Hidden)
                            .at(12, 176, 30, 8)
                            .label(P::kFillSwatch, u"", kxw::tpl::Hidden)
                            .at(56, 176, 30, 8)
                            .label(P::kLineSample, u"", kxw::tpl::Hidden)
                            .at(100, 175, 100, 8)
                            .label(P::kPatternPreview, u"", kxw::tpl::Hidden)
                            .at(206, 174, 100, 10)
                            .label(10256, u"L&inienart")
                            .at(12, 141, 40, 8)
                            .dropList(P::kLineTypeCombo)
                            .at(56, 138, 90, 100)
                            .label(10258, QString::fromUtf8("&Strichstärke"))
                            .at(156, 141, 46, 8)
                            .dropList(P::kWeightCombo)
                            .at(206, 138, 100, 100)
                            .label(10259, QString::fromUtf8("Füll&muster"))
                            .at(12, 163, 40, 8)
                            .dropList(P::kPatternCombo)
                            .at(56, 160, 90, 100)
                            .label(10261, u"Fak&tor")
                            .at(156, 163, 26, 8)
                            .edit(P::kFactorEdit)
                            .at(184, 160, 30, 14)
                            .label(10262, QString::fromUtf8("D&rehung (°)"))
                            .at(222, 163, 44, 8)
                            .edit(P::kRotationEdit)
                            .at(270, 160, 36, 14)
                            .end()
                            .button(P::kResetButton, u"Standard&werte")
                            .at(246, 190, 70, 14)
                            .check(P::kFunctionsCheck, u"Funktionen")
                            .at(6, 192, 80, 10)
                            .button(P::kFunctionsButton, u"F&unktionen...")
                            .at(90, 190, 70, 14)
                            .check(P::kOriginsCheck, u"Datenherkunft")
                            .at(6, 210, 80, 10)
                            .button(P::kOriginsButton, u"&Herkunft...")
                            .at(90, 208, 70, 14)
                            .placeholder(P::kPriorityList, kxw::Kind::ListView)
                            .at(6, 226, 150, 44)
                            .button(P::kUpButton, QString::fromUtf8("▲"))
                            .at(160, 226, 20, 14)
                            .button(P::kDownButton, QString::fromUtf8("▼"))
                            .at(160, 244, 20, 14));
}

// Both check boxes share one handler, since the priority list depends on the two together.
KXW_MAP(KxNASLoadPage3, KxNASLoadClassPage)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage3::kFunctionsCheck, &KxNASLoadPage3::OnSwitches)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage3::kOriginsCheck, &KxNASLoadPage3::OnSwitches)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage3::kFactorEdit, &KxNASLoadPage3::OnPanelChanged)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage3::kRotationEdit, &KxNASLoadPage3::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadPage3::kLineTypeCombo, &KxNASLoadPage3::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadPage3::kWeightCombo, &KxNASLoadPage3::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadPage3::kPatternCombo, &KxNASLoadPage3::OnPanelChanged)
    .onCommand(KxNASLoadPage3::kFunctionsButton, &KxNASLoadPage3::OnFunctions)
    .onCommand(KxNASLoadPage3::kOriginsButton, &KxNASLoadPage3::OnOrigins)
    .onCommand(KxNASLoadPage3::kUpButton, &KxNASLoadPage3::OnUp)
    .onCommand(KxNASLoadPage3::kDownButton, &KxNASLoadPage3::OnDown);

// Places 2 and 5 are the two colour columns, each paired with its swatch. They count the titles
// from zero and must move with them.
KxNASLoadPage3::KxNASLoadPage3()
    : KxNASLoadClassPage({kTemplateId, kNASPage3TitlesId, QStringLiteral("NASFileDrawLineList"),
                          QStringLiteral("NASDrawLineLists.LDX"), QStringLiteral("NASLines.DAT"), 2, {2, 5},
                          {1, 2, 5, 7, 8}, {{kLineSwatch, 2}, {kFillSwatch, 5}}})
{}

// The page keeps the pointers, so the lists must live as long as it does. It has to be called
// before the dialog opens: OnInitDialog turns a switch off when its list is null or empty.
void KxNASLoadPage3::SetClassList(const QStringList* classes, QStringList* functions, QStringList* origins)
{
    SetClasses(classes);
    m_pFunctions = functions;
    m_pOrigins = origins;
}

QStringList KxNASLoadPage3::CurrentValues() const
{
    // The panel's values: those of the row it showed last, else the page's first values.
    if (!m_look.isEmpty()) return m_look;
    // Seven values for columns 2 to 8, in the order ReadPanel and FormatValues use. The weight is
    // a label here; it becomes a number only in CheckInput.
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.13 mm"), QStringLiteral("0"),
            QStringLiteral("SOLID"), QStringLiteral("1.0"), QStringLiteral("0.00")};
}

// The colours pass through int and the numbers get one decimal (factor) or two (rotation), so
// equal looks have equal texts. Names and the weight label stay as they are.
QStringList KxNASLoadPage3::FormatValues(const QStringList& values) const
{
    return {QString::number(values.value(0).trimmed().toInt()), values.value(1), values.value(2),
            QString::number(values.value(3).trimmed().toInt()), values.value(4), NASPage3Number(values.value(5), 1),
            NASPage3Number(values.value(6), 2)};
}

void KxNASLoadPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxNASLoadClassPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kFunctionsCheck, m_useFunctions);
    kxw::DDX_Check(dx, kOriginsCheck, m_useOrigins);
}

bool KxNASLoadPage3::OnInitDialog()
{
    // Nothing to style by: the switch goes off.
    if (!m_pFunctions || m_pFunctions->isEmpty()) m_useFunctions = 0;
    if (!m_pOrigins || m_pOrigins->isEmpty()) m_useOrigins = 0;
    // The switches must be settled before this call, which brings them to the check boxes;
    // OnSwitches below reads the boxes back and would undo a later change.
    const bool focus = KxNASLoadClassPage::OnInitDialog();
    FillStyleCombos(*this);
    // Needs the filled combos, or the row's line type, weight and pattern would find no entry to
    // select.
    ShowCurrentRow();
    m_priority.Create(this, kPriorityList, kNASPage3PriorityTitleId, kNASPage3PriorityId);
    // Comes after the priority list is created, as it enables or disables that list.
    OnSwitches();
    return focus;
}

// Takes the window as a parameter and skips combos it does not find, so it can fill any window
// that uses the same control ids.
void KxNASLoadPage3::FillStyleCombos(kxw::Wnd& window)
{
    if (auto* types = dynamic_cast<kxw::ComboBox*>(window.GetDlgItem(kLineTypeCombo)))
        if (KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes())
            for (const auto& entry : lineTypes->GetDataSets())
                if (const auto* type = static_cast<const KxLineType*>(entry.second.GetData()))
                    if (types->FindStringExact(-1, type->GetName()) < 0) types->AddString(type->GetName());
    if (auto* weights = dynamic_cast<kxw::ComboBox*>(window.GetDlgItem(kWeightCombo))) {
        QString labels;
        // The weights arrive as one text joined by "|". WeightIndex makes the same call with the
        // same flags, and both must stay alike for its numbers to fit these labels.
        KxLayer::GetWeights(labels, false, false);
        for (const QString& label : labels.split(u'|'))
            weights->AddString(label);
    }
    if (auto* patterns = dynamic_cast<kxw::ComboBox*>(window.GetDlgItem(kPatternCombo))) {
        // The entry for no pattern is not part of the pattern set and is added by hand;
        // PaintSamples knows it by this same text.
        patterns->AddString(kxw::StringTable::Load(kNASPage3NoPatternId));
        if (KxPatterns* set = KxCoreServices::Get().GetPatterns())
            for (const auto& entry : set->GetDataSets())
                if (const auto* pattern = static_cast<const KxPattern*>(entry.second.GetData()))
                    if (patterns->FindStringExact(-1, pattern->GetName()) < 0) patterns->AddString(pattern->GetName());
    }
}

// The two colours have no field to read, so places 0 and 3 are taken over from m_look. The combos
// get the last value passed along with their id.
QStringList KxNASLoadPage3::ReadPanel() const
{
    return {m_look.value(0), SelectedText(kLineTypeCombo, m_look.value(1)), SelectedText(kWeightCombo, m_look.value(2)),
            m_look.value(3), SelectedText(kPatternCombo, m_look.value(4)),
            NASPage3Number(GetDlgItemText(kFactorEdit), 1), NASPage3Number(GetDlgItemText(kRotationEdit), 2)};
}

void KxNASLoadPage3::ShowPanel(const QStringList& look)
{
    // Stored first, because filling the edits can lead to ReadPanel, which would otherwise mix the
    // old row's colours into the new one.
    m_look = look;
    SelectExact(kLineTypeCombo, look.value(1));
    SelectExact(kWeightCombo, look.value(2));
    SelectExact(kPatternCombo, look.value(4));
    ShowText(kFactorEdit, look.value(5));
    ShowText(kRotationEdit, look.value(6));
}

// Draws the line sample first and for every look; the pattern follows only if one is chosen and
// found.
void KxNASLoadPage3::PaintSamples(QPainter& painter, const QStringList& look)
{
    KxCoreServices& services = KxCoreServices::Get();
    const std::uint32_t background = Background();
    KxLineTypes* lineTypes = services.GetLineTypes();
    KxLineType* lineType = lineTypes ? lineTypes->GetLineType(look.value(1), 0) : nullptr;
    KxLayerSamples::PaintLineType(painter, GetRectOf(kLineSample), lineTypes, lineType,
                                  kxw::ColorFromRef(ScreenColour(look.value(0))), background, 2,
                                  kxw::ScreenInfo::Current().PixelsPerCmX());
    // Leaves the pattern preview unpainted for "Keines", without searching the set for a pattern
    // of that name.
    if (look.value(4) == kxw::StringTable::Load(kNASPage3NoPatternId)) return;
    KxPatterns* patterns = services.GetPatterns();
    KxPattern* pattern = patterns ? patterns->GetPattern(look.value(4), 0, -1) : nullptr;
    if (!pattern) return;
    // Pixels per centimetre of the screen times the row's factor: at 40 pixels and a factor of 1.5
    // the scale is 60.
    const double scale = kxw::ScreenInfo::Current().PixelsPerCmX() * look.value(5).trimmed().toDouble();
    KxLayerSamples::PaintPattern(painter, GetRectOf(kPatternPreview), pattern, ScreenColour(look.value(3)), background,
                                 scale, look.value(6).trimmed().toDouble());
}

// Runs when the page opens and at each click on either check box. With a window the boxes set the
// members; without one the members stand.
void KxNASLoadPage3::OnSwitches()
{
    if (GetWidget()) {
        m_useFunctions = GetCheckOf(kFunctionsCheck);
        m_useOrigins = GetCheckOf(kOriginsCheck);
    }
    if (kxw::Wnd* button = GetDlgItem(kFunctionsButton)) button->EnableWindow(m_useFunctions != 0);
    if (kxw::Wnd* button = GetDlgItem(kOriginsButton)) button->EnableWindow(m_useOrigins != 0);
    // An order between functions and origins has a meaning only when both are in use.
    m_priority.Enable(m_useFunctions && m_useOrigins);
    // Completing the entries as soon as a switch is on matters for CheckInput, which refuses
    // function entries that have no fields yet.
    if (m_useFunctions) CompleteValues(0);
    if (m_useOrigins) CompleteValues(1);
}

// Uses the functions dialog without showing it: its settings are loaded for the entries and then
// stored, in this order. Mode 0 stands for functions, 1 for origins, as in OnFunctions and
// OnOrigins. A null list is left alone.
void KxNASLoadPage3::CompleteValues(int mode)
{
    QStringList* values = mode == 0 ? m_pFunctions : m_pOrigins;
    if (!values) return;
    KxNASLoadFunctionsDialog dialog(GetClassList(), *values, mode, this);
    dialog.LoadValueSettings();
    dialog.StoreValueSettings();
}

// The result of the dialog is not looked at, so what OK or Cancel means for the caller's list is
// settled inside the dialog.
void KxNASLoadPage3::OnFunctions()
{
    if (!m_pFunctions) return;
    KxNASLoadFunctionsDialog dialog(GetClassList(), *m_pFunctions, 0, this);
    dialog.DoModal();
}

void KxNASLoadPage3::OnOrigins()
{
    if (!m_pOrigins) return;
    KxNASLoadFunctionsDialog dialog(GetClassList(), *m_pOrigins, 1, this);
    dialog.DoModal();
}

// The place of the label among the weights, counted from zero, or -1 for a label that is not
// there. With labels "a|b|c", "b" gives 1.
int KxNASLoadPage3::WeightIndex(const QString& weight)
{
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    return int(labels.split(u'|').indexOf(weight));
}

// Keeps the entries whose first field is exactly "1" and drops that field. With 4 fields,
// "1|a|b|c|d|e" becomes "a|b|c|d", while "0|a|b|c|d" is left out. A shorter entry gives the fields
// it has, a null list no rows.
QStringList KxNASLoadPage3::ActiveEntries(const QStringList* list, int fields)
{
    QStringList rows;
    if (!list) return rows;
    for (const QString& entry : *list) {
        const QStringList parts = entry.split(u'|');
        if (parts.value(0) == QStringLiteral("1")) rows << parts.mid(1, fields).join(u'|');
    }
    return rows;
}

bool KxNASLoadPage3::CheckInput()
{
    // Fetches the switches from the check boxes first, since all that follows depends on them.
    if (GetWidget()) UpdateData(true);
    if (m_useFunctions && m_pFunctions) {
        for (const QString& entry : *m_pFunctions) {
            // An entry without "|" has no settings yet. The first one found stops the check with a
            // message, before any result row is touched, so the rows of an earlier check remain.
            // With the functions switched off nothing is tested.
            if (entry.contains(u'|')) continue;
            QueryBox(QStringLiteral("DrawImEx"), 0, kNASPage3Picture, 0, kNotConfiguredId);
            return false;
        }
    }
    m_lineRows.clear();
    // Leaves out column 1, the count. The class is then field 0 and the weight from column 4
    // becomes field 3.
    for (const QString& row : ReadTickedRows({0, 2, 3, 4, 5, 6, 7, 8})) {
        QStringList fields = row.split(u'|');
        // Replaces the weight label by its place in the list of weights, so the result holds a
        // number where the class list shows a text such as "0.13 mm".
        fields[3] = QString::number(WeightIndex(fields.value(3)));
        m_lineRows << fields.join(u'|');
    }
    // Each OK builds the rows afresh, so that a second try holds every entry once.
    m_functionRows = m_useFunctions ? ActiveEntries(m_pFunctions, kNASPage3FunctionFields) : QStringList();
    // A switch that is off gives an empty list, even if the caller's entries are marked active.
    m_originRows = m_useOrigins ? ActiveEntries(m_pOrigins, kNASPage3OriginFields) : QStringList();
    return true;
}

// Reads no control for rows and switches: they are as the last CheckInput or click left them, so
// CheckInput has to succeed first.
void KxNASLoadPage3::GetChoices(QStringList& lineRows, int& useFunctions, QStringList& functionRows,
                                int& useOrigins, QStringList& originRows, QString& priority) const
{
    lineRows = m_lineRows;
    useFunctions = m_useFunctions;
    functionRows = m_functionRows;
    useOrigins = m_useOrigins;
    originRows = m_originRows;
    // Unlike the rows, the priority is not stored by CheckInput but asked for at this moment.
    priority = GetPriority();
}
