#pragma once
// KxSymbolImportDialog ("Symbole importieren", dialog 10380): turns block definitions of a DXF file into point
// symbols of a symbol table (the symbol editor's second working copy). The user picks the file, whose block names a
// pre-scan lists (KxDxfBlockScan), ticks the blocks, chooses the storage scope, a name prefix (DXF-safe, at most 31
// characters) and either fitting into the unit square or centimetres per DXF unit. The list shows for each block
// its import name and where a symbol of that name exists ("x" under T, L, R, G); OK marks the ticked blocks as new
// (image 1) or overwriting (image 2: the name exists at or above the target scope, or is a built-in symbol), asks
// 10383 before overwriting, and lets the table read the blocks (KxSymbols::LoadFromDXF). Messages: 10384 for a
// scale not above zero without fitting, 10385 for a file without blocks.
//
// Settings: section "SymbolImportDialog" ("SCOPE", "ADJUST", "SCALE", "PREFIX"), written when the import ran.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class KxFeedback;
class KxListCtrl;
class KxSymbols;

class KxSymbolImportDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10380;
    static constexpr int kPath = 10381;
    static constexpr int kChooseFile = 10382;
    static constexpr int kScale = 10383;
    static constexpr int kPrefix = 10384;
    static constexpr int kList = 10385;
    static constexpr int kFit = 10386;
    /// The scope radio buttons "&Temporär" to "&Global" (index 0 to 3, scope 4 - index).
    static constexpr int kTemporaryRadio = 10373;
    static constexpr int kGlobalRadio = 10376;
    static constexpr int kMaxPrefix = 31;
    // Messages (module "SymbDlg") and the list's column titles.
    static constexpr unsigned kColumns = 10380;
    static constexpr unsigned kFilter = 10381;
    static constexpr unsigned kFileTitle = 10382;
    static constexpr unsigned kOverwrite = 10383;
    static constexpr unsigned kScaleNotPositive = 10384;
    static constexpr unsigned kNoBlocks = 10385;
    static constexpr unsigned kWarnings = 10386;
    /// Row images.
    enum Image
    {
        kNone = 0,
        kNew = 1,
        kReplace = 2
    };

    /// `symbols` (not owned) receives the imported symbols; questions go to the feedback (null: the program's).
    KxSymbolImportDialog(KxSymbols* symbols, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxSymbolImportDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Pre-scans the file and lists its blocks (what choosing it in the file dialog does). False when the file
    /// cannot be read; the dialog then stays as it was.
    bool SetFile(const QString& path);
    KxListCtrl* GetList() const { return m_pList.get(); }
    const QString& GetFile() const { return m_strPath; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetScopeButtons();
    void FillList(const QStringList& blocks);
    void UpdateNames();
    /// The block name of a row (its key is the block's place in the file).
    QString BlockOf(int row) const;
    QString ImportName(const QString& block) const;
    /// Image 1 or 2 for each ticked row (0 for the others) and the ticked blocks in row order; true when one of
    /// them would overwrite a symbol.
    bool MarkTicked(QStringList& blocks);
    bool Conflicts(const QString& name, int target) const;
    void EnableOk();

    void OnChooseFile();
    void OnPrefixChange();
    void OnScope(unsigned id);
    void OnFit();
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxSymbols* m_pSymbols;
    KxFeedback* m_pFeedback;
    QString m_strPath;
    QStringList m_blocks;
    QString m_strScale = QStringLiteral("1");
    QString m_strPrefix;
    int m_nScope = 1;
    int m_bFit = 1;
    int m_nStoredScope = 1;
    bool m_bFiltering = false;
    std::unique_ptr<KxListCtrl> m_pList;
    QImage m_images;
};
