/*
 * Turns the sights of a levelling line into text, one row per sight, lets the user edit that text
 * and parses it back into sights. RowsOf and ReadRows are the two directions of one format, so a
 * change to the cells of one needs the same change in the other. On OK the parsed sights go into a
 * newly built line, while the working line is read but not altered. The new line is kept only if
 * it differs from the working line, and Edit passes it on through TakeLine.
 */
#include "niv/ui/KxNivFieldbookRowsDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivTexts.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "rawfile/KxNivFile.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxNivFieldbookRowsDialog)
{
    using D = KxNivFieldbookRowsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 22139,
                QStringLiteral("Die Zeile %d ist keine Ablesung: R, V, Z mit Name, Zielweite, Ablesung "
                               "(und zweiter Ablesung) oder P mit Achse, Station, Ablesung und "
                               "Abstand."));
    Dlg d(D::kTemplateId, u"Messwerte");
    d.font(u"Microsoft Sans Serif", 8).size(260, 180);
    d.label(-1, u"&Ablesungen (R, V, Z: Name Zielweite Ablesung [2. Ablesung]; P: Achse Station Ablesung Abstand)")
        .at(7, 7, 246, 8);
    // EsWantReturn lets Enter start a new row in the field instead of pressing the default button
    // OK.
    d.edit(D::kRowsId, QString(), Style(ws::EsMultiLine | ws::EsWantReturn)).at(7, 18, 246, 136);
    d.defButton(IDOK, u"OK").at(139, 160, 55, 14);
    d.button(IDCANCEL, u"Abbrechen").at(198, 160, 55, 14);
    r.AddDialog(module, d);
}

namespace kxnivfieldbookrows
{
constexpr int kNameLength = 16;

QChar KindLetter(int kind)
{
    switch (kind) {
    case NIVSIGHT::kBack:
        return u'R';
    case NIVSIGHT::kFore:
        return u'V';
    case NIVSIGHT::kSide:
        return u'Z';
    default:
        return u'P';
    }
}

// Takes lower and upper case alike. 0 means an unknown letter, which ReadRows refuses, so no sight
// kind may have the value 0.
int KindOf(const QString& letter)
{
    const QString l = letter.toUpper();
    if (l == QStringLiteral("R")) return NIVSIGHT::kBack;
    if (l == QStringLiteral("V")) return NIVSIGHT::kFore;
    if (l == QStringLiteral("Z")) return NIVSIGHT::kSide;
    if (l == QStringLiteral("P")) return NIVSIGHT::kProfile;
    return 0;
}

bool Number(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}
} // namespace kxnivfieldbookrows

KxNivFieldbookRowsDialog::KxNivFieldbookRowsDialog(KxNivLine& working, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_working(working)
{}

int KxNivFieldbookRowsDialog::Edit(kxw::Wnd* parent, int /*type*/, KxNivLine& working,
                                   std::unique_ptr<KxNivLine>& changed, int /*dateFormat*/, int /*timeFormat*/)
{
    KxNivFieldbookRowsDialog rows(working, parent);
    const int result = rows.DoModal();
    if (result == IDOK) changed = rows.TakeLine();
    return result;
}

QString KxNivFieldbookRowsDialog::RowsOf(const KxNivLine& line)
{
    QStringList rows;
    for (std::int64_t i = 0; i < line.GetSightCount(); ++i) {
        const NIVSIGHT& s = *line.GetSight(i);
        QStringList cells{QString(kxnivfieldbookrows::KindLetter(s.kind))};
        if (s.kind == NIVSIGHT::kProfile) {
            cells << s.axis.trimmed() << FormatDouble(s.distance, 3) << FormatDouble(s.reading, 5)
                  << FormatDouble(s.reading2, 3);
        } else {
            const QString name = s.name.trimmed();
            cells << (KxNivFile::IsChangePoint(s.name) ? QStringLiteral("0") : name) << FormatDouble(s.distance, 3)
                  << FormatDouble(s.reading, 5);
            // The fifth cell is the sole mark of a two-scale reading; ReadRows sets twoScale from
            // the cell count.
            if (s.twoScale) cells << FormatDouble(s.reading2, 5);
        }
        rows << cells.join(u' ');
    }
    return rows.join(u'\n');
}

// Stops at the first bad row; sights then holds the rows before it, and OnOK does not use them.
int KxNivFieldbookRowsDialog::ReadRows(const QString& rows, QList<NIVSIGHT>& sights)
{
    using namespace kxnivfieldbookrows;
    sights.clear();
    const QStringList lines = rows.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Leading, trailing and repeated blanks make no cells. A blank row is skipped but still
        // counted in n, so the reported number matches the row in the edit field.
        const QStringList cells = lines[n].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (cells.isEmpty()) continue;
        NIVSIGHT s;
        s.kind = KindOf(cells[0]);
        // A row without a reading is dropped.
        if (s.kind != 0 && cells.size() < 4) continue;
        double values[3] = {0, 0, 0};
        // "R A1 25.300 1.23456" has four cells and gives two values; a fifth cell gives the third.
        // Without it values[2] stays 0.
        const qsizetype count = std::min<qsizetype>(cells.size() - 2, 3);
        bool read = s.kind != 0 && cells.size() <= 5;
        for (qsizetype v = 0; read && v < count; ++v)
            read = Number(cells[v + 2], values[v]);
        // Profile rows need all five cells, as there the last one is the offset and not an
        // optional second reading.
        if (!read || (s.kind == NIVSIGHT::kProfile && cells.size() != 5)) return int(n + 1);
        const QString& name = cells[1];
        // Names and axes go into their 16-character fields right-aligned, as the levelling file holds them.
        if (s.kind == NIVSIGHT::kProfile) {
            // right() keeps the last 16 characters of a longer name; "A1" becomes 14 blanks
            // followed by "A1".
            s.axis = name.right(kNameLength).rightJustified(kNameLength);
            s.name = QString(kNameLength, u' ');
        } else {
            s.name = name.right(kNameLength).rightJustified(kNameLength);
            s.twoScale = cells.size() == 5 ? 1 : 0;
        }
        s.distance = values[0];
        s.reading = values[1];
        s.reading2 = values[2];
        sights.append(s);
    }
    return 0;
}

bool KxNivFieldbookRowsDialog::OnInitDialog()
{
    // The text has to be in m_rows before the base class initialises the dialog, so that an
    // exchange made there finds it.
    m_rows = RowsOf(m_working);
    KxDialog::OnInitDialog();
    return true;
}

void KxNivFieldbookRowsDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kRowsId, m_rows);
}

void KxNivFieldbookRowsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    QList<NIVSIGHT> sights;
    if (const int bad = ReadRows(m_rows, sights)) {
        QueryBox(kxniv::DialogsModule(), kTemplateId, 1090, 0, 22139u, bad);
        GotoDlgCtrl(kRowsId, 0);
        return;
    }
    auto line = std::make_unique<KxNivLine>(m_working.GetName(), 1);
    for (const NIVSIGHT& s : sights)
        line->InsertSight(line->GetPart(0)->GetSightCount(), s, 0);
    // The rows carry sights alone, so the instrument and the staves are taken over from the
    // working line.
    line->AppendInstrument(m_working.GetInstrument());
    if (m_working.GetPartCount() > 0 && m_working.GetPart(0)->GetStaves())
        line->SetStaves(m_working.GetPart(0)->GetStaves(), m_working.GetPart(0)->GetUsedStaves());
    // Compared with a tolerance because RowsOf rounds to 3 and 5 decimals. If the lines are equal,
    // m_changed stays null although the dialog ends with IDOK.
    if (!line->IsEqual(m_working, KxCoreServices::Get().GetTolerance(4, 0))) m_changed = std::move(line);
    EndDialog(IDOK);
}
