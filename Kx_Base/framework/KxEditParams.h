#pragma once
// KxEditParams: the editor's display and behaviour settings, kept once per process and read by every
// editor window, settings page and print path.
//
// 42 numbered parameters, two font names and the positions of the last twelve edited documents. They
// are read from the user's settings file (scope 1) on the first get or set, sections "KxEditCore" and
// "KxEditControl", and written back when the object is destroyed, if anything changed. Colours are
// the RGB value 0x00BBGGRR. Index 12 (insert mode) is never stored.
//
// Text parameters by type: 0 the editor font ("FONTNAME1"), 1 the edit-control font ("FONTNAME" of
// "KxEditControl"), 2 to 13 the document positions "DOCSET01" to "DOCSET12", newest first. A document
// position is the document's name followed by seven comma-separated numbers: top line, caret line,
// caret column, selection mode, selection start, selection end (character positions) and the
// document length in characters (FormatDocSet).
//
// The application holds one object for the life of the program; Current() is the most recently made
// one that still lives. UI thread only.

#include "files/KxPersistence.h"

#include <QString>
#include <array>
#include <cstdint>

class KxEditParams
{
public:
    static constexpr unsigned kCount = 42;       ///< numbered parameters
    static constexpr unsigned kTextTypes = 14;   ///< text parameters: two fonts, twelve documents
    static constexpr int kDocSets = 12;
    static constexpr unsigned kInsertMode = 12;  ///< the parameter that is never stored

    /// `persist`: the settings chain to read and write; null takes the application's
    /// (KxServices::GetPersist) at loading. Without any, the defaults hold and nothing is written.
    explicit KxEditParams(KxPersistence* persist = nullptr);
    /// Writes the parameters when they changed.
    ~KxEditParams();
    KxEditParams(const KxEditParams&) = delete;
    KxEditParams& operator=(const KxEditParams&) = delete;

    /// The most recently constructed object that still lives, or null.
    static KxEditParams* Current();

    /// The numbered parameter; 0 for an index above 41.
    unsigned GetEditParam(unsigned index);
    /// 0 when the value is stored already (or the index is above 41), else stores it, marks the
    /// parameters changed and answers 1.
    int SetEditParam(unsigned index, unsigned value);
    /// Copies the text parameter of types 0 to 13 into `text`; other types leave it unchanged.
    void GetEditParam(unsigned type, QString* text);
    /// Types 0 to 13: 0 when the stored text equals `text` (with case), else stores it, marks the
    /// change and answers 1. Other types: 0.
    int SetEditParam(unsigned type, const QString& text);

    /// Index 0 to 11 of the document position whose name equals `name` without regard to case
    /// (the whole name field), or -1.
    int SeekDocSet(const QString& name);
    /// Makes name + rest the newest document position; an older entry of the same name goes, and
    /// without one the oldest (entry 11) is dropped.
    void InsertDocSet(const QString& name, const QString& rest);
    /// Fields 1 to 3 of entry `index`: `top` the top line, `column` the caret column; answers the
    /// caret line, raised to the top line when that is larger. Missing fields read as 0.
    int64_t ParseDocSetCaret(int index, int64_t* top, int64_t* column);
    /// Fields 4 to 7 of entry `index`: answers the selection mode; the outputs the selection start,
    /// end and the document length. Missing fields read as 0.
    int ParseDocSetSel(int index, int64_t* start, int64_t* end, int64_t* length);
    /// The seven numbers of a document position as the editor writes them behind the name.
    static QString FormatDocSet(int64_t top, int64_t caretLine, int64_t caretColumn, int selMode, int64_t selStart,
                                int64_t selEnd, int64_t length);

private:
    void LoadEditParams();
    void SaveEditParams();
    QString* TextParam(unsigned type);
    /// Number field `field` (1 to 7) of document position `index`; 0 when missing.
    int64_t DocSetField(int index, int field);

    std::array<unsigned, kCount> m_nEditParams{};
    QString m_strEditFont;
    QString m_strControlFont;
    std::array<QString, kDocSets> m_strDocSets;
    int m_bEditParamsLoaded = 0;
    int m_bEditParamsChanged = 0;
    KxPersistence* m_pPersist = nullptr;
    KxPersistBinding m_coreBinding;     ///< declared after the variables it covers
    KxPersistBinding m_controlBinding;
};
