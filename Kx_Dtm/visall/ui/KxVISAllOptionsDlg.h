#pragma once
// KxVISAllOptionsDlg (dialog 18543), "Optionen zur 3D-Darstellung": the mapping of every object type to its VIS-All
// symbol and profile (KxVisAllMapping) - the defaults file "VISAll.dat", the choices stored in section
// "VISAllOptionDialog", the symbol and profile lists of VIS-All's template store. Shown, it lists the object types
// with their mapping; the row selected is edited through the two combos, the three edits and the colour (a double
// click in the colour column); "Standard&werte" resets to the defaults, "Nur verwendete Objektarten anzeigen" keeps
// the types the project uses; OK stores every row. Beside the VIS-All choices the dialog shows the suite's own symbol
// of the object type (name, size, rotation and the drawn symbol), the VIS-All colour in a field that a click changes,
// and previews of the chosen symbol and profile (the "Images" picture beside a template's file). Its size is kept in
// section "VISAllOptionDialogSize".

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"
#include "platform/KxMessages.h"
#include "visall/KxVisAllMapping.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxObjectType;
class KxObjectTypePreview;
class KxObjectTypes;
class KxPaintClickFilter;
class QPainter;
class KxProject;
class KxVisAllProvider;

class KxVISAllOptionsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18543;
    enum : int
    {
        kList = 18520,
        kGroup = 18521,
        kSuiteSymbolLabel = 18522,
        kSuiteSymbol = 18523,
        kSuiteSizeLabel = 18524,
        kSuiteSize = 18525,
        kSuiteRotationLabel = 18526,
        kSuiteRotation = 18527,
        kSuiteSymbolField = 18528,
        kColorLabel = 18529,
        kColorField = 18530,
        kSymbolLabel = 18531,
        kSymbol = 18532,
        kSymbolHeightLabel = 18533,
        kSymbolHeight = 18534,
        kRotationLabel = 18535,
        kRotation = 18536,
        kSymbolPreview = 18537,
        kProfileLabel = 18538,
        kProfile = 18539,
        kProfileHeightLabel = 18540,
        kProfileHeight = 18541,
        kProfilePreview = 18542,
        kSymbolPreviewLabel = 18547,
        kProfilePreviewLabel = 18548,
        kVisAllGroup = 18560,
        kPreviewGroup = 18561,
        kDefaults = 18584,
        kBottomAnchor = 18586,
        kOnlyUsed = 18587,
    };
    /// The size of the preview pictures in pixels.
    static constexpr int kPreviewWidth = 80;
    static constexpr int kPreviewHeight = 85;
    enum Texts : unsigned
    {
        kListTitles = 18544,
        kListTips = 18545,
        kGroupCaption = 18556,
        kResetQuestion = 18585,
    };

    /// mapping: the export dialog's, kept and filled in place (null: the dialog makes its own).
    KxVISAllOptionsDlg(kxw::Wnd* parent, KxProject& project, KxVisAllProvider& provider, KxVisAllMapping* mapping);
    ~KxVISAllOptionsDlg() override;

    /// The template lists (asked once), the defaults file and the stored choices into the mapping table.
    void LoadSettings(int show, KxFeedback& feedback);
    KxVisAllMapping& GetMapping() { return *m_mapping; }
    /// The mapping made here, for the caller to keep.
    std::unique_ptr<KxVisAllMapping> TakeMapping() { return std::move(m_own); }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    void OnOnlyUsed();
    void OnDefaults();
    void CommitCurrent();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A left click on the colour field opens the colour picker.
    void OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM point);
    /// The VIS-All colour of the row shown (a colour word).
    std::uint32_t GetColor() const { return m_color; }
    /// The picture file of a template entry ("display name|key|path"): the "Images" folder beside its file, the
    /// key and ".jpg".
    static QString PreviewPath(const QString& entry);

private:
    QMap<QString, QString> ReadStored();
    void LoadSize();
    void AddBands();
    void SetUpList();
    void FillList();
    void ShowCurrent();
    void ShowSuiteSymbol(const QString& code);
    void ShowPreviews();
    void ShowPreview(int picture, const KxWideComboBox& box, const QStringList& templates, const QString& current);
    /// Asks for the VIS-All colour; true when one was chosen.
    bool QueryColor();
    void PaintColorField(QPainter& painter) const;
    int SelectedRow() const;

    KxProject& m_project;
    KxVisAllProvider& m_provider;
    /// The application's object types (their symbols and colours); null without one.
    KxObjectTypes* m_objectTypes = nullptr;
    std::unique_ptr<KxVisAllMapping> m_own;
    KxVisAllMapping* m_mapping = nullptr;
    std::unique_ptr<KxListCtrl> m_list;
    KxWideComboBox m_symbolBox;
    KxWideComboBox m_profileBox;
    /// The stored row of each object type, registered for the settings section (sized once, never moved).
    std::vector<QString> m_storedValues;
    int m_onlyUsed = 0;
    std::uint32_t m_color = 0;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.0;
    int m_listBand = -1;
    std::unique_ptr<KxObjectTypePreview> m_suiteSymbol;
    std::unique_ptr<KxPaintClickFilter> m_events;
    /// On while the dialog itself fills the controls: their change notifications are not the user's.
    bool m_updating = false;

    KXW_DECLARE_MAP();
};
