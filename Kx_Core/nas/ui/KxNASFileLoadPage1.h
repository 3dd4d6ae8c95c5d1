#pragma once
// KxNASFileLoadPage1: the page "Allgemein" (dialog 7511) of the NAS import wizard: the file, the reference systems
// of the file with their point and line counts, the coordinate window of the selected system ("Links unten",
// "Rechts oben", locked until the lock button frees it, reset to the file's extent by the second button), "Mit
// Kennziffer" (eastings with the zone code digit) and the scope in which new object types are stored.
//
// The window and extent of every system follow the code digit flag: a value that carries the zone digit of its
// system's name loses it when the flag is off, one that does not gains it when the flag is on (AdaptCodeDigit).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "geometry/KxRect.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxNASFileLoadDlg;

class KxNASFileLoadPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7511;
    enum : int
    {
        kCrsList = 7501,
        kPath = 7502,
        kScope = 7503,
        kPathLabel = 7515,
        kRangeGroup = 7516,
        kLowerLeft = 7517,
        kUpperRight = 7518,
        kTypesGroup = 7519,
        kScopeLabel = 7520,
        kToolBar = 7522,
        kXMin = 7523,
        kYMin = 7524,
        kXMax = 7525,
        kYMax = 7526,
        kLockButton = 7527,
        kResetButton = 7528,
        kCodeDigit = 7529,
    };

    explicit KxNASFileLoadPage1(KxNASFileLoadDlg& dialog);
    ~KxNASFileLoadPage1() override;

    /// After OK: the code digit flag and the window of the chosen system; the scope of new object types (4
    /// "Temporär" to 1 "Global").
    int GetData(int& codeDigit, KxRect& window) const;
    /// After OK: the name of the chosen reference system.
    const QString& GetChosenCrs() const { return m_chosenCrs; }
    /// The system of the selected row; the class pages show its classes.
    const QString& GetCurrentCrs() const { return m_currentCrs; }
    /// OK: the scope and the chosen row. Always 1.
    int Apply();

    /// x with or without the zone code digit of the system `name` ("GK" and one digit, "UTM" and two).
    static double AdaptCodeDigit(double x, const QString& name, int codeDigit);

    KxListCtrl* GetList() const { return m_list.get(); }
    KxToolBarCtrl& GetToolBar() { return m_toolBar; }
    /// The button handlers, as the tool bar calls them.
    void OnLockRange();
    void OnResetRange();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void InitBands();
    void InitList();
    void FillList();
    void OnCodeDigit();
    void ShowRange();
    void OnRangeChanged();
    void OnListClick(kxw::WPARAM, kxw::LPARAM);
    void ShowLock();
    /// The key of the selected row (the index of its system), -1 without one.
    int SelectedKey() const;

    KxNASFileLoadDlg& m_dialog;
    std::unique_ptr<KxListCtrl> m_list;
    QString m_path;
    QString m_currentCrs;
    QString m_chosenCrs;
    int m_scope = 4;
    KxToolBarCtrl m_toolBar;
    int m_codeDigit = 1;
    int m_lock = 1;
    std::vector<KxRect> m_extents;
    std::vector<KxRect> m_windows;
    std::int64_t m_chosen = -1;
    bool m_shown = false;
};
