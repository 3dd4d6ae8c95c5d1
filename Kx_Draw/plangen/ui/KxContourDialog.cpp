#include "plangen/ui/KxContourDialog.h"

#include "api/KxDtm.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "coorbase/KxDtmFormDecision.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

namespace kxcontourdialog
{
constexpr unsigned kTitles[] = {10680, 10681, 10690, 10700};
const char16_t* const kTitleTexts[] = {u"DGM-Glättung", u"Höhenlinien definieren", u"Höhenstufen und Glättung",
                                       u"Schattierung und Glättung"};
const QString kSection = QStringLiteral("PlanContourDialog");
/// Section scope of the settings.
constexpr int kScope = 1;
} // namespace kxcontourdialog

KXW_REGISTER_RESOURCES(KxContourDialog)
{
    for (int i = 0; i < 4; ++i)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), kxcontourdialog::kTitles[i],
                    QString::fromUtf16(kxcontourdialog::kTitleTexts[i]));
}

KxContourDialog::KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent)
    : KxPropertySheet(parent, kxcontourdialog::kTitles[std::clamp(type, 0, 3)]), m_project(project),
      m_type(std::clamp(type, 0, 3)), m_position(position),
      m_page2(m_params), m_page3([this](double params[8]) { GetFormParams(params); })
{
    m_page2.SetMode(m_type == 0 ? 0 : 1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

KxContourDialog::~KxContourDialog() = default;

void KxContourDialog::LoadSettings()
{
    if (m_loaded) return;
    m_loaded = true;
    LoadINI(QStringLiteral("PAR1"), &m_params.subTriangles);
    LoadINI(QStringLiteral("PAR2"), &m_params.smoothing);
    LoadINI(QStringLiteral("PAR3"), &m_params.curvature);
    LoadINI(QStringLiteral("PAR4"), &m_params.invisibleWeight);
    LoadINI(QStringLiteral("PAR6"), &m_params.minSagitta);
    LoadINI(QStringLiteral("PAR7"), &m_params.breaklines);
    LoadINI(QStringLiteral("MINLEN"), &m_params.minLength);
    LoadINI(kxcontourdialog::kScope, kxcontourdialog::kSection);
}

void KxContourDialog::GetFormParams(double params[8])
{
    LoadSettings();
    const auto derived = m_params.Derive();
    std::copy(derived.begin(), derived.end(), params);
}

bool KxContourDialog::OnInitDialog()
{
    LoadSettings();
    if (const KxDtm* dtm = m_project.GetDtm(0); dtm && dtm->HasRidges()) m_params.breaklines = 1;
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    if (m_position) {
        QRect rect = GetWindowRect();
        rect.moveTopLeft(*m_position);
        MoveWindow(rect);
    }
    const unsigned title = kxcontourdialog::kTitles[m_type];
    SetWindowText(kxframework::Text(title, QString::fromUtf16(kxcontourdialog::kTitleTexts[m_type])));
    return result;
}

void KxContourDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive()) return;
    SaveINI(1);
    EndDialog(IDOK);
}

/// Shows the smoothing sheet for every KxDtmFormDecision of a dialog feedback.
void KxDrawInstallContourDialog()
{
    KxDecisionDialogs::Install<KxDtmFormDecision>([](KxDtmFormDecision& decision) {
        KxContourDialog sheet(decision.project, 0, decision.position, nullptr);
        if (sheet.DoModal() != IDOK) return false;
        sheet.GetFormParams(decision.params.data());
        return true;
    });
}
