#pragma once
// KxLineInfosDialog: "Objektart für Linie %s", the choice of a line's object type from the list of all object types
// of the application's table with their presentation (code, description, line type, spline, pattern, colour, weight,
// layer), filtered by a line type and with a sample of the chosen line type. "&Neu..." adds an object type for the
// chosen line type, named after it, to the table and takes it. The dialog keeps its size and column widths in section
// "LineInfosDlg". It answers the object-type table's line decisions (KxLineInfosDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxLineType;
class KxListCtrl;
class KxObjectType;
class KxPaintClickFilter;
class QPainter;

class KxLineInfosDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7060;
    /// Control ids.
    enum : int
    {
        kList = 6986,
        kSampleLabel = 6990,
        kLineTypes = 6960,
        kSample = 6961,
        kNew = 7002,
    };

    /// current: the line's object type (may be null).
    KxLineInfosDialog(const QString& lineName, KxObjectType* current, kxw::Wnd* parent, kxw::Wnd* position);
    ~KxLineInfosDialog() override;

    /// The chosen type (null while no row is selected).
    KxObjectType* GetObjectType() const { return m_pType; }
    /// The line type of the list filter or of the chosen type, drawn as the sample.
    KxLineType* GetLineType() const { return m_pLineType; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    /// "&Neu...": a new object type for the current line type.
    void OnNew();
    /// A line type (or "Alle") chosen in the box: the list is filtered and its first row taken.
    void OnLineTypeChosen();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

private:
    void FillList(const KxLineType* filter);
    void FillLineTypes();
    /// The selected row's type becomes current, its line type (else its layer's) the sample's.
    void TakeSelection();
    void UpdateSample();
    /// The line type of the sample, in the chosen type's colour (black without one), into the rectangle of 6961.
    void PaintSample(QPainter& painter) const;

    QString m_strLineName;
    kxw::Wnd* m_pPosition;
    KxObjectType* m_pType;
    KxLineType* m_pLineType;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pPaint;
    double m_dFactor = 2.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bInitialised = false;
};
