#pragma once
// KxFileCompareDialog: "Compare Two Files" (30680): the old and the new document among the open ones, the colours
// of deleted and inserted lines, and the options of the comparison (retain syntax colouring, case-sensitive, mark
// lines that differ only in blanks). The colours and the two comparison options are kept in the section
// "FileCompareDialog" of the user's settings and saved on OK.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QList>
#include <cstdint>

class TaveroDoc;

class KxFileCompareDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30680;
    static constexpr int kOldLabelId = 30683;
    static constexpr int kOldId = 30684;
    static constexpr int kNewLabelId = 30685;
    static constexpr int kNewId = 30686;
    static constexpr int kDeletedId = 30687;
    static constexpr int kInsertedId = 30688;
    static constexpr int kDeletedSampleId = 30689;
    static constexpr int kInsertedSampleId = 30690;
    static constexpr int kRetainId = 30691;
    static constexpr int kCaseId = 30692;
    static constexpr int kExactId = 30693;

    /// documents: the open documents in list order; newDoc may be null.
    KxFileCompareDialog(const QList<TaveroDoc*>& documents, TaveroDoc* oldDoc, TaveroDoc* newDoc, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    TaveroDoc* GetOldDoc() const { return m_pOld; }
    TaveroDoc* GetNewDoc() const { return m_pNew; }
    std::uint32_t GetDeletedColor() const { return m_nDeletedColor; }
    std::uint32_t GetInsertedColor() const { return m_nInsertedColor; }
    int GetRetain() const { return m_nRetain; }
    int GetCaseSensitive() const { return m_nCaseSensitive; }
    int GetExact() const { return m_nExact; }

    /// The stored colours and options without the dialog (the command line's comparison).
    void LoadStored();
    /// A combo entry: the path shortened to 32 characters, or the title of an unsaved document.
    static QString EntryText(const TaveroDoc& doc);

    KXW_DECLARE_MAP();

private:
    void FillNewList(int lastRemoved);
    void OnOldChanged();
    void OnNewChanged();
    void UpdateRetain();
    void UpdateToolTips();
    void PaintSamples();
    void OnDeletedColor();
    void OnInsertedColor();
    TaveroDoc* DocOf(int comboId) const;

    QList<TaveroDoc*> m_documents;
    TaveroDoc* m_pOld = nullptr;
    TaveroDoc* m_pNew = nullptr;
    std::uint32_t m_nDeletedColor = 0x8080FF;
    std::uint32_t m_nInsertedColor = 0x80FFFF;
    int m_nRetain = 0;
    int m_nCaseSensitive = 1;
    int m_nExact = 1;
};
