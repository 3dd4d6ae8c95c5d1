#pragma once
// KxGpsEccentDialog: the modal dialog "Korrektur wegen Exzentrizität" (template 21510) of the baseline correction.
// It takes the offsets of the antenna from its mark (east, north, height of the map system, m) at the reference
// point and at the rover; every change shows the vector shifted by reference minus rover offsets
// (KxGpsAntennaCorrection) and moves the antenna in the picture. The antenna heights stored with the correction are
// the reference height minus its height offset and the rover height plus its height offset. OK, with "&Protokoll",
// lists the correction; a reference system that cannot convert the baseline keeps the dialog open with a message.
// The caller takes the new vector and heights after OK when IsApplied.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxGpsAntennaPicture;
class KxGpsCorrectReport;
class KxGpsData;
struct KxGpsTarget;

namespace kxw
{
class DataExchange;
}

class KxGpsEccentDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21510,
        kReferenceEast = 21511,
        kReferenceNorth = 21512,
        kReferenceHeight = 21513,
        kRoverEast = 21514,
        kRoverNorth = 21515,
        kRoverHeight = 21516,
        kPicture = 21517,
        kVectorX = 21543,
        kVectorY = 21544,
        kVectorZ = 21545,
        kReport = 21541,
    };

    /// The baseline `target` of station `station` in the working copy `data` (not owned) and the station's WGS
    /// position (m). `report` (may be null) lists it.
    KxGpsEccentDialog(KxGpsData& data, std::int64_t station, std::int64_t target, const double wgs[3],
                      KxGpsCorrectReport* report, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxGpsEccentDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnReferenceChanged();
    void OnRoverChanged();

    bool IsApplied() const { return m_applied; }
    const double* GetVector() const { return m_vector; }
    double GetReferenceHeight() const { return m_referenceHeight; }
    double GetRoverHeight() const { return m_roverHeight; }
    KxGpsAntennaPicture* Picture() const { return m_picture.get(); }

    KXW_DECLARE_MAP();

private:
    const KxGpsTarget& Stored() const;
    /// The six offsets from the fields: reference east, north, height, rover east, north, height.
    void ReadOffsets(double reference[3], double rover[3]) const;
    /// The shifted vector; false when the reference system cannot convert the baseline.
    bool Compute();
    void ShowVector(const double vector[3]);

    KxGpsData& m_data;
    std::int64_t m_station;
    std::int64_t m_target;
    double m_wgs[3];
    KxGpsCorrectReport* m_report;
    KxFeedback* m_feedback;
    std::unique_ptr<KxGpsAntennaPicture> m_picture;
    QString m_offsetTexts[6];
    double m_vector[3] = {0, 0, 0};
    double m_referenceHeight = 0;
    double m_roverHeight = 0;
    int m_offsets[4] = {0, 0, 0, 0};
    bool m_applied = false;
    int m_bReport = 1;
};
