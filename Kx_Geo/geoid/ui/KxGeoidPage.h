#pragma once
// KxGeoidPage: page 23830 "Geoid" of the coordinate system sheet: the kind of the system's geoid, its reference
// system, the area of its support points (south-west corner, width and height) with their mean distance, or the
// point file. The sheet fills it from the system's geoid and writes its definition back on OK.

#include "framework/ui/KxPropertyPage.h"
#include "geometry/KxRect.h"

#include <QString>
#include <memory>

class KxDatum;
class KxDatumDialog;
class KxRefSystem;

class KxGeoidPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 23830;
    enum : int
    {
        kKind = 23831,
        kEast = 23833,
        kNorth = 23836,
        kWidth = 23838,
        kHeight = 23841,
        kDistance = 23843,
        kFile = 23802,
        kRefSystem = 23807,
        kSystemName = 23808,
        kEllipsoidName = 23846,
        kFileButton = 23845,
        kAreaFirst = 23832,
        kAreaLast = 23844,
    };

    explicit KxGeoidPage(KxDatumDialog& sheet);
    ~KxGeoidPage() override;

    bool OnInitDialog() override;
    /// From the third activation on, a new area around the project's data when the shown one misses them.
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    void OnKindChanged();
    void OnRefSystem();
    void OnFile();

    /// Shows a definition: kind, file, area (null: none) and mean distance (m).
    void SetDefinition(unsigned kind, const QString& file, const KxRect* area, double dist);
    /// The definition shown: the kind; file, area and distance as the kind has them.
    unsigned GetDefinition(QString& file, KxRect& area, double& dist);
    void SetRefSystem(KxRefSystem* system);
    KxRefSystem* GetRefSystem() const { return m_refSystem; }
    unsigned GetKind();
    void SetKind(unsigned kind);

    KXW_DECLARE_MAP();

private:
    void ShowRefSystem();
    /// Proposes the area of the support points around the project's extent when the fields' area misses it.
    void ProposeArea();
    /// The scratch system on the sheet's project with the sheet's current settings.
    KxDatum& ScratchDatum();
    void ShowControl(int id, bool show);
    void EnableControl(int id, bool enable);

    KxDatumDialog& m_sheet;
    QString m_east, m_north, m_width, m_height, m_distance, m_file;
    unsigned m_kind = 0;
    KxRefSystem* m_refSystem = nullptr;
    std::unique_ptr<KxDatum> m_scratch;
    int m_activations = 0;
};
