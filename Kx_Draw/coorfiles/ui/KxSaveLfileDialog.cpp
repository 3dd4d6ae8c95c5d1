/*
 * Offers check boxes for writing only the selected lines and points, and settles both flags before
 * the file dialog's own OK handling runs. The counts come in through the constructor, OnInitDialog
 * turns them into box texts and enabled states, and OnOK reads the boxes back into the flags that
 * the getters return. The getters therefore hold the user's final choice only once OnOK has
 * reached the base class.
 */
#include "coorfiles/ui/KxSaveLfileDialog.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr unsigned kSaveLTitle = 10574;
constexpr unsigned kSaveLOnlyLines = 10577;
constexpr unsigned kSaveLOnlyPoints = 10571;
constexpr unsigned kSaveLLinesQuestion = 10578;
constexpr unsigned kSaveLExtraPointsQuestion = 10579;
constexpr unsigned kSaveLPointsQuestion = 10572;
constexpr int kSaveLGrowDlu = 25;
} // namespace

KXW_REGISTER_RESOURCES(KxSaveLfileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kSaveLTitle, QStringLiteral("Polylinien speichern"));
    r.AddString(module, kSaveLOnlyLines, QStringLiteral("&Nur selektierte Linien (%Id) speichern"));
    r.AddString(module, kSaveLOnlyPoints, QStringLiteral("&Nur selektierte Punkte (%Id) speichern"));
    // The question is followed by three answers parted by '|'; an edited text has to keep the bars
    // and the %Id that takes the count.
    r.AddString(module, kSaveLLinesQuestion,
                QString::fromUtf8("Im aktuellen Projekt sind gerade %Id Linien selektiert!\n\nMöchten Sie nur die "
                                  "selektierten Linien ausgeben oder alle Linien speichern?|&Selektierte Linien|"
                                  "&Alle Linien|&Zurück"));
    r.AddString(module, kSaveLExtraPointsQuestion,
                QString::fromUtf8("Im aktuellen Projekt sind gerade %Id Punkte selektiert!\n\nMöchten Sie die "
                                  "selektierten Punkte zusätzlich ausgeben oder keine zusätzlichen Punkte "
                                  "speichern?|&Selektierte Punkte|&Keine Punkte|&Zurück"));
}

KxSaveLfileDialog::KxSaveLfileDialog(const QString& fileName, unsigned type, std::int64_t selectedLines,
                                     std::int64_t selectedPoints, kxw::Wnd* parent)
    : KxCoorFileDialog(0, KxStdType::kLines, kHelpId, kSaveLTitle, fileName, type, parent),
      m_nSelectedLines(selectedLines), m_nSelectedPoints(selectedPoints)
{}

bool KxSaveLfileDialog::OnInitDialog()
{
    // The base dialog is set up first because the rows are added to it.
    const bool result = KxFileDialog::OnInitDialog();
    GrowForRow(kSaveLGrowDlu);
    AddBox(kOnlyLinesBox, kxw::Format(kxw::StringTable::Load(kSaveLOnlyLines), m_nSelectedLines), m_bOnlyLines,
           m_nSelectedLines > 0, 32, 22);
    AddBox(kOnlyPointsBox, kxw::Format(kxw::StringTable::Load(kSaveLOnlyPoints), m_nSelectedPoints), m_bOnlyPoints,
           m_nSelectedPoints > 0, 17, 7);
    return result;
}

void KxSaveLfileDialog::OnOK()
{
    // Only an entry that names the file brings the questions, not one that changes the listed folder.
    if (RedisplayList()) return;
    if (!AskOnlySelected(kOnlyLinesBox, kSaveLLinesQuestion, m_nSelectedLines)) return;
    // Read after the question, since the box is the only way its answer can reach the flag.
    m_bOnlyLines = Boxes().GetCheck(kOnlyLinesBox);
    // With only the selected lines the points come in addition to them, else instead of all points.
    const unsigned pointsQuestion = m_bOnlyLines ? kSaveLExtraPointsQuestion : kSaveLPointsQuestion;
    // With 5 lines and 2 points selected, a set lines box leads to question 10579, a clear one to
    // 10572. Backing out here leaves m_bOnlyLines updated, but the next OK reads it again.
    if (!AskOnlySelected(kOnlyPointsBox, pointsQuestion, m_nSelectedPoints)) return;
    m_bOnlyPoints = Boxes().GetCheck(kOnlyPointsBox);
    KxFileDialog::OnOK();
}
