// KxSpatialLineDialog: detail points along a spatial line.

#include "objects3d/ui/KxSpatialLineDialog.h"

#include "api/KxGeoO3Dline.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr unsigned kSpatialLineYes = 24632;
// Text 24633 also serves KxSpatialOffsetDialog as kDescriptionText, with the line's name and its
// length as arguments, so a change to its placeholders affects both dialogs.
// KxSpatialLineDialog::kDistance has the same number, but as a control id.
constexpr unsigned kSpatialLineHeader = 24633;

KxO3DLineFrame SpatialLineFrame(const KxO3Dline& line)
{
    double start[3], end[3];
    line.GetStartingPoint(start);
    line.GetEndPoint(end);
    return KxO3DLineFrame(start, end);
}
} // namespace

KXW_REGISTER_RESOURCES(KxSpatialLineDialog)
{
    using D = KxSpatialLineDialog;
    kxw::Dlg d(D::kTemplate, u"Kleinpunkte auf Raumgerade");
    // y is the top of this dialog's own rows, below what the shared points dialog puts first. The
    // last edit ends at y + 56, so EndTemplate continues at y + 62; a further row has to move that
    // value too.
    const int y = KxO3DPointsDialog::BeginTemplate(d, u"Raumgerade:");
    d.label(24639, u"Auf Raumgerade").at(70, y, 60, 8);
    d.label(24640, u"Horizontal").at(134, y, 60, 8);
    d.label(24641, u"&Abstand").at(7, y + 12, 30, 8);
    d.label(24642, u"Zum Startpunkt").at(7, y + 20, 60, 8);
    d.edit(D::kDistance).at(70, y + 12, 60, 12);
    d.edit(D::kHorizontal).at(134, y + 12, 60, 12);
    d.label(24643, u"Seitlich").at(7, y + 30, 60, 8);
    d.edit(D::kSide).at(70, y + 28, 60, 12);
    d.check(D::kVertical, u"&Vertikal").at(7, y + 46, 60, 10);
    d.edit(D::kHeight).at(70, y + 44, 60, 12);
    KxO3DPointsDialog::EndTemplate(d, y + 62);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Distance and horizontal length are two views of one value, so each has a handler that refills
// the other before storing. Side, height and the vertical box affect no other field and go
// straight to StoreEntry.
KXW_MAP(KxSpatialLineDialog, KxO3DPointsDialog)
    .onControl(kxm::EN_CHANGE, KxSpatialLineDialog::kDistance, &KxSpatialLineDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxSpatialLineDialog::kHorizontal, &KxSpatialLineDialog::OnHorizontalChanged)
    .onControl(kxm::EN_CHANGE, KxSpatialLineDialog::kSide, &KxSpatialLineDialog::StoreEntry)
    .onControl(kxm::EN_CHANGE, KxSpatialLineDialog::kHeight, &KxSpatialLineDialog::StoreEntry)
    .onControl(kxm::BN_CLICKED, KxSpatialLineDialog::kVertical, &KxSpatialLineDialog::StoreEntry);

// The line is kept by reference and read again by HeaderText, so it must outlive the dialog. The
// frame is a snapshot of its end points taken here; a later change to the line would alter the
// header but not the computed points.
KxSpatialLineDialog::KxSpatialLineDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dline& line)
    : KxO3DPointsDialog(KindOf(kTemplate), parent, base, line), m_line(line), m_frame(SpatialLineFrame(line))
{
    CreateWindow(parent);
}

void KxSpatialLineDialog::OnDistanceChanged()
{
    // While m_nReady is 0 the fields are being filled by the program, and a change is not an entry
    // of the user.
    if (!m_nReady) return;
    const double distance = Number(GetDlgItemText(int(kDistance)));
    // On a line that rises 3 m over 4 m in plan, a typed distance of 5 shows 4 here.
    PutText(kHorizontal, KxStdFile::FormatDist(m_frame.Horizontal(distance), 1, u'.', 0));
    StoreEntry();
}

void KxSpatialLineDialog::OnHorizontalChanged()
{
    if (!m_nReady) return;
    // The tolerance is a tenth of the project's tolerance at index 2, so 0.001 there gives 0.0001;
    // without the objects facade it is 5e-6.
    const double tolerance = m_pObjects ? 0.1 * m_pObjects->GetPrecision().tolerances[2] : 5e-6;
    double distance = 0.0;
    // When the frame finds no distance for the horizontal length, the distance field keeps its
    // text and nothing is stored.
    if (!m_frame.Distance(Number(GetDlgItemText(int(kHorizontal))), tolerance, &distance)) return;
    PutText(kDistance, KxStdFile::FormatDist(distance, 1, u'.', 0));
    StoreEntry();
}

QString KxSpatialLineDialog::ValueTexts()
{
    // The mark is appended as the last column of the row, index 4, after distance (1), side (2)
    // and height (3). ShowValues, RowPoint and WriteRow read the columns by these positions, so
    // the order must stay the same in all of them.
    const QString vertical = IsDlgButtonChecked(kVertical) ? kxo3d::Text(kSpatialLineYes).left(1) : QString();
    return KxO3DPointsDialog::ValueTexts() + u'|' + vertical;
}

void KxSpatialLineDialog::ShowValues(const QStringList& columns)
{
    KxO3DPointsDialog::ShowValues(columns);
    // The former state is put back rather than 1, because the caller may itself be filling the
    // fields with m_nReady at 0.
    const int ready = m_nReady;
    m_nReady = 0;
    // Anything but blanks counts as ticked. The letter itself is not compared, so the mark may
    // change with the text resource.
    CheckDlgButton(kVertical, columns.value(4).trimmed().isEmpty() ? 0 : 1);
    m_nReady = ready;
    // The horizontal length is not part of the row and is derived again from the distance in
    // column 1.
    PutText(kHorizontal, KxStdFile::FormatDist(m_frame.Horizontal(Number(columns.value(1))), 1, u'.', 0));
}

void KxSpatialLineDialog::RowPoint(const QStringList& columns, double point[3], double foot[3]) const
{
    m_frame.Point(Number(columns.value(1)), Number(columns.value(2)), Number(columns.value(3)),
                  !columns.value(4).trimmed().isEmpty(), point);
    // The foot comes from the finished point, not from the distance in column 1, because a height
    // set off straight up shifts the foot along a sloping line. With direction (0.8, 0, 0.6),
    // distance 0 and height 10, the perpendicular meets the line at station 6.
    m_frame.Foot(point, foot);
}

void KxSpatialLineDialog::WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const
{
    reports.SetListValue(QStringLiteral("LAM"), Number(columns.value(1)));
    reports.SetListValue(QStringLiteral("MUE"), Number(columns.value(2)));
    reports.SetListValue(QStringLiteral("NUE"), Number(columns.value(3)));
    // The list gets the whole word, while the row itself holds only its first letter.
    reports.SetListValue(QStringLiteral("$VERT"), columns.value(4).trimmed().isEmpty() ? QString()
                                                                                        : kxo3d::Text(kSpatialLineYes));
    reports.SetListValue(QStringLiteral("EAST"), point[0]);
    reports.SetListValue(QStringLiteral("NORTH"), point[1]);
    reports.SetListValue(QStringLiteral("HEIGHT"), point[2]);
}

QString KxSpatialLineDialog::HeaderText() const
{
    double start[3], end[3];
    m_line.GetStartingPoint(start);
    m_line.GetEndPoint(end);
    // The bearing runs from start to end in plan; exchanging the two points would turn it by 200
    // gon.
    const double bearing = ArcTan(end[0] - start[0], end[1] - start[1], KxAngleGon, 1);
    const int decimals = m_pObjects ? m_pObjects->GetPrecision().decimals[3] - 1 : 4;
    return kxw::Format(kxo3d::Text(kSpatialLineHeader), m_line.GetName(),
                       KxStdFile::FormatDist(m_line.GetLength(), 1, u'.', 0)) +
           KxHexEdit::GonToUser(bearing, decimals, 1);
}
