#include "fieldrep/ui/KxGpsSetOutPage1.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxGpsType.h"
#include "fieldrep/ui/KxFieldFileChoice.h"

#include "api/KxProject.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxgpssetoutpage1
{
constexpr int kNominal = 21019, kFileButton = 21015, kFile = 21016, kTypeLabel = 21017, kType = 21018,
              kHeights = 21020;
} // namespace kxgpssetoutpage1

KXW_REGISTER_RESOURCES(KxGpsSetOutPage1)
{
    using namespace kxgpssetoutpage1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(21060, u"Datei")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(262, 130)
                    .button(kFileButton, u"&GNSS-Datei...").at(7, 8, 60, 14)
                    .edit(kFile, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(72, 9, 182, 12)
                    .label(kTypeLabel, u"Gewählter Typ", kxw::tpl::Hidden).at(7, 28, 60, 10)
                    .label(kType, QString()).at(72, 28, 182, 10)
                    .check(kHeights, u"&Ausgabe der Höhendifferenzen").at(7, 46, 150, 12)
                    .check(kNominal, u"&Soll-Koordinaten vom Projekt").at(7, 62, 150, 12));
}

KXW_MAP(KxGpsSetOutPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kxgpssetoutpage1::kFileButton, &KxGpsSetOutPage1::OnGpsFile);

KxGpsSetOutPage1::KxGpsSetOutPage1(KxGpsSetOutRun* run, KxProject* project)
    : KxPropertyPage(21060), m_run(run), m_project(project)
{
}

bool KxGpsSetOutPage1::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    if (kxw::Wnd* nominal = GetDlgItem(kxgpssetoutpage1::kNominal))
        nominal->EnableWindow(m_project && m_project->GetPointCount() > 0);
    if (kxw::Wnd* label = GetDlgItem(kxgpssetoutpage1::kTypeLabel))
        label->ShowWindow(m_run->type ? kxm::SW_SHOW : kxm::SW_HIDE);
    return true;
}

void KxGpsSetOutPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kxgpssetoutpage1::kFile, m_run->file);
    kxw::DDX_Text(dx, kxgpssetoutpage1::kType, m_strTypeText);
    kxw::DDX_Check(dx, kxgpssetoutpage1::kNominal, m_run->nominal);
    kxw::DDX_Check(dx, kxgpssetoutpage1::kHeights, m_run->heights);
}

void KxGpsSetOutPage1::SetFile(const QString& path, unsigned type)
{
    const KxGpsType types;
    if (IsWindow())
        UpdateData(true);
    m_run->type = type;
    m_run->file = path;
    m_strTypeText = types.GetDescription(types.GetIndex(type));
    if (!IsWindow())
        return;
    if (kxw::Wnd* label = GetDlgItem(kxgpssetoutpage1::kTypeLabel))
        label->ShowWindow(kxm::SW_SHOW);
    UpdateData(false);
}

void KxGpsSetOutPage1::OnGpsFile()
{
    if (!UpdateData(true))
        return;
    QString path = m_run->file;
    unsigned type = m_run->type;
    if (KxFieldFileChoice::Choose(this, KxGpsType(), 21060, 21061, path, type))
        SetFile(path, type);
}
