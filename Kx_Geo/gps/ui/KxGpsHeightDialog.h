#pragma once
// KxGpsHeightDialog: the modal dialog "Korrektur wegen Antennenhöhe" (template 21500) of the baseline correction.
// It shows the stored antenna heights at the reference point and at the rover ("Alt") and takes the right ones
// ("&Neu"); OK shifts the stored vector in the map system's height by the change at the reference point minus the
// change at the rover (KxGpsAntennaCorrection) and, with "&Protokoll", lists the correction. While both names are
// project points and the rover has position and height, every change of a new height shows how far the corrected
// vector misses the rover point ("In Lage", "In Höhe"). A reference system that cannot convert the baseline keeps
// the dialog open with a message. The caller takes the new vector and heights after OK when IsApplied.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxDatum;
class KxFeedback;
class KxGpsAntennaPicture;
class KxGpsCorrectReport;
class KxGpsData;
struct KxGpsTarget;

namespace kxw
{
class DataExchange;
}

class KxGpsHeightDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21500,
        kNewReference = 21502,
        kNewRover = 21503,
        kOldReference = 21505,
        kOldRover = 21506,
        kLateral = 21507,
        kHeight = 21508,
        kPicture = 21509,
        kReport = 21541,
    };

    /// The baseline `target` of station `station` in the working copy `data` (not owned); the project point
    /// indices of the two names (-1 none); the station's WGS position (m). `report` (may be null) lists it.
    KxGpsHeightDialog(KxGpsData& data, std::int64_t station, std::int64_t target, std::int64_t stationPoint,
                      std::int64_t targetPoint, const double wgs[3], KxGpsCorrectReport* report, kxw::Wnd* parent,
                      KxFeedback* feedback = nullptr);
    ~KxGpsHeightDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnHeightChanged();
    void OnReferenceFocus();
    void OnRoverFocus();

    bool IsApplied() const { return m_applied; }
    const double* GetVector() const { return m_vector; }
    double GetReferenceHeight() const { return m_newReference; }
    double GetRoverHeight() const { return m_newRover; }
    double GetLateralDeviation() const { return m_lateral; }
    double GetHeightDeviation() const { return m_heightDeviation; }
    KxGpsAntennaPicture* Picture() const { return m_picture.get(); }

    KXW_DECLARE_MAP();

private:
    const KxGpsTarget& Stored() const;
    const KxDatum* Datum() const;
    /// The new vector and, against a known rover point, the deviations; false when the datum cannot convert.
    bool Compute();
    void ShowDeviations();

    KxGpsData& m_data;
    std::int64_t m_station;
    std::int64_t m_target;
    std::int64_t m_stationPoint;
    std::int64_t m_targetPoint;
    double m_wgs[3];
    KxGpsCorrectReport* m_report;
    KxFeedback* m_feedback;
    std::unique_ptr<KxGpsAntennaPicture> m_picture;
    QString m_oldReferenceText;
    QString m_newReferenceText;
    QString m_oldRoverText;
    QString m_newRoverText;
    double m_newReference = 0;
    double m_newRover = 0;
    double m_vector[3] = {0, 0, 0};
    double m_lateral = 0;
    double m_heightDeviation = 0;
    bool m_applied = false;
    int m_bReport = 1;
};
