// KxNASLoadFunctionsDialog: the styles of the function values and data origins of the NAS import's lines.

#include "imex/ui/KxNASLoadFunctionsDialog.h"

#include "files/KxFolders.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxNASLoadPage3.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QSize>

namespace
{
constexpr unsigned kNASFunctionsTitlesId = 10237;
constexpr unsigned kNASOriginsTitlesId = 10246;
constexpr unsigned kNASFunctionsCaptionsId = 10247;
constexpr unsigned kNASFunctionsResetId = 10238;
constexpr unsigned kNASFunctionsPicture = 1085;
constexpr unsigned kNASFunctionsCheckColumn = 100;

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
                            .at(6, 6, 304, 186)
                            .button(D::kResetButton, u"&Zurücksetzen")
                            .at(6, 203, 60, 14)
                            .defButton(IDOK, u"OK")
                            .at(260, 203, 50, 14));
}

KXW_MAP(KxNASLoadFunctionsDialog, KxDialog)
    .onCommand(KxNASLoadFunctionsDialog::kResetButton, &KxNASLoadFunctionsDialog::OnReset);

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
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kResetButton, 0);
    AddResizingCtrl(bottom, IDOK, 0);
    const bool focus = KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(kList, this, nullptr)) {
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
    FillValueList(0);
    return focus;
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
