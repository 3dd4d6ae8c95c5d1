/*
 * Edits the building settings, which exist twice: as the text m_settings and as single members.
 * TakeFields splits the text into the members and FormatSettings builds it from them again. On
 * opening, the stored text is loaded, the lists are filled and the controls set. While the dialog
 * is open, selections and the check box change the members at once but typed heights do not, and
 * the text follows only in OnOK.
 */
#include "visall/ui/KxVISAllBuildingsDlg.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <map>

namespace kxvisallbuildingsdlg
{
const QString kSection = QStringLiteral("VISAllBuildingsDialog");
} // namespace kxvisallbuildingsdlg

KXW_REGISTER_RESOURCES(KxVISAllBuildingsDlg)
{
    using namespace kxw::tpl;
    using D = KxVISAllBuildingsDlg;
    kxw::Dlg d(D::kTemplateId, u"Gebäude-Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(200, 118);
    d.label(-1, u"Gebäude&code:").at(7, 9, 70, 8);
    d.dropList(D::kCode, TabStop).at(80, 7, 113, 80);
    d.label(-1, u"&Gebäudehöhe (m):").at(7, 26, 70, 8);
    d.edit(D::kHeight, QString(), TabStop).at(80, 24, 50, 12);
    d.label(-1, u"&Kellertiefe (m):").at(7, 42, 70, 8);
    d.edit(D::kCellar, QString(), TabStop).at(80, 40, 50, 12);
    d.label(-1, u"&Firsthöhe (m):").at(7, 58, 70, 8);
    d.edit(D::kRidge, QString(), TabStop).at(80, 56, 50, 12);
    d.check(D::kFromPoints, u"Firsthöhe = &Punkthöhe", TabStop).at(7, 74, 100, 10);
    d.dropList(D::kMode, TabStop).at(110, 72, 83, 60);
    d.defButton(IDOK, u"OK").at(143, 97, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    // The order of the parts is the meaning of m_mode: 0 is the height difference, 1 the absolute
    // height.
    r.AddString(module, static_cast<int>(D::kModes), QStringLiteral("Höhendifferenz|Absolute Höhe"));
}

KXW_MAP(KxVISAllBuildingsDlg, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllBuildingsDlg::kCode, &KxVISAllBuildingsDlg::OnSelectCombo)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllBuildingsDlg::kMode, &KxVISAllBuildingsDlg::OnSelectCombo)
    .onControl(kxm::BN_CLICKED, KxVISAllBuildingsDlg::kFromPoints, &KxVISAllBuildingsDlg::OnRidgeFromPoints);

KxVISAllBuildingsDlg::KxVISAllBuildingsDlg(kxw::Wnd* parent, KxProject& project)
    : KxDialog(kTemplateId, parent), m_project(project)
{
}

void KxVISAllBuildingsDlg::TakeFields(const QString& text)
{
    const QStringList fields = text.split(u'|');
    m_code = fields.value(0);
    m_height = fields.value(1).toDouble();
    m_cellar = fields.value(2).toDouble();
    m_ridge = fields.value(3).toDouble();
    m_fromPoints = fields.value(4).toInt();
    m_mode = fields.value(5).toInt();
}

// Heights are cut to two decimals here. Code GEB with the initial values gives
// "GEB|6.00|2.50|4.00|0|-1", where -1 means no mode chosen yet.
void KxVISAllBuildingsDlg::FormatSettings()
{
    m_settings = kxw::Format(QStringLiteral("%s|%.2f|%.2f|%.2f|%d|%d"), m_code, m_height, m_cellar, m_ridge,
                             m_fromPoints, m_mode);
}

void KxVISAllBuildingsDlg::LoadSettings()
{
    LoadINI(QStringLiteral("CODE"), &m_settings);
    LoadINI(1, kxvisallbuildingsdlg::kSection);
    // With nothing stored, the members keep what SetSettings or the initial values gave them.
    if (m_settings.isEmpty())
        return;
    TakeFields(m_settings);
    // Brings a short or differently written text into the full form: "GEB|7" becomes
    // "GEB|7.00|0.00|0.00|0|0".
    FormatSettings();
}

// Unlike LoadSettings it keeps the text exactly as given, so GetSettings returns it unchanged. An
// empty text changes nothing.
void KxVISAllBuildingsDlg::SetSettings(const QString& text)
{
    if (text.isEmpty())
        return;
    m_settings = text;
    TakeFields(text);
}

// Counts for the code currently in m_code, which follows the selection even before OK. Open
// polylines of that code are left out.
void KxVISAllBuildingsDlg::CountBuildings(QString* code, std::int64_t* count) const
{
    *code = m_code;
    *count = 0;
    for (std::int64_t i = 0; i < m_project.GetLineCount(0); ++i)
        if (m_project.IsLineClosed(i) && m_project.GetLineCode(i) == m_code)
            ++*count;
}

bool KxVISAllBuildingsDlg::OnInitDialog()
{
    // A stored text overrides the one handed in.
    LoadSettings();
    SubclassDlgItem(kCode, &m_codeBox);
    SubclassDlgItem(kMode, &m_modeBox);
    // The lists must be filled before ShowSettings, which looks up the code's row in m_candidates
    // and selects by index.
    FillCombos();
    ShowSettings();
    EnableRidge();
    return true;
}

void KxVISAllBuildingsDlg::FillCombos()
{
    // The object types of the project's polylines, in code order, with the description of the first.
    std::map<QString, QString> types;
    for (std::int64_t i = 0; i < m_project.GetLineCount(0); ++i)
    {
        const tag_OBJINFO info = m_project.GetLineObjInfo(i);
        // emplace leaves an existing entry alone, so a code whose first polyline has no object
        // type keeps an empty description.
        types.emplace(m_project.GetLineCode(i), info.pObjType ? info.pObjType->GetDescription() : QString());
    }
    for (const auto& type : types)
    {
        m_codeBox.AddString(kxw::Format(QStringLiteral("%s - %s"), type.first, type.second));
        // Row n of the box must stay entry n of m_candidates, because selections are turned into
        // codes by index.
        m_candidates << type.first;
    }
    for (const QString& mode : kxw::LoadString(kModes).split(u'|'))
        m_modeBox.AddString(mode);
}

void KxVISAllBuildingsDlg::ShowSettings()
{
    if (!m_code.isEmpty())
        m_codeBox.SetCurSel(static_cast<int>(m_candidates.indexOf(m_code)));
    // A code that no polyline of the project uses gives index -1 and so no selection, yet m_code
    // keeps it and OK stores it again.
    m_modeBox.SetCurSel(m_mode);
    SetDlgItemText(kHeight, kxw::Format(QStringLiteral("%.2f"), m_height));
    SetDlgItemText(kCellar, kxw::Format(QStringLiteral("%.2f"), m_cellar));
    SetDlgItemText(kRidge, kxw::Format(QStringLiteral("%.2f"), m_ridge));
    CheckDlgButton(kFromPoints, m_fromPoints);
}

// Exactly one of the two is enabled: the ridge height when it is typed in, the mode when it comes
// from the points. The disabled one keeps its value, which is still stored.
void KxVISAllBuildingsDlg::EnableRidge()
{
    if (kxw::Wnd* ridge = GetDlgItem(kRidge))
        ridge->EnableWindow(!m_fromPoints);
    if (kxw::Wnd* mode = GetDlgItem(kMode))
        mode->EnableWindow(m_fromPoints != 0);
}

// Serves both boxes and reads both each time. Without a selected code the index is -1 and m_code
// stays; the mode takes -1 as it is.
void KxVISAllBuildingsDlg::OnSelectCombo()
{
    const int code = m_codeBox.GetCurSel();
    if (code >= 0 && code < m_candidates.size())
        m_code = m_candidates[code];
    m_mode = m_modeBox.GetCurSel();
}

void KxVISAllBuildingsDlg::OnRidgeFromPoints()
{
    m_fromPoints = IsDlgButtonChecked(kFromPoints) ? 1 : 0;
    EnableRidge();
}

// The two boxes are not exchanged here, since OnSelectCombo has already put their choice into
// m_code and m_mode.
void KxVISAllBuildingsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kHeight, m_height);
    kxw::DDX_Text(dx, kCellar, m_cellar);
    kxw::DDX_Text(dx, kRidge, m_ridge);
    kxw::DDX_Check(dx, kFromPoints, m_fromPoints);
}

// The order matters: the typed heights must reach the members before the text is built from them,
// and the text must be complete before it is stored.
void KxVISAllBuildingsDlg::OnOK()
{
    UpdateData(true);
    FormatSettings();
    SaveINI(1);
    EndDialog(IDOK);
}
