#pragma once
// KxNASLoadPage1: the page "Plan" of the NAS import: the file, the reference systems of the data with their counts
// of points, lines and texts (the chosen one is imported), the coordinate range of that system (locked until the
// lock button frees its four values; the reset button puts the system's extents back), whether the east values
// keep the zone number ("Mit Kennziffer"), the model type of the texts, the scope of new object types, and for a
// new plan its name and scale with the plan size they give. An existing plan shows its name and scale, which stay.
//
// Units: ranges in metres (x east, y north); the plan size in cm. UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxListCtrl;

class KxNASLoadPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10231;
    static constexpr unsigned kFileEdit = 10166;
    static constexpr unsigned kLockButton = 10172; ///< the reset button (the lock is 10187)
    static constexpr unsigned kMinXEdit = 10173;
    static constexpr unsigned kMinYEdit = 10174;
    static constexpr unsigned kMaxXEdit = 10175;
    static constexpr unsigned kMaxYEdit = 10176;
    static constexpr unsigned kNameEdit = 10180;
    static constexpr unsigned kScaleEdit = 10182;
    static constexpr unsigned kSizeText = 10183;
    static constexpr unsigned kZoneCheck = 10185;
    static constexpr unsigned kBarPlace = 10186;
    static constexpr unsigned kLockRange = 10187;
    static constexpr unsigned kResetRange = 10172;
    static constexpr unsigned kScopeCombo = 10188;
    static constexpr unsigned kSystemList = 10236;
    static constexpr unsigned kModelCombo = 10251;
    /// " (und %d Dateien)" after the first file of several.
    static constexpr unsigned kMoreFilesId = 12440;
    static constexpr unsigned kNoNameId = 10173;
    static constexpr unsigned kBadScaleId = 10174;

    KxNASLoadPage1();
    ~KxNASLoadPage1() override;

    /// The chosen files, the target sheet (-1 a new plan), the systems ("name|points|lines|texts"), the system
    /// the reader proposes, the extents per system and the model types of the texts. For a sheet of `document`
    /// the plan area is the sheet's world rectangle, and every working range starts as it.
    void SetFileInfo(const QStringList& paths, int sheetIndex, const QStringList& systems, const QString& proposed,
                     const std::vector<KxRect>& extents, const QStringList& modelTypes, KxDrawDoc* document);
    /// The file text for the chosen paths: the first path, with " (und n Dateien)" for more.
    static QString FileText(const QStringList& paths);

    const QString& GetSelectedSystem() const { return m_system; }
    const QString& GetModelType() const { return m_modelType; }
    int GetSheetIndex() const { return m_sheetIndex; }
    int& ZoneFlag() { return m_withZone; }
    QString& ScaleText() { return m_scaleText; }
    const QString& GetFileText() const { return m_fileText; }
    const QString& GetFirstPath() const { return m_firstPath; }
    const KxRect& GetSystemExtents() const { return m_systemExtents; }
    /// The working range of the system with the key (its place in the system list).
    const KxRect& GetWorkingRange(int key) const { return m_ranges.at(std::size_t(key)); }
    int GetRangeLock() const { return m_lock; }
    KxListCtrl* GetSystemList() const { return m_pList.get(); }
    KxToolBarCtrl& GetRangeBar() { return m_bar; }

    /// The plan name is not blank and the scale number at least 0.001 (and confirmed where it is very small).
    bool CheckInput();
    /// System, plan name, sheet index, zone flag, the chosen system's working range and the model type; the
    /// scope of new object types (4 "Temporär" to 1 "Global").
    int GetChoices(QString& system, QString& planName, int& sheetIndex, int& withZone, KxRect& range,
                   QString& modelType);
    /// x0, y0, a, b, c, d, width, height of the plan from the system's extents and the scale.
    void GetPlacement(double out[8]);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The system row clicked or moved to: shows it.
    void OnSystemChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// "Mit Kennziffer" clicked: the zone numbers of all systems' east values follow it.
    void OnZone();
    void OnLockRange();
    void OnResetRange();

private:
    void FillSystems();
    void ShowCurrentRow();
    void UpdatePlanSize();
    void OnScaleChanged();
    void OnRangeEdited();
    void OnModelChosen();
    void MakeRangeBar();
    void ShowLock();
    int CurrentKey() const;
    double ScaleNumber() const;
    /// Adds or takes off the zone number z of x as the flag says.
    static double ZoneAdjusted(double x, double zone, int withZone);

    QString m_scaleText = QStringLiteral("1000");
    QString m_modelType;
    int m_withZone = 1;
    int m_sheetIndex = -1;
    QString m_fileText;
    QString m_firstPath;
    QString m_planName;
    KxRect m_planArea;
    KxRect m_systemExtents;
    std::vector<KxRect> m_extents;
    QString m_system;
    std::unique_ptr<KxListCtrl> m_pList;
    QStringList m_systems;
    KxToolBarCtrl m_bar;
    int m_lock = 1;
    std::vector<KxRect> m_ranges;
    QStringList m_modelTypes;
    int m_scope = 0;
    bool m_guard = false;
    QString m_sheetName;
    QString m_sheetScale;

    KXW_DECLARE_MAP();
};
