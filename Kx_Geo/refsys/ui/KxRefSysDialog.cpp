#include "refsys/ui/KxRefSysDialog.h"

#include "platform/KxResourceRegistry.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

namespace kxrefsysdialog
{
QString Section()
{
    return QStringLiteral("RefSysDialog");
}
} // namespace kxrefsysdialog

KXW_REGISTER_RESOURCES(KxRefSysDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxRefSysDialog::kTitleId), QStringLiteral("Neues Referenzsystem (mit Testpunkt)"));
    r.AddString(module, 23282, QStringLiteral("Kartesisch (X,Y,Z)|Länge, Breite, Höhe|Rechts, Hoch, Höhe"));
    r.AddString(module, 23291, QStringLiteral("Für Eingabe von Testpunkt2"));
}

KxRefSysDialog::KxRefSysDialog(KxRefSystems* table, KxRefSystem* system, const QPoint* position, kxw::Wnd* parent)
    : KxStepDialog(parent), m_table(table), m_system(system),
      m_position(position ? std::optional<QPoint>(*position) : std::nullopt), m_feedback(this),
      m_order(&m_feedback, KxRefSysPage1::kTemplate), m_page1(*this), m_page2(*this), m_page3(*this), m_page4(*this)
{
    SetTitle(kxrefsys::Text(kTitleId));
    SetArrowStyle(3);
    SetIconStyle(1);
    for (KxStepPage* page : {static_cast<KxStepPage*>(&m_page1), static_cast<KxStepPage*>(&m_page2),
                             static_cast<KxStepPage*>(&m_page3), static_cast<KxStepPage*>(&m_page4)})
        AddPage(page);
}

KxRefSysDialog::~KxRefSysDialog() = default;

void KxRefSysDialog::SetUnits(int rotationUnit, int scaleUnit)
{
    m_rotationUnit = rotationUnit;
    m_scaleUnit = scaleUnit;
}

bool KxRefSysDialog::GetTestPointDeviation(double& east, double& north, double& up) const
{
    double out[3] = {};
    if (!m_order.GetTestPointDeviation(*m_system, out)) return false;
    east = out[0], north = out[1], up = out[2];
    return true;
}

bool KxRefSysDialog::OnInitDialog()
{
    m_page4.SetNameAndComment(m_system->GetName(), m_system->GetComment());
    m_scope = 3;
    std::array<QString, 3>& texts = m_page1.Texts();
    texts = {QStringLiteral("3901496.1"), QStringLiteral("926789.2"), QStringLiteral("4943541.3")};
    LoadINI(QStringLiteral("SCOPE"), &m_scope);
    LoadINI(QStringLiteral("X1"), &texts[0]);
    LoadINI(QStringLiteral("Y1"), &texts[1]);
    LoadINI(QStringLiteral("Z1"), &texts[2]);
    LoadINI(1, kxrefsysdialog::Section());
    if (!m_table->CanWriteToScope(m_scope)) m_scope = m_table->GetDefaultScope(1);
    m_page4.SetScope(m_scope);
    m_page2.Texts() = texts;
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    return KxStepDialog::OnInitDialog();
}

void KxRefSysDialog::OnOK()
{
    if (GetPageIndex() == GetPageCount() - 1 && !m_page4.CheckSaveInput()) return;
    if (GetPageIndex() == GetPageCount() - 1) SaveSettings();
    KxStepDialog::OnOK();
}

void KxRefSysDialog::SaveSettings()
{
    m_scope = m_page4.GetScope();
    SaveINI(1);
}

void KxRefSysDialog::OnCancel()
{
    SaveSettings();
    KxStepDialog::OnCancel();
}
