#pragma once
// KxDatumPage1: page 23610 "Definition" of the coordinate system sheet: the reference system with its ellipsoid,
// the projection type and its parameter rows (which rows show, and with which labels, follows the type), the zone
// system of the transverse Mercator types with its strip description and the dialog "&Streifensystem...". Every
// edit is applied at once to a working datum of the page; changing the type brings back the set last used with it
// and, for a new system, moves a zone set into the zone of the project's data. A list of favourite systems (kept in
// the settings) brings a whole definition back; a one-button tool bar beside it adds the current system. The four
// angle fields take and show degrees in the format the user picks in the unit list beside each (degrees, minutes
// and seconds; degrees and minutes; decimal degrees); longitudes of central meridians follow the user's sign
// convention for west longitudes.

#include "api/KxDatumSystem.h"
#include "controls/ui/KxDegEdit.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"

#include <QStringList>
#include <memory>

class KxDatum;
class KxDatumDialog;
class KxEPSGRefDialog;
class KxSelComboBox;
class KxToolTipCtrl;

class KxDatumPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 23610;
    enum : int
    {
        kSelectDatum = 23611,
        kSystemName = 23612,
        kFromEpsg = 23613,
        kEllipsoidName = 23614,
        kType = 23615,
        kRow1Label = 23616,
        kAngle1 = 23617,
        kRow1Number = 23618,
        kRow2Label = 23619,
        kAngle2 = 23620,
        kScale = 23621,
        kRow3Label = 23622,
        kAngle3 = 23623,
        kK0 = 23624,
        kZoneCheck = 23625,
        kZoneSystem = 23626,
        kZoneText = 23627,
        kRow4Label = 23628,
        kZoneNumber = 23629,
        kFalseEasting = 23630,
        kRow5Label = 23631,
        kFalseNorthing = 23632,
        kRow6Label = 23633,
        kMeanLatitude = 23634,
        kAngle4 = 23635,
        kEpsgCheck = 23636,
        kEpsgCodes = 23637,
        kTypeLabel = 23638,
        kFavourites = 23639,
        kAddFavourite = 23648,
        kFavouriteBar = 23649,
    };
    /// The picture of the favourites bar's button (bitmaps of this id to id + 2 by screen resolution).
    static constexpr unsigned kFavouriteBitmap = 23610;

    explicit KxDatumPage1(KxDatumDialog& sheet);
    ~KxDatumPage1() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The item data of the selected type (-1 without selection).
    int GetProjectionType() const;
    /// Reads the parameter set from the controls; the type.
    int ReadParams(double p[6]);
    /// Shows a set in the controls and applies the page.
    void ShowParams(int type, const double p[6]);
    const KxDatumSystem& GetRefSystem() const { return m_system; }
    void SetRefSystem(const KxDatumSystem& system);
    /// The EPSG code pair when the system comes from EPSG (the first code 0 or below: none), and setting it (a
    /// first code above 0 ticks the EPSG box, another clears it).
    void GetEpsgCodes(int codes[2]) const;
    void SetEpsgCodes(const int codes[2]);
    double GetZoneBase() const { return m_base; }
    /// Applies the page to its working datum (when ready).
    void ApplyToWorkCopy();
    KxDatum* GetWorkDatum() const { return m_work.get(); }
    /// Marks that a type chosen from its defaults moves into the zone of the project's data.
    void SetAdaptZone(int adapt) { m_adaptZone = adapt; }
    /// Lays the rows out for the selected type.
    void UpdateLayout();

    void OnSelChangeType();
    /// "&Datum...": the reference system chosen in the selection dialog, preselected with the one in use.
    void OnSelectDatum();
    void OnZoneCheck();
    void OnZoneSystem();
    void OnChangeMeridian();
    void OnChangeParam();
    void OnMeanLatitude();
    void OnAddFavourite();
    /// The EPSG box: ticked, it searches a system by its code (OnFromEpsg) and stays ticked only when one was
    /// found; cleared, it drops the codes.
    void OnEpsgCheck();
    /// "Von &EPSG-Code...": the system chosen in the EPSG selection (reference system, projection, codes) becomes
    /// the page's definition.
    void OnFromEpsg();
    /// The EPSG database file of the selection; the data folder's "EPSG.mdb" unless set.
    void SetEpsgDatabase(const QString& path) { m_epsgPath = path; }
    /// Rebuilds the favourites strings of the sheet's settings from the list (the placeholder dropped).
    void StoreFavourites();
    KxSelComboBox* GetFavourites() const { return m_favourites.get(); }
    KxToolTipCtrl* GetTips() const { return m_tips.get(); }
    /// The favourites bar; its one button has the command kAddFavourite.
    KxToolBarCtrl& GetFavouriteBar() { return m_favouriteBar; }
    /// The angle field of that id (kAngle1 to kAngle4), else none.
    KxDegEdit* GetAngleField(int id);

    KXW_DECLARE_MAP();

protected:
    void OnDestroy() override;

private:
    kxw::LRESULT OnFavouritesDropDown(kxw::WPARAM, kxw::LPARAM);
    kxw::LRESULT OnFavouritesCloseUp(kxw::WPARAM, kxw::LPARAM);
    kxw::LRESULT OnFavouriteSelected(kxw::WPARAM, kxw::LPARAM);
    void TakeEpsgChoice(const KxEPSGRefDialog& dialog);
    void FillFavourites();
    /// The favourites bar in the place of its placeholder, with its one enabled button.
    void CreateFavouriteBar();
    void InsertPlaceholder();
    /// Selects the entry of the working datum's definition, else the placeholder (not while the list is open).
    void UpdateFavourites();
    /// The definition of an entry (empty for the placeholder).
    QString FavouriteOf(int row) const;
    int ChangeType();
    void AdaptToProject(int type, double p[6]);
    void EnableDefinition(int type);
    void ArrangeControls(int type);
    void UpdateZoneText();
    /// The zone check with the box as it is: meridian and false easting into the project's zone.
    void ApplyZoneCheck();
    void ShowZoneNumber();
    void SelectType(int type);
    /// Shows, hides, enables and disables a control; an angle field together with its unit list.
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    double Number(int id) const;
    /// In a saving exchange: the shown number fields (scale, k0, false easting and northing) must hold numbers
    /// (commas allowed), else the exchange fails with its message and the page stays.
    void CheckNumberFields(kxw::DataExchange& dx);
    void SetNumber(int id, double value, int decimals);
    double Angle(int id) const;
    void SetAngle(int id, double degrees);

    KxDatumDialog& m_sheet;
    KxDatumSystem m_system;
    std::unique_ptr<KxDatum> m_work;
    int m_zoneSystem = 1;
    int m_adaptZone = 0;
    double m_stripWidth = 0.0;
    double m_base = 0.0;
    int m_systemChosen = 0;
    int m_lastType = -1;
    int m_epsg = 0;
    int m_codes[2] = {-1, -1};
    QString m_epsgPath;
    bool m_ready = false;
    std::unique_ptr<KxSelComboBox> m_favourites;
    /// The definitions of the favourites by the entries' item data; entry 0 is the placeholder's (empty).
    QStringList m_definitions;
    bool m_dropped = false;
    std::unique_ptr<KxToolTipCtrl> m_tips;
    /// The fields kAngle1 to kAngle4.
    KxDegEdit m_angles[4];
    KxToolBarCtrl m_favouriteBar;
};
