#pragma once
// KxDrawFontDialog: "Schriften zuordnen", the assignment of the ten drawing font slots: each slot a device font
// (the font box) or a vector font file - "DIN 16/17" (SCRIP1.DAT), "Isonorm" (SCRIP2.DAT) or a user-defined file
// SCRIP3.DAT to SCRIP9.DAT ("&Weitere..."). Radios of files not found are disabled. A preview shows the selected
// slot's font. OK stores the assignments in the settings (KxDrawFontAssignments).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxFontBox.h"
#include "objects/KxDrawFontAssignments.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <array>
#include <memory>

class KxDrawFont;
namespace kxw
{
class DC;
}
class KxListCtrl;
class QPainter;

class KxDrawFontDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5170;
    static constexpr int kList = 5171;
    static constexpr int kFontBox = 5172;
    static constexpr int kMore = 5173;
    static constexpr int kOtherFile = 5174;
    static constexpr int kPreview = 5175;
    static constexpr int kFileLabel = 5176;
    static constexpr int kDeviceFont = 5177;
    static constexpr int kDin = 5178;
    static constexpr int kIsonorm = 5179;

    /// `slot`: the row selected first.
    KxDrawFontDialog(int slot, kxw::Wnd* parent);
    ~KxDrawFontDialog() override;

    /// The assignment type of the slot: 1 to 9 a vector font file, else 0 (a device font).
    unsigned GetFontType(int slot) { return m_assignments.GetFontType(slot); }
    /// The assignment text of the slot.
    QString GetFontName(int slot) { return m_assignments.GetFontName(slot); }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxFontBox& GetFontBox() { return m_fontBox; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// The text the font previews show.
    static QString SampleText();
    /// The device font of a preview frame `height` pixels high.
    static QFont SampleFont(const QString& face, int height);
    /// Strokes the sample with the font's current vector font in the context's pen, text height `height` pixels,
    /// its top centre at the point.
    static void DrawVectorSample(kxw::DC& dc, KxDrawFont& font, const QPoint& topCentre, int height);
    /// Paints the preview of the selected slot's assignment into its frame.
    void PaintPreview(QPainter& painter);
    /// Brings the controls in line with the selected row and takes a face typed into the font box.
    void UpdateControls();

    KXW_DECLARE_MAP();

protected:
    void OnDeviceFont();
    void OnDin();
    void OnIsonorm();
    void OnOtherFile();
    void OnMore();
    void OnListClick(kxw::WPARAM, kxw::LPARAM);

private:
    int SelectedSlot() const;
    void Assign(const QString& assignment);
    void EnableFontBox(bool enable);
    void CheckRadio(int id);

    KxDrawFontAssignments m_assignments;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFontBox m_fontBox;
    QString m_strLastFace = QStringLiteral("-");
    std::unique_ptr<KxDrawFont> m_pFont;
    int m_nFirstSlot = 0;
    QString m_strShown = QStringLiteral("-");
    int m_nLastRow = -1;
    int m_bOtherFiles = 0;
    std::unique_ptr<QObject> m_pEvents;
};
