/*
 * Turns six typed antenna offsets into a corrected baseline vector and a pair of antenna heights,
 * without changing the stored baseline itself. Each edit in a reference or rover field rereads the
 * fields, moves the antenna in the picture, derives the height of that side and runs Compute. OnOK
 * computes once more, optionally lists the result and only then marks it as applied. Since every
 * calculation starts from the baseline as stored, successive edits replace each other and never
 * add up.
 */
#include "gps/ui/KxGpsEccentDialog.h"

#include "api/KxDatum.h"
#include "framework/ui/KxNumberField.h"
#include "gps/KxGpsAntennaCorrection.h"
#include "gps/KxGpsCorrectReport.h"
#include "gps/KxGpsCorrectTask.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsAntennaPicture.h"
#include "obs/KxObsPoints.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxGpsEccentDialog)
{
    using D = KxGpsEccentDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplate, u"Korrektur wegen Exzentrizität");
    d.font(u"Microsoft Sans Serif", 8).size(320, 176);
    d.placeholder(D::kPicture, kxw::Kind::Static).at(7, 7, 170, 162);
    d.label(-1, u"Ref.punkt").at(226, 10, 40, 8);
    d.label(-1, u"Roverpunkt").at(270, 10, 44, 8);
    d.label(-1, u"&Rechts").at(184, 24, 38, 8);
    d.edit(D::kReferenceEast).at(226, 22, 40, 12);
    d.edit(D::kRoverEast).at(270, 22, 40, 12);
    d.label(-1, u"&Hoch").at(184, 40, 38, 8);
    d.edit(D::kReferenceNorth).at(226, 38, 40, 12);
    d.edit(D::kRoverNorth).at(270, 38, 40, 12);
    d.label(-1, u"Höhe").at(184, 56, 38, 8);
    d.edit(D::kReferenceHeight).at(226, 54, 40, 12);
    d.edit(D::kRoverHeight).at(270, 54, 40, 12);
    d.group(-1, u"Vektor").at(184, 72, 128, 48);
    d.label(D::kVectorX, u"").at(190, 84, 118, 8);
    d.label(D::kVectorY, u"").at(190, 95, 118, 8);
    d.label(D::kVectorZ, u"").at(190, 106, 118, 8);
    d.end();
    d.check(D::kReport, u"&Protokoll").at(184, 128, 100, 10);
    d.defButton(IDOK, u"OK").at(204, 155, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(262, 155, 52, 14);
    r.AddDialog(module, d);
}

// Both ranges depend on the control ids of the three fields per side being consecutive;
// DoDataExchange and ReadOffsets count through the same ids.
KXW_MAP(KxGpsEccentDialog, KxDialog)
    .onControlRange(kxm::EN_CHANGE, KxGpsEccentDialog::kReferenceEast, KxGpsEccentDialog::kReferenceHeight,
                    &KxGpsEccentDialog::OnReferenceChanged)
    .onControlRange(kxm::EN_CHANGE, KxGpsEccentDialog::kRoverEast, KxGpsEccentDialog::kRoverHeight,
                    &KxGpsEccentDialog::OnRoverChanged);

KxGpsEccentDialog::KxGpsEccentDialog(KxGpsData& data, std::int64_t station, std::int64_t target, const double wgs[3],
                                     KxGpsCorrectReport* report, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplate, parent), m_data(data), m_station(station), m_target(target), m_report(report),
      m_feedback(feedback ? feedback : &KxFeedback::Default()),
      m_picture(std::make_unique<KxGpsAntennaPicture>(KxGpsAntennaPicture::Kind::Eccentricities))
{
    // The position is copied, so the caller's array need not outlive the constructor.
    std::copy_n(wgs, 3, m_wgs);
}

KxGpsEccentDialog::~KxGpsEccentDialog() = default;

// Looks the baseline up anew on each call, so both indexes must stay valid in the working copy
// while the dialog is open.
const KxGpsTarget& KxGpsEccentDialog::Stored() const
{
    return m_data.GetStation(m_station)->GetTargetPtr(m_target);
}

void KxGpsEccentDialog::DoDataExchange(kxw::DataExchange& dx)
{
    for (unsigned i = 0; i < 6; ++i)
        DDX_Number(dx, int(kReferenceEast + i), m_offsetTexts[i]);
    kxw::DDX_Check(dx, kReport, m_bReport);
}

bool KxGpsEccentDialog::OnInitDialog()
{
    m_bReport = 1;
    const KxGpsTarget& stored = Stored();
    for (QString& text : m_offsetTexts)
        text = QStringLiteral("0.000");
    m_applied = false;
    std::fill_n(m_vector, 3, 0.0);
    std::fill_n(m_offsets, 4, 0);
    // Starting from the stored heights means that OK without any height offset hands back the
    // heights unchanged.
    m_referenceHeight = stored.heights[0];
    m_roverHeight = stored.heights[1];
    ReplaceControl(kPicture, m_picture.get());
    KxDialog::OnInitDialog();
    m_picture->SetNames(m_data.GetStation(m_station)->GetName().left(16).trimmed(), stored.name.left(16).trimmed());
    // The stored vector is shown directly, while m_vector stays zero until a Compute succeeds.
    ShowVector(stored.d);
    return true;
}

// Reads the controls rather than m_offsetTexts, so the change handlers see the text just typed
// without a data exchange first.
void KxGpsEccentDialog::ReadOffsets(double reference[3], double rover[3]) const
{
    for (unsigned i = 0; i < 3; ++i) {
        reference[i] = GetDouble(GetDlgItemText(int(kReferenceEast + i)).trimmed());
        rover[i] = GetDouble(GetDlgItemText(int(kRoverEast + i)).trimmed());
    }
}

// Fails when the data has no points or these have no datum, as well as when the conversion itself
// fails.
bool KxGpsEccentDialog::Compute()
{
    const KxObsPoints* points = m_data.GetPoints();
    const KxDatum* datum = points ? points->Datum() : nullptr;
    double reference[3], rover[3];
    ReadOffsets(reference, rover);
    return datum && KxGpsAntennaCorrection::CorrectEccentricities(*datum, m_wgs, Stored(), reference, rover, m_vector);
}

void KxGpsEccentDialog::ShowVector(const double vector[3])
{
    for (unsigned c = 0; c < 3; ++c)
        SetDlgItemText(int(kVectorX + c), FormatDouble(vector[c], 3));
}

// With a stored reference height of 1.500 and a height offset of 0.200, the height handed back
// becomes 1.300. The rover's offsets in the picture are passed on as they were.
void KxGpsEccentDialog::OnReferenceChanged()
{
    double reference[3], rover[3];
    ReadOffsets(reference, rover);
    m_offsets[0] = KxGpsAntennaCorrection::PictureOffset(reference[0]);
    m_offsets[1] = KxGpsAntennaCorrection::PictureOffset(reference[1]);
    m_referenceHeight = KxGpsAntennaCorrection::ReferenceHeightAfter(Stored(), reference[2]);
    m_picture->SetOffsets(m_offsets[0], m_offsets[1], m_offsets[2], m_offsets[3]);
    // If the conversion fails, the vector shown last stays in place; the message is left to OnOK.
    if (Compute()) ShowVector(m_vector);
}

// Here the sign of the height is opposite: 1.500 stored and an offset of 0.200 give 1.700.
void KxGpsEccentDialog::OnRoverChanged()
{
    double reference[3], rover[3];
    ReadOffsets(reference, rover);
    m_offsets[2] = KxGpsAntennaCorrection::PictureOffset(rover[0]);
    m_offsets[3] = KxGpsAntennaCorrection::PictureOffset(rover[1]);
    m_roverHeight = KxGpsAntennaCorrection::RoverHeightAfter(Stored(), rover[2]);
    m_picture->SetOffsets(m_offsets[0], m_offsets[1], m_offsets[2], m_offsets[3]);
    if (Compute()) ShowVector(m_vector);
}

void KxGpsEccentDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Computing again is needed even without an edit, because m_vector may still hold its zeros
    // from the start.
    if (!Compute()) {
        m_feedback->Ask(KxGpsCorrectTask::Module(), kTemplate, KxGpsCorrectTask::kErrorPicture, 0,
                        KxGpsCorrectTask::kNoConversionText);
        return;
    }
    if (m_bReport && m_report) {
        double reference[3], rover[3];
        ReadOffsets(reference, rover);
        m_report->WriteEccentricities(m_data.GetStation(m_station)->GetName(), Stored(), reference, rover, m_vector);
    }
    // Set only after all checks have passed, so the caller finds IsApplied false after a cancel or
    // a failed conversion.
    m_applied = true;
    EndDialog(IDOK);
}
