// KxNASFileLoadFuncsDlg: the functions of the NAS line classes, their settings and their reset.

#include "nas/ui/KxNASFileLoadFuncsDlg.h"

#include "nas/ui/KxNASFileList.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <algorithm>

namespace
{
// Lets the user give single functions of ticked line classes their own object type, and writes the
// result into the caller's function list. LoadSettings builds m_keys and m_values, one pair per
// distinct function; FillList turns them into rows whose key is that index, and Apply carries the
// rows back to both m_values and m_functions. Without a list, Apply works from m_values alone, so
// LoadSettings must have run before it. The class list of the line page is read for ticks and
// codes but not changed.
constexpr unsigned kNASFuncsTitlesText = 7519;
constexpr unsigned kNASFuncsPicture = 1085;
constexpr int kNASFuncsSettingsScope = 1;
constexpr int kNASFuncsMinWidth = 330;
constexpr int kNASFuncsMinHeight = 250;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileLoadFuncsDlg)
{
    using D = KxNASFileLoadFuncsDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASFuncsTitlesText, QStringLiteral("NAS-Klasse |Objektart  "));
    r.AddString(module, D::kResetQuestion,
                QString::fromUtf8("Sämtliche Objektarten werden auf ihre Standardwerte zurückgesetzt. Wollen Sie "
                                  "wirklich fortfahren?|&Ja|&Lieber nicht"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, QString::fromUtf8("Zusätzliche Funktionen"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(316, 224)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 7, 302, 170)
                            .label(D::kClassLabel, u"Klasse")
                            .at(7, 184, 30, 8)
                            .edit(D::kFunction, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                            .at(40, 182, 110, 12)
                            .dropList(D::kType)
                            .at(155, 182, 154, 120)
                            .label(D::kHiddenLabel, u"", kxw::tpl::Hidden)
                            .at(7, 205, 150, 8)
                            .button(D::kReset, u"&Zurücksetzen")
                            .at(185, 203, 70, 14)
                            .defButton(IDOK, u"OK")
                            .at(259, 203, 50, 14));
}

KXW_MAP(KxNASFileLoadFuncsDlg, KxDialog)
    .on(kxm::ListClick, &KxNASFileLoadFuncsDlg::OnListClick)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadFuncsDlg::kReset, &KxNASFileLoadFuncsDlg::OnResetTypes)
    .onControl(kxm::CBN_SELENDOK, KxNASFileLoadFuncsDlg::kType, &KxNASFileLoadFuncsDlg::OnObjectTypeSelected);

KxNASFileLoadFuncsDlg::KxNASFileLoadFuncsDlg(KxListCtrl* classes, QStringList& functions, KxObjectTypes* types,
                                             kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_classes(classes), m_functions(functions), m_types(types)
{
}

KxNASFileLoadFuncsDlg::~KxNASFileLoadFuncsDlg()
{
    kxw::Trace(QStringLiteral("KxNASFileLoadFuncsDlg.Destructor"));
}

// Entries come in two forms, plain "AX_Gebaeude_2000" and, once Apply has run,
// "1|AX_Gebaeude_2000|2110"; both yield "AX_Gebaeude_2000", so the dialog can be opened again on
// its own output.
QString KxNASFileLoadFuncsDlg::FunctionKey(const QString& entry)
{
    return entry.contains(u'|') ? entry.section(u'|', 1, 1) : entry;
}

void KxNASFileLoadFuncsDlg::LoadSettings()
{
    QStringList keys;
    for (const QString& entry : m_functions)
        if (!keys.contains(FunctionKey(entry))) keys.append(FunctionKey(entry));
    // The vectors reach their final size before LoadINI receives the addresses of the values. The
    // default "1|" stands for a ticked function without a code.
    m_keys.assign(keys.begin(), keys.end());
    m_values.assign(m_keys.size(), QStringLiteral("1|"));
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        LoadINI(m_keys[i], &m_values[i]);
    // The section name differs by one letter from the one OnInitDialog uses for the size. Both
    // spellings have to stay, because stored settings are found under them.
    LoadINI(kNASFuncsSettingsScope, QStringLiteral("NASFileLoadFuncsDlg"));
}

void KxNASFileLoadFuncsDlg::Apply()
{
    if (!m_list) {
        // Values and functions are paired by position here, which relies on the list naming each
        // function once. "1|2110" and "AX_Gebaeude_2000" become "1|AX_Gebaeude_2000|2110".
        for (qsizetype i = 0; i < m_functions.size() && std::size_t(i) < m_values.size(); ++i) {
            const QString& value = m_values[std::size_t(i)];
            m_functions[i] = value.section(u'|', 0, 0) + u'|' + FunctionKey(m_functions[i]) + u'|'
                           + value.section(u'|', 1, 1);
        }
        return;
    }
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        // The key survives sorting, whereas the row number does not match the function's position.
        // Functions left out by FillList have no row, so their entry and setting stay as they are.
        const auto k = std::size_t(m_list->GetKey(row));
        const QString check = QString::number(m_list->GetCheck(row) ? 1 : 0);
        // The code ends at the first '-': "2110 - Text" is kept as "2110".
        const QString code = m_list->GetItemText(row, 1).section(u'-', 0, 0).trimmed();
        if (k < m_values.size()) m_values[k] = check + u'|' + code;
        if (qsizetype(k) < m_functions.size()) m_functions[qsizetype(k)] = check + u'|' + m_list->GetItemText(row, 0) + u'|' + code;
    }
}

QStringList KxNASFileLoadFuncsDlg::TypeNames() const
{
    QStringList names;
    for (const QString& entry : m_functions) {
        const QString key = FunctionKey(entry);
        // The class is the key up to the second underscore: "AX_Gebaeude_2000" gives
        // "AX_Gebaeude".
        const QString cls = key.section(u'_', 0, 1);
        for (int row = 0; m_classes && row < m_classes->GetItemCount(); ++row)
            if (m_classes->GetItemText(row, 0) == cls && m_classes->GetCheck(row)) {
                // Class and function name are both offered as codes, once each, provided the class
                // is ticked; without a class list there are no names.
                if (!names.contains(cls)) names.append(cls);
                if (!names.contains(key)) names.append(key);
            }
    }
    names.sort();
    return names;
}

// With `reset` the values of the listed functions are replaced by their class codes before the
// rows are built; the file is not written until OK.
void KxNASFileLoadFuncsDlg::FillList(bool reset)
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    for (qsizetype i = 0; i < m_functions.size(); ++i) {
        const QString key = FunctionKey(m_functions[i]);
        const QString cls = key.section(u'_', 0, 1);
        int classRow = -1;
        for (int row = 0; m_classes && row < m_classes->GetItemCount(); ++row)
            if (m_classes->GetItemText(row, 0) == cls) classRow = row;
        // A function of an unticked class is left out. If the class has no row at all, the
        // function is still listed, with an empty class code for the reset.
        if (classRow >= 0 && !m_classes->GetCheck(classRow)) continue;
        const QString classCode = classRow >= 0 ? m_classes->GetItemText(classRow, 2) : QString();
        const auto k = std::size_t(std::find(m_keys.begin(), m_keys.end(), key) - m_keys.begin());
        // A function without a registered key has no value to show or to write back, so it gets no
        // row.
        if (k >= m_values.size()) continue;
        // The value becomes a bare code without a bar, for example "2110". The test below then
        // leaves check at 1, so a reset also ticks the row again.
        if (reset) m_values[k] = classCode;
        int check = 1;
        QString code = m_values[k];
        // "0|2110" splits into an unticked row with code 2110; text without exactly one bar is
        // used whole as the code.
        if (code.count(u'|') == 1) {
            check = code.section(u'|', 0, 0).toInt();
            code = code.section(u'|', 1, 1);
        }
        m_list->InsertItem(m_list->GetItemCount(), key + u'|' + code, std::uint64_t(k), check);
    }
    m_list->Sort(0, 1);
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
}

bool KxNASFileLoadFuncsDlg::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    // The size from the template stands in until WIDTH and HEIGHT have been stored once.
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(kNASFuncsSettingsScope, QStringLiteral("NASFileLoadFunctsDlg"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int type = AddResizingBand(0);
    AddResizingCtrl(type, kClassLabel, 0);
    AddResizingCtrl(type, kFunction, 2);
    AddResizingCtrl(type, kType, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kHiddenLabel, 2);
    AddResizingCtrl(buttons, kReset, 0);
    AddResizingCtrl(buttons, IDOK, 0);
    const bool focus = KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kNASFuncsMinWidth, kNASFuncsMinHeight)).size());
    SetSize(int(m_width), int(m_height));
    // The names offered depend on the ticks in the line page's list at this moment; the dialog is
    // modal to that choice and does not refill the drop-down later.
    KxNASFileList::FillTypes(*this, m_types, TypeNames(), m_typeCodes);
    m_list = std::make_unique<KxNASFileList>();
    if (m_list->Create(kList, this, nullptr)) {
        m_list->SetTitle(kNASFuncsTitlesText, 1.0);
        m_list->SetSortModus(0, 2, 1);
        m_list->SetSortModus(1, 2, 1);
        m_list->SetDisplayStyle(1);
        m_list->SetListMode(1, 1);
        m_list->AllowSelMenu(1, nullptr);
        // There is no count column here, so the codes sit in column 1 and not in the list's
        // default column 2; the context menu, ShowType and TakeType all depend on this.
        m_list->SetTypeColumn(1);
    }
    // FillList looks functions up in m_keys, so the settings must be loaded first. The click
    // handler ignores its arguments and is called to show the row FillList selected.
    LoadSettings();
    FillList(false);
    OnListClick(0, 0);
    return focus;
}

void KxNASFileLoadFuncsDlg::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_list) return;
    const int row = m_list->GetCurSel();
    SetTextOf(kFunction, row >= 0 ? m_list->GetItemText(row, 0) : QString());
    m_list->ShowType(*this, m_typeCodes);
}

void KxNASFileLoadFuncsDlg::OnObjectTypeSelected()
{
    // Changes the cell alone; m_values and the function list follow in Apply.
    if (m_list) m_list->TakeType(*this, m_typeCodes);
}

void KxNASFileLoadFuncsDlg::OnResetTypes()
{
    // Any answer other than 1 leaves the list alone. After a 1, ticks and codes edited in the rows
    // since the dialog opened are lost, because FillList rebuilds them from the class codes.
    if (KxFeedback::Default().Ask(QStringLiteral("NASFile"), 0, kNASFuncsPicture, 0, kResetQuestion) != 1) return;
    FillList(true);
    OnListClick(0, 0);
}

void KxNASFileLoadFuncsDlg::OnOK()
{
    // Must come before SaveINI, which writes the registered m_values and not the cells of the
    // list.
    Apply();
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
