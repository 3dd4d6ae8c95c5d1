#pragma once
// KxPrismTargetDialog: dialog 21840 "Prisma / Zielzeichen", one prism or target plate: its number (1 to 99,
// editable only for a new record) and a list of name, addition correction and the heights t1, t2, t3 (mm). The
// selected row is shown in a label and an edit below the list; typing there changes the row. The dimension of
// the selected height is the highlight of the sketch (0 none, 1 t1, 2 t2, 3 t3).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <array>
#include <memory>

class KxListCtrl;
class KxSketchCtrl;

class KxPrismTargetDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21840;
    static constexpr int kNumberId = 21844;
    static constexpr int kSketchId = 21841;
    static constexpr int kListId = 21843;
    static constexpr int kRowLabelId = 21842;
    static constexpr int kRowValueId = 21808;
    /// Addition correction, t1, t2, t3 (mm).
    using Values = std::array<double, 4>;

    KxPrismTargetDialog(int number, const Values& values, const QString& name, bool numberEditable,
                        kxw::Wnd* parent);
    ~KxPrismTargetDialog() override;

    /// Top-left corner of the window (screen) when it opens.
    void SetPosition(const QPoint& topLeft) { m_position = topLeft; }
    int GetNumber() const { return m_number; }
    const Values& GetValues() const { return m_values; }
    const QString& GetName() const { return m_name; }
    int GetHighlight() const { return m_highlight; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowRow(int row);
    /// The value rows hold numbers; else the message, the first row that does not shown, and false.
    bool ValuesAreNumbers();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A value edited in the list is shown in the row's edit.
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnValueChanged();

    int m_number;
    Values m_values;
    QString m_name;
    bool m_numberEditable;
    int m_highlight = 0;
    int m_row = 0;
    std::optional<QPoint> m_position;
    bool m_showing = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxSketchCtrl> m_pSketch;
};
