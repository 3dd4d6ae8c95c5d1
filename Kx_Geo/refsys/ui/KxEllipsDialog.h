#pragma once
// KxEllipsDialog: dialog 23250 "Ellipsoide": choosing an ellipsoid of the application's ellipsoid table, defining a
// new one and changing the axes of a user-defined one. It works on copies of the table's ellipsoids; OK writes the
// changes back only after every changed ellipsoid has passed the dimension check and the question that names the
// reference systems resting on it. Any of the six fields (a, b, f, 1/f, e², e'²) may be typed; the others follow,
// and a copy always holds b as shown, with three decimals.

#include "framework/ui/KxDialog.h"

#include <memory>
#include <vector>

class KxEllipsoid;
class KxEllipsoids;
class KxListCtrl;
class KxRefSystems;

class KxEllipsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23250;
    enum : int
    {
        kNew = 23240,
        kReport = 23241,
        kMajor = 23250,
        kMinor = 23251,
        kFlattening = 23252,
        kInverseFlattening = 23253,
        kFirstEccentricity = 23254,
        kSecondEccentricity = 23255,
        kList = 23336,
    };

    /// `preselect`: the ellipsoid to select at the start (may be null).
    KxEllipsDialog(KxRefSystems& table, KxEllipsoid* preselect, kxw::Wnd* parent);
    ~KxEllipsDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// After IDOK: the selected ellipsoid of the table (a new one belongs to the table now).
    KxEllipsoid* GetSelectedEllipsoid() const { return m_selected; }
    KxListCtrl* GetList() const { return m_list.get(); }

    void OnNewEllipsoid();
    void OnReport();
    void OnChangeMajor() { OnEdited(kMajor); }
    void OnChangeMinor() { OnEdited(kMinor); }
    void OnChangeFlattening() { OnEdited(kFlattening); }
    void OnChangeInverse() { OnEdited(kInverseFlattening); }
    void OnChangeFirst() { OnEdited(kFirstEccentricity); }
    void OnChangeSecond() { OnEdited(kSecondEccentricity); }

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    void FillList();
    void SelectRow(int row);
    void ShowEllipsoid();
    /// Recomputes the fields that follow from the typed one and hands a and b to a user-defined copy.
    void OnEdited(int id);
    void SetFields(const KxEllipsoid& ellipsoid, int except);
    void PutFields();
    /// Whether the copy is new or differs from its source, and then passes the checks and the question.
    bool CheckCopy(KxEllipsoid& copy, bool& touched);
    /// Yes when no system of the table rests on the ellipsoid, else the answer to message 23252.
    bool AskChangedEllipsoid(const KxEllipsoid& source);
    void TakeOverCopies();

    KxRefSystems& m_table;
    KxEllipsoids* m_ellipsoids;
    KxEllipsoid* m_selected;
    std::unique_ptr<KxListCtrl> m_list;
    QString m_fields[6];
    std::vector<std::unique_ptr<KxEllipsoid>> m_copies;
    /// Off while the dialog writes into the fields itself.
    bool m_updates = false;
};
