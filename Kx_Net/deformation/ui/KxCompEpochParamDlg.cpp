/*
 * Edits a fixed set of parameters held as text in m_values, one list row for each, with the
 * parameter's index as the row's key. ShowRow brings the value of a row into the one editor that
 * suits its kind; the handlers of the edit, the radios and the load button write back through
 * SetValue, which changes m_values and the row together. m_showing keeps the first direction from
 * setting off the second. LoadParameters works on the values alone and uses no control, while
 * OnInitDialog calls it before the list is filled.
 */
#include "deformation/ui/KxCompEpochParamDlg.h"

#include "app/KxDataFiles.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxCompEpochParamDlg)
{
    using Box = KxCompEpochParamDlg;
    kxw::Dlg d(Box::kTemplate, u"Diagram Parameters");
    d.font(u"Microsoft Sans Serif", 8).size(218, 142).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(Box::kList, kxw::Kind::ListView).at(7, 7, 204, 80);
    d.label(Box::kTopic, u"").at(7, 92, 204, 8);
    d.label(Box::kLabel, u"").at(7, 104, 100, 8);
    // The edit, the two radios and the load button lie over one another in the same place; ShowRow
    // shows the one that fits the row and hides the others.
    d.edit(Box::kValue).at(110, 102, 101, 12);
    d.radio(Box::kNo, u"N&o", kxw::tpl::Group).at(110, 103, 40, 10);
    d.radio(Box::kYes, u"&Yes").at(155, 103, 40, 10);
    d.end();
    d.button(Box::kLoad, u"&Load...").at(110, 101, 60, 14);
    d.defButton(IDOK, u"OK").at(97, 121, 55, 14);
    d.button(IDCANCEL, u"Cancel").at(156, 121, 55, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Box::kColumns, QStringLiteral("Topic|Parameter|Value                                 "));
    // Seventeen parts for fifteen parameters, because the two topics stand among the labels.
    // FillList finds a label by its position, and IsYesNo and IsFile know parameters by index, so
    // a part added or moved here changes all three.
    r.AddString(module, Box::kLabels,
                QStringLiteral("Vector Diagram|Scale Plan 1:|Scale of Vectors 1:|Symbol Size (mm)|Text Height of Point "
                               "Name (mm)|Text Height of Length Caption (mm)|Length Caption with Unit|FRM File all "
                               "Points|FRM File Single Points|Minimum Vector Length (m)|Minimum Vector Length for "
                               "Caption (m)|Time-Distance Diagram|Scale of Lengths 1:|Time Axis Logarithmic|FRM "
                               "File|Number of Digits of Zero Value|Minimum Delta (m)"));
    r.AddString(module, Box::kLoadTitle, QStringLiteral("Load frame parameters"));
    r.AddString(module, Box::kFilter, QStringLiteral("Frame parameters (*.FRM)|*.FRM||"));
    r.AddString(module, Box::kYesNo, QStringLiteral("Yes|No"));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochParamDlg, KxDialog)
    .onControl(kxm::EN_CHANGE, KxCompEpochParamDlg::kValue, &KxCompEpochParamDlg::OnValueChanged)
    .onControl(kxm::BN_CLICKED, KxCompEpochParamDlg::kYes, &KxCompEpochParamDlg::OnYes)
    .onControl(kxm::BN_CLICKED, KxCompEpochParamDlg::kNo, &KxCompEpochParamDlg::OnNo)
    .onControl(kxm::BN_CLICKED, KxCompEpochParamDlg::kLoad, &KxCompEpochParamDlg::OnLoad)
    .on(kxm::ListClick, &KxCompEpochParamDlg::OnListClick);

namespace kxcompepochparamdlg
{
/// A default frame file: beside the standard frame data file, with its extension.
QString FrameFile(const QString& name)
{
    // With a standard file "D:/data/Std.frm" the name "EpochsVectors" gives
    // "D:/data/EpochsVectors.frm". Without a standard file the result is empty, and the parameter
    // stays empty unless the settings or an override fill it.
    const QFileInfo standard(GetFileNameOf(13));
    if (standard.fileName().isEmpty()) return QString();
    return standard.path() + u'/' + name + u'.' + standard.suffix();
}

QString ChooseFrameFile(const QString& title, const QString& filter, const QString& proposed)
{
    KxFileDialog dialog(1, QString(), proposed, KxFileDialog::kFileMustExist, filter, nullptr);
    dialog.m_pTitle = title;
    dialog.m_bAllFiles = 0;
    // The test ignores case, so "a.frm" counts too; an empty proposal leaves the filter index as
    // the file dialog set it.
    if (proposed.endsWith(QStringLiteral("FRM"), Qt::CaseInsensitive)) dialog.m_nFilterIndex = 1;
    dialog.SetHelpID(29210);
    if (dialog.DoModal() != IDOK) return QString();
    return dialog.GetPathName();
}
} // namespace kxcompepochparamdlg

// The overrides are copied, so the caller may clear its own set as soon as the box is constructed.
// With a null pointer the copy stays empty, which LoadParameters takes as no override.
KxCompEpochParamDlg::KxCompEpochParamDlg(kxw::Wnd* parent, std::optional<QPoint> position,
                                         const Parameters* overrides)
    : KxDialog(kTemplate, parent), m_position(position), m_choose(&kxcompepochparamdlg::ChooseFrameFile)
{
    if (overrides) m_overrides = *overrides;
}

KxCompEpochParamDlg::~KxCompEpochParamDlg()
{
    // The list's window is destroyed while the list object still exists; the unique_ptr deletes
    // the object afterwards.
    if (m_list) m_list->DestroyWindow();
}

void KxCompEpochParamDlg::SetFileChoice(std::function<QString(const QString&, const QString&, const QString&)> choose)
{
    m_choose = std::move(choose);
}

const KxCompEpochParamDlg::Parameters& KxCompEpochParamDlg::LoadParameters()
{
    using kxcompepochparamdlg::FrameFile;
    // The order is that of the parameter indices: 5 and 11 are the "1" or "0" of a yes/no choice,
    // 6, 7 and 12 are frame files.
    m_values = {QStringLiteral("1000"),
                QStringLiteral("1"),
                QStringLiteral("2.5"),
                QStringLiteral("1.8"),
                QStringLiteral("1.8"),
                QStringLiteral("1"),
                FrameFile(QStringLiteral("EpochsVectors")),
                FrameFile(QStringLiteral("EpochsVectorsSingle")),
                QStringLiteral("0.0"),
                QStringLiteral("0.0"),
                QStringLiteral("1"),
                QStringLiteral("0"),
                FrameFile(QStringLiteral("EpochsTimeDist")),
                QStringLiteral("3"),
                QStringLiteral("0.001")};
    // The keys are given first and their section after them, as for the box size in OnInitDialog.
    // OnOK names no variables when it saves, so these calls are what ties m_values to the
    // settings.
    for (int k = 0; k < KxCompEpochConfig::kParameterCount; ++k)
        LoadINI(KxCompEpochConfig::ParameterKey(k), &m_values[static_cast<std::size_t>(k)]);
    LoadINI(1, QStringLiteral("CompEpochParamDlg"));
    // With default "1000", setting "500" and override "250" the value is "250"; with an empty
    // override it is "500". An override can therefore not blank a value, but "0" does replace one.
    // OK later keeps the result, overrides included.
    for (std::size_t k = 0; k < m_values.size(); ++k)
        if (!m_overrides[k].isEmpty()) m_values[k] = m_overrides[k];
    return m_values;
}

bool KxCompEpochParamDlg::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QStringLiteral("CompEpochParamBox"));
    LoadParameters();
    const int band = AddResizingBand(2);
    AddResizingCtrl(band, kList, 2);
    const int labels = AddResizingBand(0);
    AddResizingCtrl(labels, kTopic, 2);
    const int editors = AddResizingBand(0);
    for (unsigned id : {kLabel, kValue, kNo, kYes, kLoad})
        AddResizingCtrl(editors, id, 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 0);
    AddResizingCtrl(bottom, IDCANCEL, 0);
    KxDialog::OnInitDialog();
    // The position is applied with the present size, then a kept size if both sides are positive;
    // at 0, the initial value, the template's size stays.
    if (m_position) MoveWindow(m_position->x(), m_position->y(), GetWindowRect().width(), GetWindowRect().height());
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    // Without a list the box still opens: CurrentIndex then gives -1, and ShowRow, SetValue and
    // OnLoad do nothing.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(kColumns, m_factor);
    FillList();
    return true;
}

QString KxCompEpochParamDlg::ShownValue(int index) const
{
    const QString& value = m_values[static_cast<std::size_t>(index)];
    if (!IsYesNo(index)) return value;
    // Just "1" reads as "Yes"; any other text, an empty one included, reads as "No". ShowRow sets
    // the radios by the same test, so list and radios agree.
    return kxw::LoadString(kYesNo).section(u'|', value == u"1" ? 0 : 1, value == u"1" ? 0 : 1);
}

void KxCompEpochParamDlg::FillList()
{
    const QStringList labels = kxw::LoadString(kLabels).split(u'|');
    for (int k = 0; k < KxCompEpochConfig::kParameterCount; ++k) {
        // Parts 0 and 11 are the topics; the labels follow each in order.
        const int topic = k < 10 ? 0 : 11;
        // k = 9 takes part 10, k = 10 takes part 12 and so steps over the topic at 11, and k = 14
        // takes the last part, 16. A part that is missing from the string gives an empty cell.
        const int label = k < 10 ? k + 1 : k + 2;
        m_list->InsertItem(k, labels.value(topic) + u'|' + labels.value(label) + u'|' + ShownValue(k),
                           static_cast<std::uint64_t>(k));
    }
    m_list->SetCurSel(0);
    ShowRow(0);
}

int KxCompEpochParamDlg::CurrentIndex() const
{
    // Goes by the row's key and not by its number, so the index stays right whatever the order of
    // the rows; -1 means no list or no selection.
    const int row = m_list ? m_list->GetCurSel() : -1;
    return row >= 0 ? static_cast<int>(m_list->GetKey(row)) : -1;
}

void KxCompEpochParamDlg::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return;
    const int index = static_cast<int>(m_list->GetKey(row));
    // Filling the edit raises EN_CHANGE. Without the flag OnValueChanged would take that for
    // typing and write the text to the current row, which need not be the row shown here.
    m_showing = true;
    SetDlgItemText(kTopic, m_list->GetItemText(row, 0));
    SetDlgItemText(kLabel, m_list->GetItemText(row, 1));
    const bool yesNo = IsYesNo(index);
    const bool file = IsFile(index);
    for (unsigned id : {kYes, kNo})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->ShowWindow(yesNo ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* load = GetDlgItem(kLoad)) load->ShowWindow(file ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* edit = GetDlgItem(kValue)) edit->ShowWindow(!yesNo && !file ? kxm::SW_SHOW : kxm::SW_HIDE);
    const bool yes = m_values[static_cast<std::size_t>(index)] == u"1";
    // CheckRadioButton wants the range from the lower to the higher ID, hence kYes (29321) before
    // kNo (29322), though "No" stands first in the template.
    CheckRadioButton(kYes, kNo, yes ? kYes : kNo);
    if (!yesNo && !file) SetDlgItemText(kValue, m_values[static_cast<std::size_t>(index)]);
    m_showing = false;
}

void KxCompEpochParamDlg::SetValue(int index, const QString& value)
{
    // Catches the -1 that CurrentIndex gives when nothing is selected, so the handlers need no
    // test of their own.
    if (index < 0 || index >= KxCompEpochConfig::kParameterCount) return;
    m_values[static_cast<std::size_t>(index)] = value;
    const int row = m_list ? m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index)) : -1;
    if (row >= 0) m_list->SetItemText(row, 2, ShownValue(index));
}

kxw::LRESULT KxCompEpochParamDlg::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    ShowRow(click.row);
    return 0;
}

void KxCompEpochParamDlg::OnValueChanged()
{
    if (m_showing) return;
    // The text is stored as typed at each change, so OK has nothing left to fetch from the edit.
    SetValue(CurrentIndex(), GetDlgItemText(kValue));
}

void KxCompEpochParamDlg::OnYes()
{
    SetValue(CurrentIndex(), QStringLiteral("1"));
}

void KxCompEpochParamDlg::OnNo()
{
    SetValue(CurrentIndex(), QStringLiteral("0"));
}

void KxCompEpochParamDlg::OnLoad()
{
    const int index = CurrentIndex();
    // IsFile is false for -1 as well, which also protects the access to m_values below.
    if (!IsFile(index) || !m_choose) return;
    const QString path =
        m_choose(kxw::LoadString(kLoadTitle), kxw::LoadString(kFilter), m_values[static_cast<std::size_t>(index)]);
    if (!path.isEmpty()) SetValue(index, path);
}

void KxCompEpochParamDlg::OnOK()
{
    // Size and column factor are read while the window and list still exist, and before SaveINI
    // writes them.
    const QRect window = GetWindowRect();
    m_width = window.width();
    m_height = window.height();
    if (m_list) m_factor = m_list->GetFactor();
    SaveINI(1);
    KxDialog::OnOK();
}
