#pragma once
// KxGeoidDialog: the common base of the two geoid point editors (KxGeoidEditDialog, KxGeoidFileDialog), a modeless
// task dialog on a project: the list of the geoid points (name, longitude, latitude, undulation), the entry fields
// of the current point with ">>" to the next one, the button that puts the points into the edited geoid, catching
// positions in the plan views and drawing the points. It owns the editing session of the project's geoid
// (KxGeoidEditSession): while the dialog is open the project's system answers from the edited geoid, and when it
// is destroyed the session gives the previous geoid back unless the geoid was redirected to a saved file.
//
// Longitudes and latitudes are shown as degree texts of the user's degree format (longitudes through the west
// turn); the longitude and latitude of a new point start at LONG and LATI of the dialog's settings section.

#include "api/ui/KxTaskDialog.h"
#include "controls/ui/KxDegEdit.h"
#include "geoid/KxGeoidEditSession.h"

#include "platform/KxDialogTemplate.h"

#include <QString>
#include <memory>
#include <vector>

class KxListCtrl;
class KxRefSystem;

class KxGeoidDialog : public KxTaskDialog
{
public:
    enum : int
    {
        kList = 23801,
        kName = 23802,
        kLongitude = 23803,
        kLatitude = 23804,
        kUndulation = 23805,
        kNext = 23806,
        kToolPlace = 23812,
        kSystemName = 23813,
        kEllipsoidName = 23814,
        kUpdate = 23815,
        kGroup = 23825,
    };
    /// Strings of the editors.
    enum : unsigned
    {
        kTitles = 23802,
        kSaveQuestion = 23803,
        kLoadTitle = 23804,
        kSaveTitle = 23805,
        kFilter = 23806,
        kUpdateTip = 23807,
        kNextTip = 23808,
        kRedirectNote = 23820,
    };
    /// The columns of a row.
    enum Column : int
    {
        kColName = 0,
        kColLongitude = 1,
        kColLatitude = 2,
        kColUndulation = 3,
    };

    /// The editor of template `templateId` with its settings section on the geoid of the project's coordinate
    /// system (the editing starts here); `feedback` null: the dialog's own.
    KxGeoidDialog(unsigned templateId, const QString& section, kxw::Wnd* parent, KxCoorBase* base,
                  KxFeedback* feedback);
    ~KxGeoidDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// ">>": the next row, or a new one after a complete current row.
    void OnNextEntry();
    /// A change of an entry field: the fields into the current row.
    void OnFieldChanged();
    /// An edit of the list ended on `row`: the row into the fields, or an incomplete last row removed.
    void OnListEditEnd(int row);
    /// Another row became current: it is loaded into the fields.
    void OnListItemChanged();
    /// Puts the rows into the edited geoid and asks for a redraw.
    void OnUpdateGeoid();

    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The controls both editors' templates share (the list, the entry group, ">>" and the update button).
    static void AddCommonControls(kxw::Dlg& d);

    /// A row is complete when longitude, latitude and undulation are given.
    bool IsRowComplete(int row) const;
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    KxListCtrl* GetList() const { return m_list.get(); }
    KxRefSystem* GetRefSystem() const { return m_refSystem; }
    void SetRefSystem(KxRefSystem* system);
    const QString& GetFileName() const { return m_fileName; }
    /// Whether the project has a coordinate system whose geoid is edited (the editors need one).
    bool HasSession() const { return m_session != nullptr; }
    KxGeoidEditSession& Session() const { return *m_session; }
    /// The complete rows as entries (longitudes back from the west turn).
    std::vector<KxGeoidEditSession::Entry> CompleteEntries() const;

    KXW_DECLARE_MAP();

protected:
    /// The rows of the entries replace the list.
    void ShowEntries(const std::vector<KxGeoidEditSession::Entry>& entries);
    /// Puts the complete rows into the edited geoid; false (with a beep) without a reference system.
    bool ApplyPoints();
    /// The rows of the point file of the dialog's file name; its line gives the reference system when it has one.
    bool LoadPointFile();
    /// Asks 23803 before the rows are dropped; whether to go on.
    bool QuerySave();
    /// The save dialog, then the points into the file; 1 when written, 0 when cancelled or failed.
    int SavePointFile();
    /// The selection of a reference system beside the list; null when none was chosen.
    KxRefSystem* SelectRefSystem();
    /// Shows the names of the reference system and its ellipsoid.
    void ShowSystemNames();
    std::int64_t Ask(unsigned picture, unsigned flags, const QString& text);
    void SetFileName(const QString& file) { m_fileName = file; }

    double m_longitude = 11.5;
    double m_latitude = 48.45;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    kxw::LRESULT OnListChanged(kxw::WPARAM, kxw::LPARAM);
    /// The fields joined as a row text.
    QString FieldsText();
    QString RowText(int row) const;
    void LoadRow(int row);
    void EnsureEmptyLastLine();
    void SetField(int id, const QString& text);
    /// The project's extent moves the start position when it does not contain it.
    void FitStartPosition();
    KxGeoidEditSession::Entry EntryOf(int row) const;
    QString FormatLongitude(double longitude) const;
    QString FormatLatitude(double latitude) const;

    QString m_section;
    std::unique_ptr<KxGeoidEditSession> m_session;
    std::unique_ptr<KxListCtrl> m_list;
    KxDegEdit m_longitudeEdit;
    KxDegEdit m_latitudeEdit;
    KxRefSystem* m_refSystem = nullptr;
    QString m_fileName;
    bool m_modified = false;
    bool m_filling = false;
    int m_previousShow = 0;
    bool m_showSet = false;
};
