#pragma once
// KxProfileSCSCatLoadDialog (dialog 17860), "Regelquerschnitt laden": picks a standard cross section from the
// catalogue "SCSProf.DAT" (KxProfileSCSCat, its own, loaded when the dialog is made). The list shows the active
// section of every name; the radios "&Lokal", "&Regional" and "&Global" show where the selected one lies and make
// the version of another location of the same name the active one; a right click on a radio opens the store's
// location menu (copy, move, delete). The preview draws the lines of the selected section. After OK GetResult
// hands out a copy of the selection.

#include "framework/ui/KxDialog.h"

#include <QPolygonF>
#include <QString>

#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxProfileSCSCat;
class KxSCS;
class QPainter;

class KxProfileSCSCatLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17860;
    static constexpr int kList = 17851;
    static constexpr int kGroup = 17852;
    static constexpr int kGlobal = 17853;
    static constexpr int kRegional = 17854;
    static constexpr int kLocal = 17855;
    static constexpr int kPreview = 17857;
    static constexpr int kSelectedLabel = 17858;
    static constexpr int kSelectedName = 17859;

    /// With a name, the active data set of that name becomes the selection. The catalogue's questions go to
    /// `feedback` (null: the program's).
    KxProfileSCSCatLoadDialog(kxw::Wnd* parent, const QString& name, KxFeedback* feedback = nullptr);
    /// The same on a catalogue made by the caller (another installation's folders).
    KxProfileSCSCatLoadDialog(kxw::Wnd* parent, std::unique_ptr<KxProfileSCSCat> catalogue, const QString& name);
    ~KxProfileSCSCatLoadDialog() override;

    /// A copy of the selected section, or null without a selection.
    std::unique_ptr<KxSCS> GetResult() const;
    KxProfileSCSCat& GetCatalogue() const { return *m_catalogue; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The name and scope of the selection (scope -1: none).
    const QString& GetSelectedName() const { return m_selName; }
    int GetSelectedScope() const { return m_selScope; }
    /// The preview's polylines in client coordinates; none when a line of the selection has no points.
    std::vector<QPolygonF> PreviewLines() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// Makes the current row the selection (the list's message 1030).
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A location radio was clicked.
    void OnRadio(unsigned id);

    KXW_DECLARE_MAP();

private:
    void Select(const QString& name, int scope);
    void AddBands();
    void CreateList();
    void FillList();
    void OnSelection();
    void InitOriginTexts();
    void ShowPreview();
    void Paint(QPainter& painter);
    QRect PreviewRect() const;

    std::unique_ptr<KxProfileSCSCat> m_catalogue;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<QObject> m_pEvents;
    std::vector<std::pair<QString, int>> m_rows;
    QString m_selName;
    int m_selScope = -1;
    int m_nRadio = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
