// KxNASLoadFunctionsDialog: the styles of the function values and data origins of the NAS import's lines.

#include "imex/ui/KxNASLoadFunctionsDialog.h"

#include "app/KxCoreServices.h"
#include "files/KxFolders.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "imex/ui/KxNASLoadClassPage.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxNASLoadPage3.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace
{
constexpr unsigned kNASFunctionsTitlesId = 10237;
constexpr unsigned kNASOriginsTitlesId = 10246;
constexpr unsigned kNASFunctionsCaptionsId = 10247;
constexpr unsigned kNASFunctionsResetId = 10238;
constexpr unsigned kNASFunctionsPicture = 1085;
constexpr unsigned kNASFunctionsCheckColumn = 100;
constexpr unsigned kNASFunctionsNoPatternId = 10230;
constexpr unsigned kNASFunctionsPropertiesId = 10231;
constexpr int kNASFunctionsMinWidth = 330;
constexpr int kNASFunctionsMinHeight = 250;
/// The controls of the pattern and the fill, hidden in origins mode (the line type box with them).
constexpr unsigned kNASFunctionsPatternControls[] = {10259, 10247, 10260, 10238, 10261, 10248, 10262, 10249, 10250, 10253};

/// The default style of a value: line colour, line type, weight, fill colour, pattern, factor, rotation.
QStringList NASFunctionsDefaultStyle()
{
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.13 mm"), QStringLiteral("0"),
            QStringLiteral("SOLID"), QStringLiteral("1.0"), QStringLiteral("0.0")};
}

/// The weight text of an index field; the field itself when it is no index.
QString NASFunctionsWeightText(const QString& field)
{
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    bool number = false;
    const int index = field.toInt(&number);
    const QStringList parts = labels.split(u'|');
    return number && index >= 0 && index < parts.size() ? parts.at(index) : field;
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadFunctionsDialog)
{
    using D = KxNASLoadFunctionsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASFunctionsTitlesId,
                QStringLiteral("NAS-Klasse                    |Farbe  |LTyp   |LSt      |Farbe  |Must    |MF   |MD   "));
    r.AddString(module, kNASOriginsTitlesId, QStringLiteral("Herkunft                      |Farbe  |LTyp   |LSt      "));
    r.AddString(module, kNASFunctionsCaptionsId, QStringLiteral("Zusätzliche Funktionen|Datenherkunft"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, QString::fromUtf8("Zusätzliche Funktionen"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(316, 224)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(6, 6, 304, 120)
                            .group(D::kGroup, u"Eigenschaften")
                            .at(6, 128, 304, 72)
                            .label(10256, u"L&inienart")
                            .at(12, 142, 40, 8)
                            .dropList(D::kLineTypeCombo)
                            .at(54, 140, 90, 100)
                            .label(10257, u"&Linienfarbe")
                            .at(152, 142, 44, 8)
                            .label(D::kLineSwatch, u"", kxw::tpl::Hidden)
                            .at(198, 140, 30, 12)
                            .label(10258, QString::fromUtf8("&Strichstärke"))
                            .at(12, 157, 40, 8)
                            .dropList(D::kWeightCombo)
                            .at(54, 155, 90, 100)
                            .label(D::kLineSample, u"", kxw::tpl::Hidden)
                            .at(152, 155, 152, 12)
                            .label(10259, QString::fromUtf8("Füll&muster"))
                            .at(12, 172, 40, 8)
                            .dropList(D::kPatternCombo)
                            .at(54, 170, 90, 100)
                            .label(10260, QString::fromUtf8("&Füllfarbe"))
                            .at(152, 172, 44, 8)
                            .label(D::kFillSwatch, u"", kxw::tpl::Hidden)
                            .at(198, 170, 30, 12)
                            .label(D::kPatternSample, u"", kxw::tpl::Hidden)
                            .at(234, 170, 70, 27)
                            .label(10261, u"Fak&tor")
                            .at(12, 187, 40, 8)
                            .edit(D::kFactorEdit)
                            .at(54, 185, 30, 12)
                            .label(10262, QString::fromUtf8("D&rehung (°)"))
                            .at(152, 187, 44, 8)
                            .edit(D::kRotationEdit)
                            .at(198, 185, 30, 12)
                            .end()
                            .label(10263, u"", kxw::tpl::Hidden)
                            .at(72, 205, 10, 8)
                            .button(D::kResetButton, u"&Zurücksetzen")
                            .at(6, 205, 60, 14)
                            .defButton(IDOK, u"OK")
                            .at(260, 205, 50, 14));
}

KXW_MAP(KxNASLoadFunctionsDialog, KxDialog)
    .onCommand(KxNASLoadFunctionsDialog::kResetButton, &KxNASLoadFunctionsDialog::OnReset)
    .on(kxm::ListClick, &KxNASLoadFunctionsDialog::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxNASLoadFunctionsDialog::OnLButtonDown)
    .onControl(kxm::EN_CHANGE, KxNASLoadFunctionsDialog::kFactorEdit, &KxNASLoadFunctionsDialog::OnPanelChanged)
    .onControl(kxm::EN_CHANGE, KxNASLoadFunctionsDialog::kRotationEdit, &KxNASLoadFunctionsDialog::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadFunctionsDialog::kLineTypeCombo, &KxNASLoadFunctionsDialog::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadFunctionsDialog::kWeightCombo, &KxNASLoadFunctionsDialog::OnPanelChanged)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadFunctionsDialog::kPatternCombo, &KxNASLoadFunctionsDialog::OnPanelChanged);

KxNASLoadFunctionsDialog::KxNASLoadFunctionsDialog(KxListCtrl* classes, QStringList& values, int mode,
                                                   kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pClasses(classes), m_mode(mode), m_values(values)
{}

KxNASLoadFunctionsDialog::~KxNASLoadFunctionsDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

QString KxNASLoadFunctionsDialog::GetListFile() const
{
    KxFolders* folders = KxServices::Get().GetFolders();
    return (folders ? folders->GetUsrFolder(1) : QString()) +
           (m_mode == 0 ? QStringLiteral("NASDrawFunctionsLists.LDX") : QStringLiteral("NASDrawOriginsLists.LDX"));
}

QString KxNASLoadFunctionsDialog::SettingsKey(const QString& value)
{
    QString key;
    for (const QChar c : value) {
        if (c == u'=' || c == u'[' || c == u']' || c == u'\r' || c == u'\n')
            key += u'%' + QStringLiteral("%1").arg(int(c.unicode()), 2, 16, QChar(u'0')).toUpper();
        else
            key += c;
    }
    return key;
}

void KxNASLoadFunctionsDialog::LoadValueSettings()
{
    m_names.clear();
    for (const QString& entry : m_values) {
        const QString value = entry.contains(u'|') ? entry.section(u'|', 1, 1) : entry;
        if (!m_names.contains(value)) m_names << value;
    }
    m_settings.assign(std::size_t(m_names.size()), QStringLiteral("1|"));
    for (qsizetype i = 0; i < m_names.size(); ++i)
        LoadINI(SettingsKey(m_names.at(i)), &m_settings[std::size_t(i)]);
    LoadINI(1, m_mode == 0 ? QStringLiteral("NASLoadFunctionsDialog") : QStringLiteral("NASLoadOriginsDialog"));
}

void KxNASLoadFunctionsDialog::StoreValueSettings()
{
    if (m_pList) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            const qsizetype key = m_names.indexOf(m_pList->GetItemText(row, 0));
            if (key < 0 || std::size_t(key) >= m_settings.size()) continue;
            QStringList fields{m_pList->GetCheck(row) == 1 ? QStringLiteral("1") : QStringLiteral("0")};
            for (int column = 1; column <= StyleFields(); ++column)
                fields << m_pList->GetItemText(row, column);
            m_settings[std::size_t(key)] = fields.join(u'|');
        }
        return;
    }
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const QString value = m_values.at(i).contains(u'|') ? m_values.at(i).section(u'|', 1, 1) : m_values.at(i);
        const qsizetype index = m_names.indexOf(value);
        if (index < 0 || std::size_t(index) >= m_settings.size()) continue;
        const QStringList setting = m_settings[std::size_t(index)].split(u'|');
        QStringList style = NASFunctionsDefaultStyle().mid(0, StyleFields());
        if (setting.size() > 2)
            for (int field = 1; field <= StyleFields(); ++field)
                style[field - 1] = setting.value(field);
        const int weight = KxNASLoadPage3::WeightIndex(style[2]);
        if (weight >= 0) style[2] = QString::number(weight);
        m_values[i] = (QStringList{setting.value(0), value} + style).join(u'|');
    }
}

int KxNASLoadFunctionsDialog::ClassRow(const QString& name) const
{
    for (int row = 0; m_pClasses && row < m_pClasses->GetItemCount(); ++row)
        if (m_pClasses->GetItemText(row, 0) == name) return row;
    return -1;
}

bool KxNASLoadFunctionsDialog::RowOf(const QString& entry, int reset, QStringList& texts, int& tick) const
{
    const bool completed = entry.contains(u'|');
    const QString value = completed ? entry.section(u'|', 1, 1) : entry;
    const QString name = m_mode == 0 ? value.section(u'_', 0, 1) : value;
    const int classRow = ClassRow(name);
    if (m_mode == 0 && classRow >= 0 && m_pClasses->GetCheck(classRow) != 1) return false;
    tick = 1;
    texts = QStringList{value};
    if (reset) {
        if (classRow < 0) return false;
        for (int column = 2; column <= StyleFields() + 1; ++column)
            texts << m_pClasses->GetItemText(classRow, column);
        return true;
    }
    if (completed) {
        const QStringList fields = entry.split(u'|');
        tick = fields.value(0).toInt();
        texts << fields.mid(2, StyleFields());
        if (texts.size() > 3) texts[3] = NASFunctionsWeightText(texts[3]);
        return true;
    }
    QStringList style = NASFunctionsDefaultStyle().mid(0, StyleFields());
    if (style.size() > 6) style[6] = QStringLiteral("0.00");
    texts << style;
    return true;
}

void KxNASLoadFunctionsDialog::FillValueList(int reset)
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QString separator(m_pList->GetSeparator());
    int row = 0;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        QStringList texts;
        int tick = 1;
        if (!RowOf(m_values.at(i), reset, texts, tick)) continue;
        m_pList->InsertItem(row++, texts.join(separator), std::uint64_t(i), tick);
    }
    if (row > 0) {
        m_pList->Sort(0, 1);
        m_pList->SetCurSel(0);
    }
}

void KxNASLoadFunctionsDialog::OnReset()
{
    if (QueryBox(QStringLiteral("DrawImEx"), 0, kNASFunctionsPicture, 0, kNASFunctionsResetId) == 1) FillValueList(1);
}

bool KxNASLoadFunctionsDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadValueSettings();
    SetWindowText(kxw::StringTable::Load(kNASFunctionsCaptionsId).split(u'|').value(m_mode));
    AddPanelBands();
    if (m_mode == 1)
        for (const unsigned id : kNASFunctionsPatternControls)
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(kxm::SW_HIDE);
    const bool focus = KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kNASFunctionsMinWidth, kNASFunctionsMinHeight)).size());
    SetSize(m_nWidth, m_nHeight);
    CreateValueList();
    FillValueList(0);
    FillCombos();
    ShowCurrentRow();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPanel(painter); }, true);
    return focus;
}

void KxNASLoadFunctionsDialog::AddPanelBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    AddResizingCtrl(AddResizingBand(0), kGroup, 2);
    const std::initializer_list<std::pair<unsigned, int>> rows[] = {
        {{10256, 0}, {kLineTypeCombo, 2}, {10257, 0}, {kLineSwatch, 0}},
        {{10258, 0}, {kWeightCombo, 2}, {kLineSample, 2}},
        {{10259, 0}, {kPatternCombo, 2}, {10260, 0}, {kFillSwatch, 0}, {kPatternSample, 0}},
        {{10261, 0}, {kFactorEdit, 2}, {10262, 0}, {kRotationEdit, 2}},
        {{kResetButton, 0}, {10263, 0}, {IDOK, 0}},
    };
    for (const auto& row : rows) {
        const int band = AddResizingBand(0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, id, mode);
    }
}

void KxNASLoadFunctionsDialog::CreateValueList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(m_mode == 0 ? kNASFunctionsTitlesId : kNASOriginsTitlesId, 1.0);
    m_pList->SetListMode(1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetColorMode(1, 1);
    if (m_mode == 0) m_pList->SetColorMode(4, 1);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        const bool number = column == 1 || column == 4 || column == 6 || column == 7;
        m_pList->SetSortModus(column, number ? 3 : 2, 1);
    }
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kNASFunctionsCheckColumn);
    for (int column = 1; column <= StyleFields(); ++column)
        values.Add(unsigned(column));
    m_pList->EnableExchange(keys, values,
                            m_mode == 0 ? QStringLiteral("NASDrawFunctionsLists") : QStringLiteral("NASDrawOriginsLists"),
                            nullptr, KxListCoreExchange::ExchangeFile);
}

void KxNASLoadFunctionsDialog::FillCombos()
{
    KxNASLoadPage3::FillStyleCombos(*this);
    // The panel's first values: the first item that begins with each.
    for (const auto& [id, text] : {std::pair{kLineTypeCombo, m_strLineType}, std::pair{kWeightCombo, m_strWeight},
                                   std::pair{kPatternCombo, m_strPattern}})
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id))))
            combo->SetCurSel(std::max(combo->FindString(-1, text), 0));
    ShowText(kFactorEdit, KxNASLoadClassPage::Fixed(m_dFactor, 1));
    ShowText(kRotationEdit, KxNASLoadClassPage::Fixed(m_dRotation, 2));
}

QString KxNASLoadFunctionsDialog::SelectedText(unsigned comboId, const QString& fallback) const
{
    const auto* combo = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(int(comboId)));
    const int index = combo ? combo->GetCurSel() : -1;
    return index >= 0 ? combo->GetLBText(index) : fallback;
}

void KxNASLoadFunctionsDialog::ShowText(unsigned id, const QString& text)
{
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(id), text);
    m_bShowing = showing;
}

void KxNASLoadFunctionsDialog::ShowCurrentRow()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0 || row >= m_pList->GetItemCount()) return;
    SetDlgItemText(int(kGroup), kxw::Format(kxw::StringTable::Load(kNASFunctionsPropertiesId), m_pList->GetItemText(row, 0)));
    m_lineColour = m_pList->GetItemText(row, 1).trimmed().toUInt();
    m_strLineType = m_pList->GetItemText(row, 2);
    m_strWeight = m_pList->GetItemText(row, 3);
    const bool showing = m_bShowing;
    m_bShowing = true;
    for (const auto& [id, text] : {std::pair{kLineTypeCombo, m_strLineType}, std::pair{kWeightCombo, m_strWeight}})
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id)))) {
            const int item = combo->FindStringExact(-1, text);
            if (item >= 0) combo->SetCurSel(item);
        }
    if (m_mode == 0) {
        m_fillColour = m_pList->GetItemText(row, 4).trimmed().toUInt();
        m_strPattern = m_pList->GetItemText(row, 5);
        m_dFactor = m_pList->GetItemText(row, 6).trimmed().toDouble();
        m_dRotation = m_pList->GetItemText(row, 7).trimmed().toDouble();
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(kPatternCombo)))) {
            const int item = combo->FindStringExact(-1, m_strPattern);
            if (item >= 0) combo->SetCurSel(item);
        }
        // An edit that already holds the number keeps what the user typed.
        for (const auto& [id, column] : {std::pair{kFactorEdit, 6}, std::pair{kRotationEdit, 7}}) {
            const QString cell = m_pList->GetItemText(row, column);
            bool number = false;
            const double typed = GetDlgItemText(int(id)).trimmed().toDouble(&number);
            if (!number || typed != cell.trimmed().toDouble()) SetDlgItemText(int(id), cell);
        }
    }
    m_bShowing = showing;
    Invalidate();
}

bool KxNASLoadFunctionsDialog::ApplyPanel()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (m_bShowing || row < 0 || row >= m_pList->GetItemCount()) return false;
    m_strLineType = SelectedText(kLineTypeCombo, m_strLineType);
    m_strWeight = SelectedText(kWeightCombo, m_strWeight);
    QStringList style{QString::number(m_lineColour), m_strLineType, m_strWeight};
    if (m_mode == 0) {
        m_strPattern = SelectedText(kPatternCombo, m_strPattern);
        m_dFactor = GetDlgItemText(int(kFactorEdit)).trimmed().toDouble();
        m_dRotation = GetDlgItemText(int(kRotationEdit)).trimmed().toDouble();
        style << QString::number(m_fillColour) << m_strPattern << KxNASLoadClassPage::Fixed(m_dFactor, 1)
              << KxNASLoadClassPage::Fixed(m_dRotation, 2);
    }
    QStringList shown;
    for (int column = 1; column <= StyleFields(); ++column)
        shown << m_pList->GetItemText(row, column);
    if (style == shown) return false;
    for (int column = 1; column <= StyleFields(); ++column)
        if (shown[column - 1] != style[column - 1]) m_pList->SetItemText(row, column, style[column - 1]);
    ShowCurrentRow();
    return true;
}

void KxNASLoadFunctionsDialog::OnPanelChanged()
{
    ApplyPanel();
}

bool KxNASLoadFunctionsDialog::ChooseColour(bool fill)
{
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t colour = fill ? m_fillColour : m_lineColour;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return false;
    (fill ? m_fillColour : m_lineColour) = colour;
    ApplyPanel();
    return true;
}

void KxNASLoadFunctionsDialog::OnListClick(kxw::WPARAM click, kxw::LPARAM list)
{
    if (!m_pList || list != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick cell = kxw::ListClick::decode(click);
    const bool colour = cell.kind == kxw::ListClick::DoubleClick && (cell.column == 1 || (m_mode == 0 && cell.column == 4));
    if (!colour) {
        ShowCurrentRow();
        return;
    }
    ShowCurrentRow();
    if (ChooseColour(cell.column == 4)) ShowCurrentRow();
}

void KxNASLoadFunctionsDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(int(kLineSwatch)).contains(at))
        ChooseColour(false);
    else if (m_mode == 0 && GetRectOf(int(kFillSwatch)).contains(at))
        ChooseColour(true);
    else
        ApplyPanel();
}

void KxNASLoadFunctionsDialog::PaintPanel(QPainter& painter)
{
    if (!m_pList || m_pList->GetCurSel() < 0) return;
    KxCoreServices& services = KxCoreServices::Get();
    KxLayers* layers = services.GetLayers();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    const QColor line = KxLayerSamples::PaintColorField(painter, GetRectOf(int(kLineSwatch)), m_lineColour, background);
    KxLineTypes* lineTypes = services.GetLineTypes();
    KxLineType* lineType = lineTypes ? lineTypes->GetLineType(m_strLineType, 0) : nullptr;
    KxLayerSamples::PaintLineType(painter, GetRectOf(int(kLineSample)), lineTypes, lineType, line, background, 2,
                                  kxw::ScreenInfo::Current().PixelsPerCmX());
    if (m_mode != 0) return;
    KxLayerSamples::PaintColorField(painter, GetRectOf(int(kFillSwatch)), m_fillColour, background);
    KxPatterns* patterns = services.GetPatterns();
    KxPattern* pattern = patterns && m_strPattern != kxw::StringTable::Load(kNASFunctionsNoPatternId)
                             ? patterns->GetPattern(m_strPattern, 0, -1)
                             : nullptr;
    if (!pattern) return;
    KxLayerSamples::PaintPattern(painter, GetRectOf(int(kPatternSample)), pattern,
                                 KxLayer::GetContrast(m_fillColour, background), background,
                                 kxw::ScreenInfo::Current().PixelsPerCmX() * m_dFactor, m_dRotation);
}

void KxNASLoadFunctionsDialog::OnOK()
{
    if (m_pList) {
        m_pList->ExportList(GetListFile());
        m_values.clear();
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            QStringList fields{QString::number(m_pList->GetCheck(row) == 1 ? 1 : 0), m_pList->GetItemText(row, 0),
                               m_pList->GetItemText(row, 1), m_pList->GetItemText(row, 2),
                               QString::number(KxNASLoadPage3::WeightIndex(m_pList->GetItemText(row, 3)))};
            for (int column = 4; m_mode == 0 && column <= 7; ++column)
                fields << m_pList->GetItemText(row, column);
            m_values << fields.join(u'|');
        }
    }
    StoreValueSettings();
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
