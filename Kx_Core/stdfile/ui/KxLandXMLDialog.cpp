// KxLandXMLDialog: the choices common to the LandXML load and save dialogs and their enabling rules.

#include "stdfile/ui/KxLandXMLDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "stdfile/ui/KxPageControls.h"

#include <utility>

// One section name for both dialogs, so the load and save choices share their stored values.
QString KxLandXMLDialog::Section()
{
    return QStringLiteral("LandXMLDialog");
}

KxLandXMLDialog::KxLandXMLDialog(unsigned templateId, int type, int import, QString path)
    : KxDialog(templateId, nullptr), m_type(type), m_import(import), m_path(std::move(path))
{}

KxLandXMLDialog::~KxLandXMLDialog() = default;

// The index order 0 points, 1 features, 2 parcels is fixed here, and code that reads m_counts
// depends on it.
void KxLandXMLDialog::SetCounts(std::int64_t points, std::int64_t features, std::int64_t parcels)
{
    m_counts[0] = points;
    m_counts[1] = features;
    m_counts[2] = parcels;
}

// A caller passes null for each choice it does not need.
void KxLandXMLDialog::GetOptions(int* points, int* lines, int* areas) const
{
    if (points)
        *points = m_points;
    if (lines)
        *lines = m_lines;
    if (areas)
        *areas = m_areas;
}

// Sets the defaults and registers the keys, but does not read the section; that call has to
// follow, or the choices stay at 1.
void KxLandXMLDialog::RegisterChoices()
{
    m_points = 1;
    m_lines = 1;
    m_areas = 1;
    LoadINI(QStringLiteral("POINTS"), &m_points);
    LoadINI(QStringLiteral("LINES"), &m_lines);
    LoadINI(QStringLiteral("PARCELS"), &m_areas);
}

void KxLandXMLDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPointsId, m_points);
    kxw::DDX_Check(dx, kLinesId, m_lines);
    kxw::DDX_Check(dx, kAreasId, m_areas);
}

// Works on the members, not on the controls, so they must be up to date before the call. When
// lines are not possible, the line and area boxes are disabled but keep their values.
void KxLandXMLDialog::UpdateControls()
{
    const bool possible = LinesPossible();
    kxpages::EnableControl(*this, kLinesId, possible);
    kxpages::EnableControl(*this, kAreasId, possible);
    if (m_import) {
        kxpages::EnableControl(*this, kPointCountId, m_points != 0);
        kxpages::EnableControl(*this, kLineCountId, possible && m_lines);
        kxpages::EnableControl(*this, kAreaCountId, possible && m_areas);
        // Lines and areas need the points they stand on.
        const bool needPoints = possible && (m_lines || m_areas);
        // On import, ticking lines with points off turns points on and locks its box until both
        // lines and areas are off. The member and the box are set separately because no exchange
        // back to the controls follows.
        if (needPoints && !m_points) {
            m_points = 1;
            SetCheckOf(kPointsId, 1);
        }
        kxpages::EnableControl(*this, kPointsId, !needPoints);
    }
    const bool any = possible ? (m_points || m_lines || m_areas) : m_points != 0;
    kxpages::EnableControl(*this, IDOK, any);
}

void KxLandXMLDialog::OnCheckOption()
{
    UpdateData(true);
    UpdateControls();
}

// If the exchange fails the dialog stays open and nothing is stored. The window size is taken
// before SaveINI and EndDialog, while the window still exists.
void KxLandXMLDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

// All three boxes share one handler, because the state of each control depends on the combination
// of ticks.
KXW_MAP(KxLandXMLDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxLandXMLDialog::kPointsId, &KxLandXMLDialog::OnCheckOption)
    .onControl(kxm::BN_CLICKED, KxLandXMLDialog::kLinesId, &KxLandXMLDialog::OnCheckOption)
    .onControl(kxm::BN_CLICKED, KxLandXMLDialog::kAreasId, &KxLandXMLDialog::OnCheckOption);
