#pragma once
// KxNivEditDialog: dialog 22140 "Nivellement bearbeiten", the levelling fieldbook kept by hand. A tree shows the root
// "Feldbuch" (the file page: the file name, "&Laden...", "&Speichern...", the header texts project and crew, the date
// and time formats of settings section "SelTimeDialog", FMTDATE and FMTTIME), one item per line in file or name
// order, and "Neu". On a line (the line page) the line's name and instrument are edited, the line deleted, or its
// sights opened in the sight editor of the chosen type ("&Einfach", "&2-Skalen", "&3-Faden") on a working copy; an
// editor that ends with OK and hands back a changed line puts it in place of the old one (or appends it on "Neu").
// Closing a modified fieldbook asks whether to save it (22182). The data belong to the caller; the dialog replaces,
// appends and removes lines in it.
//
// The sights are edited in the sight grid of the chosen type (KxNivSightGrid::RunEditor) unless another editor was
// installed with SetSightEditor.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <functional>
#include <memory>

class KxNivData;
class KxNivLine;
class KxProject;

namespace kxw
{
class CmdUI;
class TreeCtrl;
} // namespace kxw

class KxNivEditDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22140;
    /// The pictures of the tree (closed book, open book, line, "Neu"), one bitmap per screen resolution.
    static constexpr unsigned kTreeImages = 22141;
    enum : int
    {
        kTreeId = 22142,
        kFileId = 22143,
        kLoadId = 22144,
        kSaveId = 22145,
        kProjectId = 22148,
        kCrewId = 22150,
        kDateFormatId = 22153,
        kTimeFormatId = 22155,
        kLineNameId = 22158,
        kInstrumentId = 22160,
        kToMeasurementId = 22161,
        kDeleteId = 22162,
        kSimpleId = 22164,
        kTwoScaleId = 22165,
        kThreeWireId = 22166,
        kSortId = 22243,
    };
    /// Item data of the root and of "Neu".
    static constexpr std::int64_t kRootNode = -1;
    static constexpr std::int64_t kNewNode = -2;

    /// A sight editor: runs modally on the working line with the editor type (0 simple, 1 two-scale, 2 three-wire)
    /// and the date and time formats; IDOK or IDCANCEL. A changed line goes to `changed`; left empty, the
    /// working line stays as it was.
    using SightEditor = std::function<int(kxw::Wnd* parent, int type, KxNivLine& working,
                                          std::unique_ptr<KxNivLine>& changed, int dateFormat, int timeFormat)>;
    /// Installs the editors (null: the plain row editor).
    static void SetSightEditor(SightEditor editor);

    /// Edits `data` (not owned).
    KxNivEditDialog(KxNivData* data, kxw::Wnd* parent);
    ~KxNivEditDialog() override;

    /// The program's command ("EditNivFieldbook"): a fresh, empty fieldbook of the project (may be null), named
    /// "Unbenannt" until a file is loaded or saved; 1.
    static int Run(kxw::Wnd* parent, KxProject* project);

    kxw::TreeCtrl* GetTree() const { return m_tree.get(); }
    std::int64_t GetCurrentNode() const { return m_currentNode; }
    int GetEditorType() const { return m_editorType; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "Schließen": the line shown taken over, the save question, the formats stored (SaveINI).
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnSelChangedTree(kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnChangeLineName();
    void OnLoad();
    void OnSave();
    void OnToggleSort();
    void OnToMeasurement();
    void OnDeleteLine();
    void OnTypeChanged();
    void OnUpdateDeleteLine(kxw::CmdUI* ui);

    void FillTree();
    bool SelectNode(std::int64_t node);
    void ShowControls();
    void LoadNode(std::int64_t node);
    /// Puts `line` (owned from now on) in place of the line at `node`, or appends it on "Neu"; TRUE in every case.
    bool StoreLine(std::int64_t node, std::unique_ptr<KxNivLine> line);
    /// Takes the typed name and instrument into the current line.
    void CommitCurrentLine();
    /// Whether the caller may go on (saved, not modified, or the user does not want to save).
    bool QuerySave();
    QString GetLineLabel(std::int64_t index) const;
    void SetTypeRadios();

    KxNivData* m_data;
    std::unique_ptr<kxw::TreeCtrl> m_tree;
    KxNivLine* m_currentLine = nullptr;
    std::int64_t m_currentNode = kNewNode;
    int m_sorted = 0;
    bool m_filling = false;
    QString m_project;
    QString m_crew;
    QString m_fileName;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
    QString m_lineName;
    QString m_instrument;
    int m_editorType = 0;
};
