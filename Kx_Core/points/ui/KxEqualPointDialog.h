#pragma once
// KxEqualPointDialog ("Lagegleiche Punkte", dialog 5400): asks for the parameters of the search for
// points at equal positions: the plan tolerance (m), optionally a height tolerance (m), whether only
// the selected points (user slot 1) or all points take part, and whether only points of the same
// object type are compared. Tolerances and switches are kept in section "PointArrayEqualPos"; the
// scope is not kept: with selected points it starts at "selected".

#include "framework/ui/KxDialog.h"

#include <QString>

class KxPointArray;

class KxEqualPointDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5400;

    /// The store whose selection is offered (not owned).
    explicit KxEqualPointDialog(KxPointArray* store, kxw::Wnd* parent = nullptr);

    /// Sets the text of the radio "selected points": with the store's selection count appended.
    void UpdateSelectionText();

    /// After OK: the plan tolerance (m, above 0).
    double GetPlanTolerance() const;
    /// After OK: the height tolerance (m, above 0), -1 when heights are not compared.
    double GetHeightTolerance() const;
    /// After OK: 1 when only the selected points take part.
    int IsSelectedOnly() const { return m_nScope == 0 ? 1 : 0; }
    /// After OK: 1 when only points of the same object type are compared.
    int IsSameTypeOnly() const { return m_bSameType; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    /// The tolerance of the field into *value; false after a message when it is no number above 0.
    bool ReadTolerance(int id, const QString& text, double* value);

    KxPointArray* m_pStore;
    QString m_strPlanTol;
    QString m_strHeightTol;
    int m_bHeightTest = 0;
    int m_nScope = 1;
    int m_bSameType = 0;
    QString m_strSelText;
    double m_dPlanTol = 0.0;
    double m_dHeightTol = -1.0;
};
