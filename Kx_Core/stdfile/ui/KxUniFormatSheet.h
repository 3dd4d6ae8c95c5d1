#pragma once
// KxUniFormatSheet: the sheet both user format editors share (KxUniCorDialog, KxUniGeoDialog). It works on a sample
// file chosen by the user (its path, its lines counted and its line end, what the page "Format" reads), remembers
// whether a definition was loaded and a write test done, opens at a given place with the title of a new or an edited
// format, refuses OK with a message of the module "UserFmt" on the page concerned, and looks a name up in the user
// scope of its formats. While it exists, the application's edit parameter 4 is 1.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class KxData;

class KxUniFormatSheet : public KxPropertySheet
{
public:
    ~KxUniFormatSheet() override;

    const QString& GetSamplePath() const { return m_strSamplePath; }
    /// Lines of the sample file, counted up to the editor's limit.
    std::int64_t GetLineCount() const { return m_nLineCount; }
    char16_t GetLineEnd() const { return m_cLineEnd; }
    int IsDefinitionLoaded() const { return m_bDefinitionLoaded; }
    int IsWriteTestDone() const { return m_bWriteTestDone; }
    /// Where the sheet opens (null: where the platform puts it).
    void SetPosition(const QPoint* position);
    /// The sample line read with the current definition and written back; empty when refused.
    virtual QString WriteTest() = 0;

protected:
    /// lineLimit: the sample file's lines are counted up to it (0: all).
    KxUniFormatSheet(kxw::Wnd* parent, unsigned sessionId, const QString& samplePath, KxData* collection,
                     std::int64_t lineLimit);

    /// The separator that the sample file's last line proposes for a free format (empty: none, or fixed columns).
    QString ProposedSeparator(int fixedColumns) const;
    /// The sheet's part of OnInitDialog after the pages were told: the place, the title, the size and the buttons.
    bool InitSheet(unsigned newTitle, unsigned editTitle);
    /// Message of the module "UserFmt" with the page made active first.
    void Refuse(kxw::PropertyPage* page, unsigned picture, unsigned flags, unsigned textId,
                const QString& argument = QString());
    /// True when the name exists in the user scope of the formats of the section (a collection made for the look-up
    /// when the sheet has none).
    bool NameInUserScope(const QString& section, const QString& name) const;

    int m_bWriteTestDone = 0;
    int m_bDefinitionLoaded = 0;

private:
    QString m_strSamplePath;
    std::int64_t m_nLineCount = 0;
    char16_t m_cLineEnd = 13;
    KxData* m_pCollection = nullptr;
    std::optional<QPoint> m_position;
    unsigned m_nSavedEditParam = 0;
};
