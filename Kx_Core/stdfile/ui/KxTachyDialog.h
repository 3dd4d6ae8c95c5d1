#pragma once
// KxTachyDialog: the base of the option sheets of total-station coordinate files. Every format has its
// own sheet derived from it, which adds the pages it shows, fills their texts and defaults, keeps
// their values under its settings keys (LoadParameters) and transfers them to the file
// (SaveParameters). The pages: general (KxTachyPage1), coordinates (KxTachyPage2), code and attributes
// (KxTachyPage3), lines (KxTachyPageL) and test (KxTachyPage4).
//
// A format's Open runs the sheet modally when the file shows dialogs, or calls LoadParameters and
// SaveParameters without showing it; cancelling the sheet makes the open fail.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/ui/KxTachyPage1.h"
#include "stdfile/ui/KxTachyPage2.h"
#include "stdfile/ui/KxTachyPage3.h"
#include "stdfile/ui/KxTachyPage4.h"
#include "stdfile/ui/KxTachyPageL.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFile;
class KxPointArray;
class KxStdFile;
class KxTachyFile;

class KxTachyDialog : public KxPropertySheet
{
public:
    /// `load` 1: the sheet configures reading, 0 writing.
    KxTachyDialog(KxFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxTachyDialog() override;

    /// Sets the pages' defaults and loads the sheet's settings into them; nothing here.
    virtual void LoadParameters();
    /// Stores the settings and transfers the page values to the file; false keeps the sheet open.
    virtual bool SaveParameters();
    /// Sample n (from 1): when writing, point n of the file's document points; 0 when reading or when
    /// there is no such point. The validity of the sample.
    virtual std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                         tag_OBJINFO* info);

    /// The document points of the file (a total-station file's), or null.
    KxPointArray* GetPointArray() const;
    int GetLoad() const { return m_nLoad; }
    KxStdFile* GetFile() const { return m_pFile; }
    /// The file object of the format used by the test page (made by a derived sheet), or null.
    KxStdFile* GetPreviewFile() const { return m_pPreview.get(); }

    KxTachyPage1 m_page1;
    KxTachyPage2 m_page2;
    KxTachyPage3 m_page3;
    KxTachyPageL m_pageL;
    KxTachyPage4 m_page4;

    bool OnInitDialog() override;
    /// Ends the sheet with OK only when the active page may be left and SaveParameters succeeds.
    void OnOK() override;

protected:
    /// Adds the pages in the order of every format sheet: general, coordinates, attributes, lines (only with
    /// `lines`), test.
    void AddFormatPages(bool lines);
    /// The sample of an import: `preview` opened plainly on `path` and read record by record up to the n-th record
    /// with a position or a height; its validity, 0 when the file does not open or ends before.
    static std::uint32_t ReadSampleRecord(KxTachyFile& preview, const QString& path, std::int64_t n, char16_t* name,
                                          double* x, double* y, double* z, tag_OBJINFO* info);

    std::unique_ptr<KxStdFile> m_pPreview;
    /// The window title set when the sheet is made (empty: the sheet's own).
    QString m_strTitle;

private:
    KxStdFile* m_pFile = nullptr;
    int m_nLoad = 1;
};
