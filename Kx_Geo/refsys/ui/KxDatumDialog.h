#pragma once
// KxDatumDialog: the modal sheet "Koordinatensystem definieren" in which the user defines a coordinate reference
// system (KxDatum) - of a project, of the target of a datum change or of any other system - with the pages
// "Definition" (reference system, projection type and parameters), "Test" (a grid point as longitude and latitude),
// "Reduktion" (height of the coordinate plane, mean height, earth radius, refraction and a reduction test) and
// "Status" (two free texts; shown only with the definition page). It writes into the system it is handed: the
// pages apply themselves to working copies while the user edits, OK writes into the system and checks it (scale,
// zone meridian, project coordinates, the Plattkarte sphere, the height of the coordinate plane against the geoid),
// and keeps the sheet open on every refusal. Per projection type it remembers the last set used (settings section
// "DatumDialog"). It is the dialog of KxDatumDialogDecision, which KxDatum::Query asks; Install() makes it so.

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "geoid/ui/KxGeoidPage.h"
#include "refsys/KxDatumTypeSets.h"
#include "refsys/ui/KxDatumPage1.h"
#include "refsys/ui/KxDatumPage2.h"
#include "refsys/ui/KxDatumPage3.h"
#include "refsys/ui/KxDatumPage4.h"

#include <QPoint>

class KxDatum;
class KxDatumDialogDecision;
class KxProject;

class KxDatumDialog : public KxPropertySheet
{
public:
    /// The sheet's modal session and its caption string.
    static constexpr unsigned kSessionId = 23600;
    static constexpr unsigned kHelpId = 23610;
    /// Page flags and initial pages.
    static constexpr unsigned kDefinitionPage = 1;
    static constexpr unsigned kTestPage = 2;
    static constexpr unsigned kReductionPage = 4;
    static constexpr unsigned kGeoidPage = 8;

    KxDatumDialog(KxDatumDialogDecision& decision, kxw::Wnd* parent);
    ~KxDatumDialog() override;

    KxDatum& GetDatum() const { return m_datum; }
    KxProject* GetCoorBase() const { return m_project; }
    KxFeedback& GetFeedback() { return m_feedback; }
    int GetMode() const { return m_mode; }
    int GetInitialType() const { return m_initialType; }
    KxDatumPage1& GetPage1() { return m_page1; }
    KxDatumPage2& GetPage2() { return m_page2; }
    KxDatumPage3& GetPage3() { return m_page3; }
    KxDatumPage4& GetPage4() { return m_page4; }
    KxGeoidPage& GetGeoidPage() { return m_geoidPage; }

    /// Reads the per-type sets from the settings once; 1.
    int LoadParameters();
    /// Stores the system and the type's keys from the set (nothing for the local type).
    void StoreTypeParams(const KxDatumSystem& system, int type, const double p[6]);
    /// The type's stored set and its reference system (false when the table cannot give it).
    bool GetDefaultParams(int type, double p[6], KxDatumSystem& system);
    /// Writes the values of every page whose window exists into the datum. The geoid stays as the datum has it
    /// (ApplyGeoid writes it).
    void ApplyToDatum(KxDatum& datum);
    /// Writes the geoid of the geoid page into the datum once the page was shown; false when the geoid's
    /// definition is refused (its message told why).
    bool ApplyGeoid(KxDatum& datum);
    /// Shows the datum's geoid on the geoid page.
    void ShowGeoid(KxDatum& datum);
    /// Shows a datum's definition on the pages; its projection type.
    int LoadFromDatum(const KxDatum& datum);
    /// The per-type sets, the last type and the favourites as the settings keep them.
    KxDatumTypeSets& GetSets() { return m_sets; }
    /// The test distance of the reduction page (setting "DIST" of section "DatumPage3").
    QString& TestDistance() { return m_testDistance; }

    /// Why grid eastings around `easting` do not fit the zone system of the set (types 0 and 1 with a strip width):
    /// they carry no zone number, or their zone has another central meridian; empty when they fit.
    QString ZoneNote(int type, const double p[6], double easting) const;

    /// Shows the sheet for every KxDatumDialogDecision asked through a dialog feedback.
    static void Install();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// The checks of OK after the pages were applied; false keeps the sheet open.
    bool CheckScale(int type, const double p[6]);
    bool CheckProjectFit(int type, const double p[6]);
    bool CheckPlattkarte(int type);
    bool CheckZeroLevel();
    /// The centre of the project data through the datum; 0 none, 1 found, -1 found but not convertible.
    int ProjectCentre(double centre[2], int useOrigin, double maxWidth);
    /// Message 23607 for the data centre at `easting`, with the zone rule it breaks when there is one.
    void TellNoFit(int type, const double p[6], double easting);
    std::int64_t Ask(unsigned picture, unsigned flags, const QString& text);
    void ActivatePage(KxPropertyPage& page);

    KxDatum& m_datum;
    KxProject* m_project;
    QString m_title;
    int m_mode;
    int m_initialType;
    unsigned m_initialPage;
    QPoint m_position;
    bool m_hasPosition;
    bool m_loaded = false;
    KxDatumTypeSets m_sets;
    QString m_testDistance = QStringLiteral("1000.000");
    KxDialogFeedback m_feedback;
    KxDatumPage1 m_page1;
    KxDatumPage2 m_page2;
    KxDatumPage3 m_page3;
    KxDatumPage4 m_page4;
    KxGeoidPage m_geoidPage;
};
