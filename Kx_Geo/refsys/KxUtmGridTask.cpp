/*
 * Converts between grid coordinates and UTM grid references through the datum and gathers the
 * converted positions until the task ends. GridFromCoords and CoordsFromGrid only fill a Position;
 * nothing is remembered until the caller hands it to Collect. Finish then works through the
 * collected list in a fixed order: names first, next the optional storing of the typed positions,
 * last the optional report. The names run parallel to the position list and are matched by index,
 * so the list must not change between these steps.
 */
#include "refsys/KxUtmGridTask.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxutmgridtask
{
/// The name mask of new points: eight blanks, then "UTM" and the running number.
const QString kNameMask = QStringLiteral("        UTM#***#");
/// The digit places of one coordinate of a reference with decimals.
const QString kDigitPlaces = QStringLiteral("*********#");

const char* const kNoReference = "Die Position %.3f / %.3f liegt außerhalb des UTM-Meldegitters (außerhalb der "
                                 "Breitenbänder von 80° Süd bis 84° Nord oder mehr als 400 km vom Mittelmeridian).";

/// The digits after the first "." of a coordinate text (0 without one or when the text begins with it).
int DecimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point <= 0) return 0;
    int digits = 0;
    // Counting stops at the first character that is no digit: "32500.12 m" gives 2, and "32500,12"
    // gives 0 because only a point is looked for.
    for (qsizetype i = point + 1; i < text.size() && text[i].isDigit(); ++i)
        ++digits;
    return digits;
}
} // namespace kxutmgridtask

KXW_REGISTER_RESOURCES(KxUtmGridTask)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxUtmGridTask::kGridFormText),
                QStringLiteral("Die Position im Meldegitter ist wie folgt anzugeben:\n\n32U (Zone 32, Band U)\nPU "
                               "(zwei Buchstaben für 100-km-Quadrat)\n12345... (verkürzter Rechtswert + "
                               "Nachkomma)\n12345... (verkürzter Hochwert gleich lang)"));
}

KxUtmGridTask::KxUtmGridTask(KxProject* project, KxDatum* datum) : m_project(project), m_datum(datum) {}

KxFeedback& KxUtmGridTask::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

int KxUtmGridTask::BuildGridMask(const QString& eastText, const QString& northText, QString& mask, int decimals)
{
    // Only a negative count lets the texts decide; with "500.1" and "5400.123" the larger count,
    // 3, holds for both coordinates, so easting and northing get equally many places.
    if (decimals < 0) decimals = std::max(kxutmgridtask::DecimalsOf(eastText), kxutmgridtask::DecimalsOf(northText));
    decimals = std::min(decimals, kMaxDecimals);
    if (decimals <= 0) {
        mask = QStringLiteral("*** ** ****# ****#");
        return 0;
    }
    // Two decimals give seven places per coordinate. The limit of 5 asks for ten, exactly the
    // length of kDigitPlaces, so a higher kMaxDecimals needs a longer constant: left() returns no
    // more than there is.
    const QString places = kxutmgridtask::kDigitPlaces.left(decimals + 5);
    mask = QStringLiteral("*** ** ") + places + u' ' + places;
    return decimals;
}

QString KxUtmGridTask::GridOf(double east, double north, int decimals) const
{
    if (!m_datum) return QString();
    QString mask;
    // The count passed here is never negative, so BuildGridMask uses it directly and the two texts
    // have no influence on the mask.
    BuildGridMask(QString::number(east, 'f', std::max(decimals, 0)), QString::number(north, 'f', std::max(decimals, 0)),
                  mask, std::max(decimals, 0));
    const double point[3] = {east, north, 0.0};
    // The mask is template and result in one: FormatUtmGrid replaces it by the finished reference.
    return m_datum->FormatUtmGrid(point, mask) ? mask : QString();
}

int KxUtmGridTask::GridFromCoords(const QString& eastText, const QString& northText, QString& grid,
                                  Position& position) const
{
    // A missing datum or a blank field ends quietly; a message comes only when the datum finds no
    // reference. In that case position is filled already, while grid keeps its former text.
    if (!m_datum || eastText.trimmed().isEmpty() || northText.trimmed().isEmpty()) return 0;
    QString mask;
    position.decimals = BuildGridMask(eastText, northText, mask, -1);
    position.east = GetDouble(eastText);
    position.north = GetDouble(northText);
    const double point[3] = {position.east, position.north, 0.0};
    if (!m_datum->FormatUtmGrid(point, mask)) {
        Feedback().Ask(QStringLiteral("DatumDlg"), 23700, 1090, 0, QString::fromUtf8(kxutmgridtask::kNoReference),
                       position.east, position.north);
        return 0;
    }
    grid = mask;
    return 1;
}

void KxUtmGridTask::ShowGridForm() const
{
    Feedback().Ask(QStringLiteral("DatumDlg"), 23700, 1090, 0, kGridFormText);
}

int KxUtmGridTask::CoordsFromGrid(const QString& text, Position& position) const
{
    double out[2] = {};
    // An overlong text and a missing datum are turned into the parser's own error value, so these
    // cases end in the same explanation of the input form and the parser is not called for them.
    const int digits =
        text.size() > kMaxGridLength || !m_datum ? KxDatum::kUtmGridError : m_datum->InterpreteUtmGrid(text, out);
    if (digits == KxDatum::kUtmGridError) {
        ShowGridForm();
        return 0;
    }
    // A reference coarser than metres shows metres.
    position.decimals = std::clamp(digits, 0, kMaxDecimals);
    position.east = out[0];
    position.north = out[1];
    return 1;
}

void KxUtmGridTask::Collect(const Position& position)
{
    // Typed positions carry -1 and are not compared, so the same coordinates typed twice make two
    // entries. For a project point the first entry stays and the later one is dropped.
    const bool listed =
        position.point >= 0 && std::any_of(m_positions.begin(), m_positions.end(),
                                           [&position](const Position& p) { return p.point == position.point; });
    if (!listed) m_positions.push_back(position);
}

std::vector<QString> KxUtmGridTask::NamePositions() const
{
    std::vector<QString> names;
    // The counter runs on across the positions, which keeps the new names distinct from each other
    // although none is stored yet. If the project has numbers 1 and 2 already, the first typed
    // position gets 3 and the next search starts at 4.
    std::int64_t number = 0;
    for (const Position& p : m_positions) {
        if (p.point >= 0 && m_project) {
            names.push_back(m_project->GetPointName(p.point, 1));
            continue;
        }
        QString name;
        do {
            // SetInt writes the number into the mask in place, so each try has to start from the
            // fresh mask.
            name = kxutmgridtask::kNameMask;
            SetInt(++number, name);
        } while (m_project && m_project->GetPointIndex(name, nullptr) >= 0);
        names.push_back(name);
    }
    return names;
}

int KxUtmGridTask::StorePoints(const std::vector<QString>& names) const
{
    if (!m_project) return 0;
    const bool typed =
        std::any_of(m_positions.begin(), m_positions.end(), [](const Position& p) { return p.point < 0; });
    // With project points only there is nothing to store; that counts as success and opens no undo
    // group.
    if (!typed) return 1;
    // The size announced is that of the whole list, project points included, and so an upper bound
    // for the points added.
    if (!m_project->StartUndoGroup(static_cast<std::int64_t>(m_positions.size()), 0)) return 0;
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    int stored = 1;
    // The first point that cannot be added ends the loop. The group is closed and the view
    // refreshed in that case too, so no undo group stays open.
    for (std::size_t k = 0; k < m_positions.size() && stored; ++k) {
        const Position& p = m_positions[k];
        if (p.point >= 0) continue;
        // The mode is passed by address, so it is set anew for each point.
        int mode = 10;
        stored = m_project->AddTaskPoint(names[k], KxPoint3D(p.east, p.north, 0.0), 3, info, &mode, Feedback()) >= 0;
    }
    m_project->CloseUndoGroup();
    m_project->RefreshView(6);
    return stored;
}

void KxUtmGridTask::WriteReport(KxReports& reports, const std::vector<QString>& names) const
{
    if (!reports.LoadTemplate(QStringLiteral("Datum.UtmGrid1"), 1)) return;
    reports.OutputList(1);
    if (m_datum) m_datum->Report(reports, QString(), 1);
    // If this second template cannot be loaded, the heading and the system's definition are out
    // already and only the rows are left out.
    if (!reports.LoadTemplate(QStringLiteral("Datum.UtmGrid2"), 0)) return;
    for (std::size_t k = 0; k < m_positions.size(); ++k) {
        const Position& p = m_positions[k];
        reports.SetListValue(QStringLiteral("$NAME"), names[k]);
        reports.SetListValue(QStringLiteral("EAST"), p.east);
        reports.SetListValue(QStringLiteral("NORTH"), p.north);
        // The reference is computed again from the stored coordinates, with the decimals this
        // position was converted with.
        reports.SetListValue(QStringLiteral("$GRID"), GridOf(p.east, p.north, p.decimals));
    }
    reports.OutputList(1);
}

int KxUtmGridTask::Finish(bool report, bool store, KxReports* reports)
{
    if (m_positions.empty()) return 0;
    // The names are made once, before storing. Afterwards the new points hold them, and another
    // call would number past them, so the report would no longer match the project.
    const std::vector<QString> names = NamePositions();
    // A failed or declined storing ends the task before the report, so no list names points that
    // were not stored.
    if (store && !StorePoints(names)) return 0;
    if (report && reports) WriteReport(*reports, names);
    return 1;
}
