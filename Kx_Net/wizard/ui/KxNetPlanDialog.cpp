/*
 * Collects the parameters for the overview map of a levelling network and returns them as one
 * record. Values pass through three forms: kept settings and edit texts, the text and index
 * members, and the numbers in the record. LoadParameters fills the record without a window, while
 * OnInitDialog does the same and then prepares the controls. OnOK takes the controls' contents
 * back through the members, saves them and renews the record.
 */
#include "wizard/ui/KxNetPlanDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxnetplandialog
{
// The order of the entries carries meaning: positions 0, 1 and 2 are turned into +1, -1 and 0 by
// DirectionOf, and position 2 locks the arrow length.
const char16_t* const kArrows = u"Pfeil zeigt zum 'Anstieg'|Pfeil &zeigt zum 'Gefälle'|Kein Pfeil";
const char16_t* const kLabels = u"Näherungshöhe + Verschiebung|Ausgeglichene Höhe + Std.abw.";
const char16_t* const kSize = u"Größe ca. %.1f x %.1f cm";
} // namespace kxnetplandialog

KXW_REGISTER_RESOURCES(KxNetPlanDialog)
{
    using Dialog = KxNetPlanDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Plan des Höhennetzes");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.label(-1, u"Maßstab 1 :").at(7, 9, 75, 8);
    d.edit(Dialog::kScale).at(85, 7, 50, 12);
    d.label(Dialog::kSize, u"").at(140, 9, 103, 8);
    d.label(-1, u"Symbolgröße (mm):").at(7, 27, 75, 8);
    d.edit(Dialog::kSymbol).at(85, 25, 50, 12);
    d.label(-1, u"DH (nivelliert) (mm):").at(7, 45, 75, 8);
    d.edit(Dialog::kLevelled).at(85, 43, 50, 12);
    d.label(-1, u"DH (sonstige) (mm):").at(7, 63, 75, 8);
    d.edit(Dialog::kCrossing).at(85, 61, 50, 12);
    d.label(-1, u"Pfeillänge (mm):").at(7, 81, 75, 8);
    d.edit(Dialog::kArrowLength).at(85, 79, 50, 12);
    d.combo(Dialog::kArrow).at(7, 97, 128, 60);
    d.combo(Dialog::kHeights).at(7, 113, 128, 60);
    d.defButton(IDOK, u"OK").at(130, 131, 55, 14);
    d.button(IDCANCEL, u"Abbrechen").at(188, 131, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxNetPlanDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxNetPlanDialog::kScale, &KxNetPlanDialog::OnUpdateSize)
    .onControl(kxm::CBN_SELCHANGE, KxNetPlanDialog::kArrow, &KxNetPlanDialog::OnUpdateArrowLength);

KxNetPlanDialog::KxNetPlanDialog(double scale, double width, double height, double addedWidth, double addedHeight,
                                 kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_width(width), m_height(height), m_addedWidth(addedWidth),
      m_addedHeight(addedHeight)
{
    // Only the scale is known at this point; the other fields of the record stay 0 until
    // LoadParameters or OnOK fills them.
    m_overview.scale = scale;
}

int KxNetPlanDialog::DirectionOf(int index)
{
    // Index 1 gives -1; index 2 and also -1, a combo box without a selection, give 0.
    return index == 0 ? 1 : index == 1 ? -1 : 0;
}

void KxNetPlanDialog::LoadParameters()
{
    // Defaults come before the LoadINI calls, which may overwrite them. The record is filled last,
    // from whatever the members then hold.
    m_symbolText = QStringLiteral("3.5");
    m_levelledText = QStringLiteral("2.5");
    m_crossingText = QStringLiteral("2.5");
    m_arrowText = QStringLiteral("7.0");
    m_arrowIndex = 0;
    m_heightIndex = 0;
    LoadINI(QStringLiteral("SYMBOLSIZE"), &m_symbolText);
    LoadINI(QStringLiteral("DHLSIZE"), &m_levelledText);
    LoadINI(QStringLiteral("DHHSIZE"), &m_crossingText);
    LoadINI(QStringLiteral("ARRSIZE"), &m_arrowText);
    LoadINI(QStringLiteral("ARROW"), &m_arrowIndex);
    LoadINI(QStringLiteral("HEIGHTS"), &m_heightIndex);
    LoadINI(2, QStringLiteral("NetPlanDialog"));
    ReadSizes();
    m_overview.arrowDirection = DirectionOf(m_arrowIndex);
    m_overview.heightLabels = m_heightIndex;
}

// Converts the current texts, so it must run after they were loaded or read from the edits.
void KxNetPlanDialog::ReadSizes()
{
    m_overview.symbolSize = GetDouble(m_symbolText);
    m_overview.levelledSize = GetDouble(m_levelledText);
    m_overview.crossingLength = GetDouble(m_crossingText);
    m_overview.arrowLength = GetDouble(m_arrowText);
}

bool KxNetPlanDialog::OnInitDialog()
{
    LoadParameters();
    // Adding 0.5 before the cut rounds to the nearest whole number: 0.0003 gives 3333.8 and so
    // "3333". A scale of 0 or less shows "0" instead of being inverted.
    m_scaleText =
        m_overview.scale > 0 ? QString::number(static_cast<int>(1 / m_overview.scale + 0.5)) : QStringLiteral("0");
    const bool focus = KxDialog::OnInitDialog();
    PlaceBesideParent();
    // The boxes must be filled before OnUpdateArrowLength, which reads the selection of the arrow
    // box.
    FillChoices();
    OnUpdateArrowLength();
    OnUpdateSize();
    return focus;
}

void KxNetPlanDialog::PlaceBesideParent()
{
    const kxw::Wnd* parent = GetParent();
    if (!parent) return;
    const QRect outer = parent->GetWindowRect();
    const QRect own = GetWindowRect();
    // Moves the dialog a quarter of the parent's width to the right and an eighth of its height
    // down, keeping its own size. A parent at (100, 80) measuring 800 x 640 puts it at (300, 160).
    MoveWindow(outer.left() + outer.width() / 4, outer.top() + outer.height() / 8, own.width(), own.height(), false);
}

void KxNetPlanDialog::FillChoices()
{
    // A kept index outside the two choices falls back to the first.
    if (m_heightIndex < 0 || m_heightIndex > 1) m_heightIndex = 0;
    const struct
    {
        unsigned id;
        const char16_t* texts;
        int index;
    } combos[] = {{kArrow, kxnetplandialog::kArrows, m_arrowIndex},
                  {kHeights, kxnetplandialog::kLabels, m_heightIndex}};
    for (const auto& c : combos) {
        auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(c.id)));
        if (!box) continue;
        // Entries are added in the order of the text, so the position in the box equals the index
        // kept in the settings.
        for (const QString& part : QString::fromUtf16(c.texts).split(u'|'))
            box->AddString(part);
        box->SetCurSel(c.index);
    }
}

void KxNetPlanDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScale, m_scaleText);
    kxw::DDX_Text(dx, kSymbol, m_symbolText);
    kxw::DDX_Text(dx, kLevelled, m_levelledText);
    kxw::DDX_Text(dx, kCrossing, m_crossingText);
    kxw::DDX_Text(dx, kArrowLength, m_arrowText);
}

void KxNetPlanDialog::OnUpdateSize()
{
    const double n = GetDouble(GetDlgItemText(kScale));
    if (n < 10 || n >= 1000000) return;
    // A network 1000 m wide at 1 : 5000 takes 100 / 5000 * 1000 = 20 cm, and an added width of 2
    // cm makes 22.0. The format is passed as UTF-8, which asprintf expects, so that its umlaut and
    // sharp s survive.
    SetDlgItemText(kSize, QString::asprintf(QString::fromUtf16(kxnetplandialog::kSize).toUtf8().constData(),
                                            100 / n * m_width + m_addedWidth, 100 / n * m_height + m_addedHeight));
}

void KxNetPlanDialog::OnUpdateArrowLength()
{
    auto* arrows = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kArrow));
    const int index = arrows ? arrows->GetCurSel() : m_arrowIndex;
    // Without a selection the last index is kept, so the member stays usable.
    if (index >= 0) m_arrowIndex = index;
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kArrowLength))) edit->SetReadOnly(m_arrowIndex >= 2);
}

void KxNetPlanDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const double n = GetDouble(m_scaleText);
    // Returns before anything is saved or put into the record. It also rules out a division by
    // zero below.
    if (n < 10) return;
    // DoDataExchange covers only the edits, so the two choices are fetched here, before SaveINI.
    for (const auto& [id, index] : {std::pair<unsigned, int*>{kArrow, &m_arrowIndex}, {kHeights, &m_heightIndex}})
        if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id))); box && box->GetCurSel() >= 0)
            *index = box->GetCurSel();
    SaveINI(1);
    // The record holds the inverse of the number typed: 500 becomes 0.002.
    m_overview.scale = 1 / n;
    ReadSizes();
    m_overview.arrowDirection = DirectionOf(m_arrowIndex);
    m_overview.heightLabels = m_heightIndex;
    KxDialog::OnOK();
}
