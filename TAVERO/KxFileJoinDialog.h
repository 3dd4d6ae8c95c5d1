#pragma once
// KxFileJoinDialog: "Merge Two Files Line by Line" (30700): the two documents, for each a line shown under a
// column ruler with its key columns selected, the key ranges, the marking of the paired lines, the comparison
// options and the columns of the "Merged File". OK checks the keys (30707, 30708) and their widths (30709), adds
// missing final line ends (30715), runs the join (KxFileJoin) with the progress bar and the cancel question 30714 on
// the OK button, writes the merged table into a new document and selects the key columns in both sources. The
// values live in the section "FileMergeDialog" of the user's settings.
//
// UI thread only.

#include "KxFileJoin.h"
#include "framework/ui/KxDialog.h"

#include <QList>
#include <QString>
#include <cstdint>

class TaveroDoc;

class KxFileJoinDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30700;
    static constexpr int kFirstNameLabelId = 30722;
    static constexpr int kFirstId = 30702;
    static constexpr int kLine1Id = 30703;
    static constexpr int kSpin1Id = 30704;
    static constexpr int kPreview1Id = 30705;
    static constexpr int kKey1Id = 30706;
    static constexpr int kMark1Id = 30707;
    static constexpr int kSecondNameLabelId = 30723;
    static constexpr int kSecondId = 30709;
    static constexpr int kLine2Id = 30710;
    static constexpr int kSpin2Id = 30711;
    static constexpr int kPreview2Id = 30712;
    static constexpr int kKey2Id = 30713;
    static constexpr int kMark2Id = 30714;
    static constexpr int kCaseId = 30715;
    static constexpr int kBlanksId = 30716;
    static constexpr int kLineNumbersId = 30717;
    static constexpr int kKeysId = 30718;
    static constexpr int kLineFrom1Id = 30719;
    static constexpr int kLineFrom2Id = 30720;
    static constexpr int kProgressId = 30721;

    /// documents: the open documents in list order; first: the active view's document.
    KxFileJoinDialog(const QList<TaveroDoc*>& documents, TaveroDoc* first, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    /// The column ruler of the previews: 240 columns, every tenth showing the last digit of its number, and CR LF.
    static QString Ruler();
    /// The merged document of the last join (null when none was made).
    TaveroDoc* GetMergedDoc() const { return m_pMerged; }

    KXW_DECLARE_MAP();

private:
    void FillSecondList();
    void OnFirstChanged();
    void OnSecondChanged();
    void OnLine1Changed();
    void OnLine2Changed();
    void OnKey1Changed();
    void OnKey2Changed();
    void OnLineChanged(int editId);
    void OnKeyChanged(int previewId);
    void OnPreviewSelection(int previewId);
    void UpdatePreview(int previewId);
    void UpdateToolTips();
    TaveroDoc* DocOf(int comboId) const;
    bool ReadOptions(KxFileJoin::Options& options);
    void WriteMerged(const KxFileJoin::Result& result, TaveroDoc& first, TaveroDoc& second);
    void SelectKeys(TaveroDoc& doc, const KxFileJoin::Key& key);

    QList<TaveroDoc*> m_documents;
    TaveroDoc* m_pFirst = nullptr;
    TaveroDoc* m_pSecond = nullptr;
    TaveroDoc* m_pMerged = nullptr;
    qint64 m_nLine1 = 1;
    qint64 m_nLine2 = 1;
    QString m_strKey1 = QStringLiteral("1-16");
    QString m_strKey2 = QStringLiteral("1-16");
    int m_nMark1 = 1;
    int m_nMark2 = 1;
    int m_nCaseSensitive = 1;
    int m_nBlanks = 1;
    int m_nLineNumbers = 1;
    int m_nKeys = 1;
    int m_nLineFrom1 = 1;
    int m_nLineFrom2 = 1;
    bool m_bInitialised = false;
    bool m_bGuard = false;
    QString m_strRuler;
};
