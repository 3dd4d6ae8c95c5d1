#pragma once
// KxSlopeDialog: the modal base of the slope-class dialogs of the terrain model (the slope display
// KxViewSlopeDialog, template 18240, and the slope report KxReportSlopeDialog, template 18260). It holds the slope
// classes - upper limit as the user wrote it, description, colour - and edits them in a list (one row per class and
// an empty last row): "&Bis Neigung" and "Beschreibung" edit the current row, the swatch its colour, ">>" goes to the
// next row (a new one after the last) and sorts the rows by their limits (rows without a limit last), "X" deletes
// the selected rows, "&Laden..." and "&Speichern..." read and write ".CLS" scheme files and "&Farbverlauf..." puts a
// colour ramp into the classes (KxEditGradientSDialog).
//
// Settings (user scope 1): section "KxSlope" with DTMSLOPEMODE, DTMSLOPECOLOR, DTMSLOPEVIEW (the model's slope text
// as it was before the dialog) and FILENAME, loaded by the constructor and saved with the dialog's position when its
// window goes; what an earlier version stored under "DtmSlopeDialog" is taken over once.

#include "display/KxDtmViewSettings.h"
#include "framework/ui/KxDialog.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxPaintClickFilter;
class KxToolTipCtrl;
class QPainter;

namespace kxw
{
class Dlg;
}

class KxSlopeDialog : public KxDialog
{
public:
    static constexpr int kClassSwatch = 18241;
    static constexpr int kList = 18244;
    static constexpr int kLimitLabel = 18245;
    static constexpr int kLimit = 18246;
    static constexpr int kDescriptionLabel = 18247;
    static constexpr int kDescription = 18248;
    static constexpr int kNext = 18249;
    static constexpr int kDelete = 18250;
    static constexpr int kLoad = 18230;
    static constexpr int kSave = 18231;
    static constexpr int kRamp = 18232;
    static constexpr int kGroup = 18261;

    /// current: the model's view settings as they are (their slope text is what the dialog stores when it goes);
    /// feedback: where the messages of the scheme files and the ramp go (null: the program's).
    KxSlopeDialog(unsigned templateId, const KxDtmViewSettings& current, kxw::Wnd* parent, KxFeedback* feedback);
    ~KxSlopeDialog() override;

    /// With a mode of 0 or more takes the colour, mode and classes; then, without classes, the classes of the
    /// stored slope text.
    void SetSlopeClasses(std::int32_t color, int mode, const std::vector<KxDtmSlopeClass>& classes);
    void GetSlopeClasses(std::int32_t& color, int& mode, std::vector<KxDtmSlopeClass>& classes) const;

    /// The class group of both templates ("Neigungsklassen", 236 x 150 dialog units) from the row top down.
    static void AddClassGroup(kxw::Dlg& d, int top);

    /// The order of two rows by the inclinations of their limits; a limit of 0 or less (or none) sorts last.
    static int CompareRows(const QString& a, const QString& b);

    /// The ".CLS" file: the open-file dialog on FILENAME, then the classes of the file (unchanged when it holds
    /// none).
    void LoadScheme();
    /// The rows taken into the classes, the save-file dialog on FILENAME, then the file.
    void SaveScheme();
    /// The slope ramp over the classes (from the first limit, or "0 %", to the last, or "100 %").
    void EditRamp();

    const QString& FileName() const { return m_fileName; }
    KxListCtrl* ClassList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void OnDestroy() override;
    /// Whether the class swatch is painted (the view dialog only in mode 1).
    virtual bool ShowsClassSwatch() const { return true; }
    /// Paints what the derived dialog adds.
    virtual void PaintSwatches(QPainter& painter) const;
    /// A left click that hit no swatch of the derived dialog.
    virtual bool OnSwatchClick(const QPoint& at);
    void PaintSwatch(QPainter& painter, int id, std::int32_t color) const;
    bool ChooseColor(std::int32_t& color);
    KxFeedback& Feedback() const { return m_feedback; }

    std::int32_t m_slopeColor = 0xFFFF;
    int m_mode = 0;
    double m_listFactor = 1.0;

private:
    void FillList();
    void ShowRow(int row);
    QString EditText() const;
    QString RowText(int row) const;
    void ApplyEdit();
    void TakeRows();
    /// The rows in the order of CompareRows (stable).
    void SortRows();
    void OnNext();
    void OnDelete();
    void OnEditChanged();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    const KxDtmViewSettings& m_current;
    KxFeedback& m_feedback;
    std::vector<KxDtmSlopeClass> m_classes;
    QString m_limitText;
    QString m_descriptionText;
    std::int32_t m_classColor = -1;
    QString m_settingsText;
    QString m_fileName;
    bool m_filling = false;
    std::uint64_t m_nextKey = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
