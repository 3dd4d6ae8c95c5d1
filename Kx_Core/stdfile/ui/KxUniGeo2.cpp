// KxUniGeo2: the columns, conditions and output templates of a user geographic format, its sample line
// and the write test.

#include "stdfile/ui/KxUniGeo2.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniGeoDialog.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr unsigned kUniGeo2Modes = 7274, kUniGeo2Code = 7275, kUniGeo2Attribute = 7276, kUniGeo2Missing = 7278,
                   kUniGeo2XyzLabels = 7322, kUniGeo2GeoLabels = 7323;

ComboBox* Geo2ComboOf(Wnd& page, int id)
{
    return dynamic_cast<ComboBox*>(page.GetDlgItem(id));
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniGeo2)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(7320, u"Format")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"&Modus")
                            .dropList(7281)
                            .label(-1, u"&Datenzeile")
                            .edit(7282)
                            .spin(7283)
                            .edit(7284, u"", Opt{ws::EsMultiLine | ws::EsReadOnly, 0})
                            .label(-1, u"&Punktnummer")
                            .edit(7285)
                            .label(7321, u"&X-Koordinate")
                            .edit(7286)
                            .label(7322, u"&Y-Koordinate")
                            .edit(7287)
                            .label(7323, u"&Z-Koordinate")
                            .edit(7288)
                            .dropList(7289)
                            .edit(7290)
                            .label(-1, u"&Bedingung")
                            .edit(7291)
                            .label(-1, u"Ausgabe")
                            .edit(7292)
                            .button(7294, u"&Ausgabeformat")
                            .button(7295, u"&Schreibtest >>")
                            .edit(7293, u"", Opt{ws::EsReadOnly, 0}));
    r.AddString(module, kUniGeo2XyzLabels, QStringLiteral("&X-Koordinate|&Y-Koordinate|&Z-Koordinate"));
    r.AddString(module, kUniGeo2GeoLabels, QStringLiteral("&Geogr. Länge|Geogr. &Breite|&Ellips. Höhe"));
}

KxUniGeo2::KxUniGeo2(KxUniGeoDialog* sheet)
    : KxPropertyPage(kTemplateId), m_pSheet(sheet), m_infoColumns(size_t(KxUniFormatSample::QuantityCount() - 4))
{}

KxUniGeo2::~KxUniGeo2() = default;

void KxUniGeo2::LoadSample()
{
    ReadSample();
}

void KxUniGeo2::ReadSample()
{
    if (!KxUniFormatSample::ReadLine(m_pSheet->GetSamplePath(), m_nLineNumber, m_pSheet->GetLineEnd(), &m_strSample))
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxUniGeo2::LoadModes()
{
    ShowMode(std::min(m_nMode, m_pSheet->m_format.ModeCount() - 1));
}

void KxUniGeo2::ShowMode(int mode)
{
    const KxUniGeoFormat& format = m_pSheet->m_format;
    m_nMode = mode;
    const std::vector<QString> entries = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    m_strName = entries[0];
    m_strFirst = entries[1];
    m_strSecond = entries[2];
    m_strThird = entries[3];
    std::copy(entries.begin() + 4, entries.end(), m_infoColumns.begin());
    m_strCondition = format.condition[size_t(mode)];
    m_strTemplate = format.outputTemplate[size_t(mode)];
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
    if (!IsWindow()) return;
    m_bUpdating = 1;
    UpdateData(false);
    SelectCombos();
    m_bUpdating = 0;
    kxpages::EnableControl(*this, kThirdId, m_nMode == 0);
    RedrawMarker();
}

void KxUniGeo2::SelectCombos()
{
    if (ComboBox* modes = Geo2ComboOf(*this, kModeId)) modes->SetCurSel(m_nMode);
    if (ComboBox* infos = Geo2ComboOf(*this, kInfoChoiceId)) infos->SetCurSel(m_nInfo);
    SetTextOf(kInfoId, m_infoColumns[size_t(m_nInfo)]);
}

void KxUniGeo2::StoreMode()
{
    if (IsWindow()) {
        UpdateData(true);
        m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    }
    std::vector<QString> entries{m_strName, m_strFirst, m_strSecond, m_strThird};
    entries.insert(entries.end(), m_infoColumns.begin(), m_infoColumns.end());
    KxUniGeoFormat& format = m_pSheet->m_format;
    format.group[size_t(m_nMode)] = KxUniFormatSample::JoinGroup(entries);
    format.condition[size_t(m_nMode)] = m_strCondition;
    format.outputTemplate[size_t(m_nMode)] = m_strTemplate;
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(m_nMode)]);
}

bool KxUniGeo2::OnInitDialog()
{
    if (ComboBox* infos = Geo2ComboOf(*this, kInfoChoiceId)) {
        infos->AddString(StringTable::Load(kUniGeo2Code));
        for (size_t i = 1; i < m_infoColumns.size(); ++i)
            infos->AddString(StringTable::Load(kUniGeo2Attribute).replace(QStringLiteral("%d"), QString::number(i)));
    }
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(1, int(std::max<std::int64_t>(m_pSheet->GetLineCount(), 1)));
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    m_bUpdating = 0;
    return result;
}

void KxUniGeo2::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kNameId, m_strName);
    DDX_Text(dx, kFirstId, m_strFirst);
    DDX_Text(dx, kSecondId, m_strSecond);
    DDX_Text(dx, kThirdId, m_strThird);
    DDX_Text(dx, kConditionId, m_strCondition);
    DDX_Text(dx, kTemplateEditId, m_strTemplate);
    DDX_Text(dx, kResultId, m_strResult);
    if (!dx.m_bSaveAndValidate) {
        QString number = QString::number(m_nLineNumber);
        DDX_Text(dx, kLineNumberId, number);
    }
}

bool KxUniGeo2::OnSetActive()
{
    const KxUniGeoFormat& format = m_pSheet->m_format;
    if (ComboBox* modes = Geo2ComboOf(*this, kModeId)) {
        modes->ResetContent();
        const QStringList names = StringTable::Load(kUniGeo2Modes).split(u'|');
        for (int mode = 0; mode < format.ModeCount(); ++mode)
            modes->AddString(names.value(mode));
    }
    const QStringList labels =
        StringTable::Load(format.type == KxUniGeoFormat::kGeocentric ? kUniGeo2XyzLabels : kUniGeo2GeoLabels)
            .split(u'|');
    const int labelIds[] = {kFirstLabelId, kSecondLabelId, kThirdLabelId};
    for (int i = 0; i < 3; ++i)
        SetTextOf(labelIds[i], labels.value(i));
    ShowMode(m_nMode < format.ModeCount() ? m_nMode : 0);
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return result;
}

bool KxUniGeo2::OnKillActive()
{
    StoreMode();
    return KxPropertyPage::OnKillActive();
}

void KxUniGeo2::RedrawMarker()
{
    const KxUniGeoFormat& format = m_pSheet->m_format;
    m_strMarker = KxUniFormatSample::MarkerLine(format.fixedColumns != 0, m_strSample, format.separator,
                                                format.eachSeparator, m_columns);
    if (IsWindow())
        SetTextOf(kSampleId, m_strSample + QStringLiteral("\r\n") + m_strMarker + QStringLiteral("\r\n \r\n"));
}

void KxUniGeo2::ProposeTemplate()
{
    const KxUniGeoFormat& format = m_pSheet->m_format;
    m_strTemplate = KxUniFormatSample::ProposeTemplate(format.fixedColumns != 0, m_strSample, format.separator,
                                                       format.eachSeparator, m_columns, true);
    m_bUpdating = 1;
    SetTextOf(kTemplateEditId, m_strTemplate);
    m_bUpdating = 0;
}

void KxUniGeo2::ProposeCondition()
{
    m_strCondition = KxUniFormatSample::ProposeCondition(m_pSheet->m_format.fixedColumns != 0, m_columns, m_nMode);
    m_bUpdating = 1;
    SetTextOf(kConditionId, m_strCondition);
    m_bUpdating = 0;
}

void KxUniGeo2::OnColumnChange(int edit)
{
    if (m_bUpdating) return;
    static const int kIds[] = {kNameId, kFirstId, kSecondId, kThirdId, kInfoId};
    const int quantity = edit < 4 ? edit : 4 + m_nInfo;
    int start = -1;
    int length = 0;
    if (!KxUniFormatSample::ParseReference(GetTextOf(kIds[edit]), &start, &length)) return;
    m_columns.starts[size_t(quantity)] = start;
    m_columns.lengths[size_t(quantity)] = length;
    RedrawMarker();
    if (edit > 0) ProposeTemplate();
    if (edit >= 1 && edit <= 3) ProposeCondition();
}

void KxUniGeo2::OnInfoChoice()
{
    ComboBox* infos = Geo2ComboOf(*this, kInfoChoiceId);
    if (!infos) return;
    m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    m_nInfo = std::max(0, infos->GetCurSel());
    m_bUpdating = 1;
    SetTextOf(kInfoId, m_infoColumns[size_t(m_nInfo)]);
    m_bUpdating = 0;
}

void KxUniGeo2::OnModeChange()
{
    ComboBox* modes = Geo2ComboOf(*this, kModeId);
    if (!modes) return;
    const int mode = std::max(0, modes->GetCurSel());
    const int previous = m_nMode;
    StoreMode();
    KxUniGeoFormat& format = m_pSheet->m_format;
    std::vector<QString> target = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    if (target[1].isEmpty() && target[2].isEmpty() && target[3].isEmpty()) {
        const std::vector<QString> source = KxUniFormatSample::SplitGroup(format.group[size_t(previous)]);
        for (size_t i = 0; i < source.size(); ++i)
            if (!source[i].isEmpty() && !(mode == 1 && i == 3)) target[i] = source[i];
        format.group[size_t(mode)] = KxUniFormatSample::JoinGroup(target);
        m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
        format.outputTemplate[size_t(mode)] = KxUniFormatSample::ProposeTemplate(
            format.fixedColumns != 0, m_strSample, format.separator, format.eachSeparator, m_columns, true);
    }
    ShowMode(mode);
}

void KxUniGeo2::OnLineNumberChange()
{
    if (m_bUpdating) return;
    const std::int64_t number =
        std::min<std::int64_t>(GetTextOf(kLineNumberId).trimmed().toLongLong(), m_pSheet->GetLineCount());
    if (number < 1) return;
    m_nLineNumber = number;
    ReadSample();
    RedrawMarker();
}

void KxUniGeo2::OnPropose()
{
    ProposeTemplate();
    RedrawMarker();
}

bool KxUniGeo2::SampleFulfilsCondition() const
{
    const QString condition = IsWindow() ? GetTextOf(kConditionId) : m_strCondition;
    const KxUniGeoFormat& format = m_pSheet->m_format;
    return KxUniFormatSample::FulfilsCondition(condition, format.separator, format.eachSeparator, m_strSample,
                                               m_nLineNumber);
}

void KxUniGeo2::OnWriteTest()
{
    if (!SampleFulfilsCondition()) {
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        if (Wnd* edit = GetDlgItem(kConditionId)) edit->SetFocus();
        return;
    }
    StoreMode();
    const struct
    {
        int id;
        const QString* text;
        bool required;
    } columns[] = {
        {kFirstId, &m_strFirst, true}, {kSecondId, &m_strSecond, true}, {kThirdId, &m_strThird, m_nMode == 0}};
    for (const auto& column : columns)
        if (column.required && column.text->trimmed().isEmpty()) {
            QueryBox(QStringLiteral("UserFmt"), 0, 1085, 0, kUniGeo2Missing);
            if (Wnd* edit = GetDlgItem(column.id)) edit->SetFocus();
            return;
        }
    m_strResult = m_pSheet->WriteTest();
    SetTextOf(kResultId, m_strResult);
}

KXW_MAP(KxUniGeo2, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kNameId, &KxUniGeo2::OnNameChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kFirstId, &KxUniGeo2::OnFirstChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kSecondId, &KxUniGeo2::OnSecondChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kThirdId, &KxUniGeo2::OnThirdChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kInfoId, &KxUniGeo2::OnInfoChange)
    .onControl(kxm::EN_CHANGE, KxUniGeo2::kLineNumberId, &KxUniGeo2::OnLineNumberChange)
    .onControl(kxm::CBN_SELCHANGE, KxUniGeo2::kInfoChoiceId, &KxUniGeo2::OnInfoChoice)
    .onControl(kxm::CBN_SELCHANGE, KxUniGeo2::kModeId, &KxUniGeo2::OnModeChange)
    .onCommand(KxUniGeo2::kProposeId, &KxUniGeo2::OnPropose)
    .onCommand(KxUniGeo2::kWriteTestId, &KxUniGeo2::OnWriteTest);
