/*
 * Lets the user pick two open documents and a key column range for each, joins them line by line
 * through KxFileJoin and writes the merged lines to a new document. Settings loaded in the
 * constructor fill the controls in OnInitDialog, are read back by ReadOptions and are saved once a
 * join has run to its end. Each preview and its key field mirror each other: a typed key selects
 * columns in the preview, and a selection there rewrites the key. Two flags keep this from
 * looping: m_bInitialised mutes the handlers while the controls are filled, m_bGuard while one
 * side updates the other.
 */
#include "KxFileJoinDialog.h"

#include "KxFileCompareDialog.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace KxFileJoinDialogNs
{
// Settings are stored under this section and the key names bound in the constructor, so renaming
// either one loses what users have saved.
const QString kJoinSection = QStringLiteral("FileMergeDialog");
const QString kJoinDialogModule = QStringLiteral("FileJoin");
// The largest 32-bit signed value, because the spin control takes its range and position as int
// while line numbers are held in 64 bits.
constexpr int kMaxLine = 2147483647;
} // namespace KxFileJoinDialogNs

KXW_REGISTER_RESOURCES(KxFileJoinDialog)
{
    using D = KxFileJoinDialog;
    using namespace kxw::tpl;
    // The selection has to stay visible without focus: while a key is typed in its edit field, the
    // preview shows the columns it covers as a selection.
    const std::uint32_t preview = kxw::ws::EsMultiLine | kxw::ws::EsReadOnly | kxw::ws::EsAutoHScroll | kxw::ws::EsNoHideSel;
    // Each mnemonic letter after an ampersand occurs once in the whole dialog, which is why the
    // second file's labels use other letters than the first's. A new control needs a letter that
    // is still free.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Merge Two Files Line by Line")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(330, 274)
                    .group(-1, u"First file").at(7, 4, 316, 92)
                        .label(D::kFirstNameLabelId, u"&Name").at(14, 16, 30, 8)
                        .dropList(D::kFirstId, Group | TabStop).at(46, 14, 160, 120)
                        .label(-1, u"&Line").at(212, 16, 20, 8)
                        .edit(D::kLine1Id, QString(), Group | TabStop | kxw::Opt{kxw::ws::EsNumber, 0}).at(234, 14, 40, 12)
                        .spin(D::kSpin1Id).at(274, 14, 10, 12)
                        .control(D::kPreview1Id, Kind::Edit, QString(), NoTab | kxw::Opt{preview, 0}).at(14, 32, 302, 36)
                        .label(-1, u"&Key").at(14, 76, 30, 8)
                        .edit(D::kKey1Id, QString(), Group | TabStop).at(46, 74, 60, 12)
                        .check(D::kMark1Id, u"&Mark matching lines", Group | TabStop).at(120, 75, 150, 10).end()
                    .group(-1, u"Second file").at(7, 100, 316, 92)
                        .label(D::kSecondNameLabelId, u"N&ame").at(14, 112, 30, 8)
                        .dropList(D::kSecondId, Group | TabStop).at(46, 110, 160, 120)
                        .label(-1, u"L&ine").at(212, 112, 20, 8)
                        .edit(D::kLine2Id, QString(), Group | TabStop | kxw::Opt{kxw::ws::EsNumber, 0}).at(234, 110, 40, 12)
                        .spin(D::kSpin2Id).at(274, 110, 10, 12)
                        .control(D::kPreview2Id, Kind::Edit, QString(), NoTab | kxw::Opt{preview, 0}).at(14, 128, 302, 36)
                        .label(-1, u"K&ey").at(14, 172, 30, 8)
                        .edit(D::kKey2Id, QString(), Group | TabStop).at(46, 170, 60, 12)
                        .check(D::kMark2Id, u"Ma&rk matching lines", Group | TabStop).at(120, 171, 150, 10).end()
                    .check(D::kCaseId, u"&Case-sensitive comparison", Group | TabStop).at(7, 198, 150, 10)
                    .check(D::kBlanksId, u"Include &blank characters in comparison", Group | TabStop).at(7, 211, 150, 10)
                    .group(-1, u"Merged file").at(165, 194, 158, 50)
                        .check(D::kLineNumbersId, u"Line numbers of s&ource files", Group | TabStop).at(172, 204, 145, 9)
                        .check(D::kKeysId, u"Ke&y", Group | TabStop).at(172, 214, 145, 9)
                        .check(D::kLineFrom1Id, u"Text line from &first file", Group | TabStop).at(172, 224, 145, 9)
                        .check(D::kLineFrom2Id, u"Text line from &second file", Group | TabStop).at(172, 234, 145, 9).end()
                    .progress(D::kProgressId).at(7, 250, 200, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(219, 252, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(273, 252, 50, 14));
}

// Covers the lists and edit fields only. Selections in the previews arrive through Qt signals
// connected in OnInitDialog.
KXW_MAP(KxFileJoinDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxFileJoinDialog::kFirstId, &KxFileJoinDialog::OnFirstChanged)
    .onControl(kxm::CBN_SELCHANGE, KxFileJoinDialog::kSecondId, &KxFileJoinDialog::OnSecondChanged)
    .onControl(kxm::EN_CHANGE, KxFileJoinDialog::kLine1Id, &KxFileJoinDialog::OnLine1Changed)
    .onControl(kxm::EN_CHANGE, KxFileJoinDialog::kLine2Id, &KxFileJoinDialog::OnLine2Changed)
    .onControl(kxm::EN_CHANGE, KxFileJoinDialog::kKey1Id, &KxFileJoinDialog::OnKey1Changed)
    .onControl(kxm::EN_CHANGE, KxFileJoinDialog::kKey2Id, &KxFileJoinDialog::OnKey2Changed);

// No control exists yet, so the loaded values stay in the members until OnInitDialog shows them.
// The ruler is built once here, and its length later serves as the offset of the text line in both
// previews.
KxFileJoinDialog::KxFileJoinDialog(const QList<TaveroDoc*>& documents, TaveroDoc* first, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_documents(documents), m_pFirst(first), m_strRuler(Ruler())
{
    LoadINI(QStringLiteral("LINE1"), &m_nLine1);
    LoadINI(QStringLiteral("KEY1"), &m_strKey1);
    LoadINI(QStringLiteral("MARK1"), &m_nMark1);
    LoadINI(QStringLiteral("LINE2"), &m_nLine2);
    LoadINI(QStringLiteral("KEY2"), &m_strKey2);
    LoadINI(QStringLiteral("MARK2"), &m_nMark2);
    LoadINI(QStringLiteral("CASESENS"), &m_nCaseSensitive);
    LoadINI(QStringLiteral("SHARP"), &m_nBlanks);
    LoadINI(QStringLiteral("LINENUM"), &m_nLineNumbers);
    LoadINI(QStringLiteral("KEYS"), &m_nKeys);
    LoadINI(QStringLiteral("LINEFROM1"), &m_nLineFrom1);
    LoadINI(QStringLiteral("LINEFROM2"), &m_nLineFrom2);
    // Comes after the bindings above, as it names the section that they belong to.
    LoadINI(1, KxFileJoinDialogNs::kJoinSection);
    // Without a given first document the first of the list is taken; with an empty list the
    // pointer stays null.
    if (!m_pFirst && !m_documents.isEmpty())
        m_pFirst = m_documents.first();
}

// Twelve rounds of 20 characters give 240 columns with a digit at every tenth: i = 2 yields
// "----+----1----+----2", i = 10 ends in 9 and 0. With the line end the string has 242 characters.
QString KxFileJoinDialog::Ruler()
{
    QString ruler;
    for (int i = 2; i <= 24; i += 2)
        ruler += QStringLiteral("----+----%1----+----%2").arg((i - 1) % 10).arg(i % 10);
    return ruler + QStringLiteral("\r\n");
}

bool KxFileJoinDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    auto* firstList = GetDlgItemAs<kxw::ComboBox>(kFirstId);
    // The preselected document goes to the top, so that selecting entry 0 below picks it. The rest
    // keep their order.
    QList<TaveroDoc*> order{m_pFirst};
    for (TaveroDoc* doc : m_documents)
        if (doc != m_pFirst)
            order.append(doc);
    // The item data holds the index in m_documents, not the position in the list, since the two
    // differ once the first document has been moved up. DocOf relies on this.
    for (TaveroDoc* doc : order)
        firstList->SetItemData(firstList->AddString(KxFileCompareDialog::EntryText(*doc)), m_documents.indexOf(doc));
    firstList->SetCurSel(0);
    // Needs m_pFirst, which is left out of the second list.
    FillSecondList();
    for (const auto& [spinId, value] : {std::pair{kSpin1Id, m_nLine1}, std::pair{kSpin2Id, m_nLine2}})
        if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(spinId)) {
            spin->SetRange(1, KxFileJoinDialogNs::kMaxLine);
            spin->SetPos(int(std::clamp<qint64>(value, 1, KxFileJoinDialogNs::kMaxLine)));
        }
    SetTextOf(kLine1Id, QString::number(m_nLine1));
    SetTextOf(kLine2Id, QString::number(m_nLine2));
    SetTextOf(kKey1Id, m_strKey1);
    SetTextOf(kKey2Id, m_strKey2);
    SetCheckOf(kMark1Id, m_nMark1);
    SetCheckOf(kMark2Id, m_nMark2);
    SetCheckOf(kCaseId, m_nCaseSensitive);
    SetCheckOf(kBlanksId, m_nBlanks);
    SetCheckOf(kLineNumbersId, m_nLineNumbers);
    SetCheckOf(kKeysId, m_nKeys);
    SetCheckOf(kLineFrom1Id, m_nLineFrom1);
    SetCheckOf(kLineFrom2Id, m_nLineFrom2);
    // A fixed-width font keeps the characters of the shown line under their ruler columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int previewId : {kPreview1Id, kPreview2Id}) {
        kxw::Wnd* preview = GetDlgItem(previewId);
        if (!preview || !preview->GetWidget())
            continue;
        preview->GetWidget()->setFont(fixed);
        // The preview may be either of two Qt text widgets, and both are set up alike. Wrapping is
        // turned off because a folded ruler or line would no longer match column for column.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(preview->GetWidget())) {
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            // The widget is also the context object, so the connection ends when the widget is
            // destroyed.
            QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, [this, previewId] { OnPreviewSelection(previewId); });
        } else if (auto* text = qobject_cast<QTextEdit*>(preview->GetWidget())) {
            text->setLineWrapMode(QTextEdit::NoWrap);
            QObject::connect(text, &QTextEdit::selectionChanged, text, [this, previewId] { OnPreviewSelection(previewId); });
        }
    }
    UpdateToolTips();
    // Set only after all controls are filled, so that the change handlers ignore the values
    // written above. The previews are therefore drawn explicitly afterwards.
    m_bInitialised = true;
    UpdatePreview(kPreview1Id);
    UpdatePreview(kPreview2Id);
    return true;
}

// Maps the selected entry back to its document through the stored index. Gives null when nothing
// is selected or the index lies outside m_documents.
TaveroDoc* KxFileJoinDialog::DocOf(int comboId) const
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(comboId);
    const int selected = list ? list->GetCurSel() : -1;
    return selected < 0 ? nullptr : m_documents.value(static_cast<int>(list->GetItemData(selected)));
}

// Rebuilds the second list without the first document, so a file can't be joined with itself. The
// earlier second choice is kept if it is still listed, otherwise entry 0 is taken. With documents
// A, B, C and C as second, choosing B as first leaves A, C and keeps C; choosing C as first leaves
// A, B and moves to A.
void KxFileJoinDialog::FillSecondList()
{
    auto* secondList = GetDlgItemAs<kxw::ComboBox>(kSecondId);
    secondList->ResetContent();
    int keep = 0;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents[i] == m_pFirst)
            continue;
        const int index = secondList->AddString(KxFileCompareDialog::EntryText(*m_documents[i]));
        secondList->SetItemData(index, i);
        if (m_documents[i] == m_pSecond)
            keep = index;
    }
    secondList->SetCurSel(keep);
    // Read back from the list, because the former second document may just have become the first.
    m_pSecond = DocOf(kSecondId);
}

void KxFileJoinDialog::OnFirstChanged()
{
    if (!m_bInitialised)
        return;
    // Must precede FillSecondList, which filters by m_pFirst. Both previews are redrawn since the
    // second document may change too.
    m_pFirst = DocOf(kFirstId);
    FillSecondList();
    UpdateToolTips();
    UpdatePreview(kPreview1Id);
    UpdatePreview(kPreview2Id);
}

void KxFileJoinDialog::OnSecondChanged()
{
    if (!m_bInitialised)
        return;
    m_pSecond = DocOf(kSecondId);
    UpdateToolTips();
    UpdatePreview(kPreview2Id);
}

void KxFileJoinDialog::OnLine1Changed()
{
    OnLineChanged(kLine1Id);
}

void KxFileJoinDialog::OnLine2Changed()
{
    OnLineChanged(kLine2Id);
}

void KxFileJoinDialog::OnKey1Changed()
{
    OnKeyChanged(kPreview1Id);
}

void KxFileJoinDialog::OnKey2Changed()
{
    OnKeyChanged(kPreview2Id);
}

void KxFileJoinDialog::OnLineChanged(int editId)
{
    if (!m_bInitialised)
        return;
    TaveroDoc* doc = editId == kLine1Id ? m_pFirst : m_pSecond;
    const std::int64_t last = doc ? doc->GetBase().LinesInDoc() : 0;
    if (GetIntOf(editId) > last && last > 0)
        SetTextOf(editId, QString::number(last));
    UpdatePreview(editId == kLine1Id ? kPreview1Id : kPreview2Id);
}

void KxFileJoinDialog::OnKeyChanged(int previewId)
{
    // The guard matters when OnPreviewSelection writes the key: redrawing then would replace the
    // text under the selection the user is making.
    if (m_bInitialised && !m_bGuard)
        UpdatePreview(previewId);
}

void KxFileJoinDialog::UpdateToolTips()
{
    // Shows the full path, or the title for a document that has no path yet, cut to 79 characters.
    for (const auto& [labelId, doc] : {std::pair{kFirstNameLabelId, m_pFirst}, std::pair{kSecondNameLabelId, m_pSecond}})
        if (kxw::Wnd* label = GetDlgItem(labelId); label && label->GetWidget() && doc)
            label->GetWidget()->setToolTip((doc->GetPathName().isEmpty() ? doc->GetTitle() : doc->GetPathName()).left(79));
}

// The ruler and the shown line, the key's columns selected.
void KxFileJoinDialog::UpdatePreview(int previewId)
{
    const bool first = previewId == kPreview1Id;
    TaveroDoc* doc = first ? m_pFirst : m_pSecond;
    auto* preview = GetDlgItemAs<kxw::Edit>(previewId);
    if (!preview || !doc)
        return;
    KxEditBase& text = doc->GetBase();
    QString line;
    if (text.LinesInDoc() > 0) {
        // The field counts from 1, the text from 0. An entry of 0 gives -1 and is clamped to the
        // first line, one past the end to the last.
        const std::int64_t shown = std::clamp<std::int64_t>(GetIntOf(first ? kLine1Id : kLine2Id) - 1, 0, text.LinesInDoc() - 1);
        std::u16string buffer(size_t(text.LineLength(shown, 0)), u' ');
        text.TextOfLine(shown, buffer.data(), std::int64_t(buffer.size()), 0, -1, 0, 0);
        line = QString::fromStdU16String(buffer);
    }
    // Setting text and selection below raises selectionChanged, which would otherwise write a key
    // back into the field being typed in.
    m_bGuard = true;
    preview->SetText(m_strRuler + line);
    KxFileJoin::Key key;
    // Key "3-5" parses to start 2 and width 3, so with the ruler's 242 characters the selection
    // runs from 244 to 247. An unusable key, such as one half typed, just leaves nothing selected.
    if (KxFileJoin::ParseKey(GetTextOf(first ? kKey1Id : kKey2Id), &key)) {
        const int offset = int(m_strRuler.size());
        preview->SetSel(offset + int(key.start), offset + int(key.start + key.width));
    }
    m_bGuard = false;
}

// A selection in a preview becomes that file's key.
void KxFileJoinDialog::OnPreviewSelection(int previewId)
{
    kxw::Wnd* preview = GetDlgItem(previewId);
    // The focus test limits this to selections made in the preview itself.
    if (m_bGuard || !m_bInitialised || !preview || !preview->GetWidget() || !preview->GetWidget()->hasFocus())
        return;
    int start = 0;
    int end = 0;
    GetDlgItemAs<kxw::Edit>(previewId)->GetSel(start, end);
    const int ruler = int(m_strRuler.size());
    // Positions in the ruler and in the text line are brought to the same columns, so the user may
    // select in either: 244 to 247 and 2 to 5 both give "3-5".
    if (start >= ruler)
        start -= ruler;
    if (end >= ruler)
        end -= ruler;
    const int from = start + 1;
    // The end position is exclusive and 0-based, which equals the inclusive 1-based last column. A
    // bare caret at column 4 would give 5 to 4, so the maximum turns it into the single column
    // "5-5".
    const int to = std::max(from, end);
    m_bGuard = true;
    SetTextOf(previewId == kPreview1Id ? kKey1Id : kKey2Id, QStringLiteral("%1-%2").arg(from).arg(to));
    m_bGuard = false;
}

// Moves the bar, then leaves it to the base class to give the return value.
int KxFileJoinDialog::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) {
        bar->SetRange(0, 100);
        bar->SetPos(int(std::lround(percent)));
    }
    return KxDialog::ShowProcess(percent);
}

// Takes the controls over into the members, which SaveINI later stores, then fills the options
// from them. On an unusable key it tells the user, moves to that field and returns false, with the
// dialog left open. The titles are not set here; OnOK adds them.
bool KxFileJoinDialog::ReadOptions(KxFileJoin::Options& options)
{
    m_nLine1 = GetIntOf(kLine1Id);
    m_nLine2 = GetIntOf(kLine2Id);
    m_strKey1 = GetTextOf(kKey1Id);
    m_strKey2 = GetTextOf(kKey2Id);
    m_nMark1 = GetCheckOf(kMark1Id);
    m_nMark2 = GetCheckOf(kMark2Id);
    m_nCaseSensitive = GetCheckOf(kCaseId);
    m_nBlanks = GetCheckOf(kBlanksId);
    m_nLineNumbers = GetCheckOf(kLineNumbersId);
    m_nKeys = GetCheckOf(kKeysId);
    m_nLineFrom1 = GetCheckOf(kLineFrom1Id);
    m_nLineFrom2 = GetCheckOf(kLineFrom2Id);
    KxDialogFeedback feedback(this);
    if (!KxFileJoin::ParseKey(m_strKey1, &options.key1)) {
        feedback.Ask(KxFileJoinDialogNs::kJoinDialogModule, KxFileJoin::kHelpId, 1085, 0, tavero::Text(KxFileJoin::kFirstKeyInvalid));
        GotoDlgCtrl(kKey1Id, 0);
        return false;
    }
    if (!KxFileJoin::ParseKey(m_strKey2, &options.key2)) {
        feedback.Ask(KxFileJoinDialogNs::kJoinDialogModule, KxFileJoin::kHelpId, 1085, 0, tavero::Text(KxFileJoin::kSecondKeyInvalid));
        GotoDlgCtrl(kKey2Id, 0);
        return false;
    }
    options.caseSensitive = m_nCaseSensitive;
    options.blanks = m_nBlanks;
    options.mark1 = m_nMark1;
    options.mark2 = m_nMark2;
    options.lineNumbers = m_nLineNumbers;
    options.keys = m_nKeys;
    options.line1 = m_nLineFrom1;
    options.line2 = m_nLineFrom2;
    return true;
}

void KxFileJoinDialog::OnOK()
{
    // The button can be pressed again while a join runs; that press asks about aborting instead of
    // starting a second join.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    KxFileJoin::Options options;
    if (!ReadOptions(options))
        return;
    KxDialogFeedback feedback(this);
    KxFileJoin join(feedback);
    if (!join.ConfirmWidths(options))
        return;
    // The second list is empty when only one document is open, so there may be no second document
    // to join.
    TaveroDoc* first = DocOf(kFirstId);
    TaveroDoc* second = DocOf(kSecondId);
    if (!first || !second)
        return;
    options.title1 = first->GetTitle();
    options.title2 = second->GetTitle();
    SetTextOf(IDOK, tavero::Text(30701));
    StartProcess(tavero::Text(KxFileJoin::kCancelQuestion), 0);
    // Comes before the join because it can append a line end to either text, and the join should
    // see the completed lines.
    join.CompleteLastLines(first->GetBase(), second->GetBase());
    const KxFileJoin::Result result = join.Join(first->GetBase(), second->GetBase(), options);
    EndProcess(0);
    // A stopped join restores the button text and keeps the dialog open for another try. Nothing
    // is merged, selected or saved in that case.
    if (result.stopped) {
        SetTextOf(IDOK, QStringLiteral("OK"));
        return;
    }
    if (result.hasOutput)
        WriteMerged(result, *first, *second);
    if (options.mark1)
        SelectKeys(*first, options.key1);
    if (options.mark2)
        SelectKeys(*second, options.key2);
    SaveINI(1);
    EndDialog(IDOK);
}

void KxFileJoinDialog::WriteMerged(const KxFileJoin::Result& result, TaveroDoc& first, TaveroDoc& second)
{
    Tavero* app = Tavero::GetTavero();
    m_pMerged = app ? app->NewTextDocument() : nullptr;
    if (!m_pMerged)
        return;
    KxEditBase& text = m_pMerged->GetBase();
    // The merged document takes the sources' encoding when both agree, otherwise encoding 1. It is
    // set before the text goes in.
    const int encoding = first.GetBase().GetEncoding() == second.GetBase().GetEncoding() ? first.GetBase().GetEncoding() : 1;
    text.SetEncoding(encoding, 0);
    text.SetEOLType(13);
    text.SelReplace(0, 0, 0, 0, result.output.data(), std::int64_t(result.output.size()), 0);
    text.SetModified(1);
    m_pMerged->SetTitle(tavero::Text(30702));
    // The text and the document each carry their own modified flag, and both are set.
    m_pMerged->SetModifiedFlag(true);
    if (TaveroView* view = m_pMerged->GetFirstEditView()) {
        view->ResetSel();
        view->GotoLineCol(0, 0, 1, 0);
        view->update();
    }
}

// Selects the key's columns from the first line to the last, in the document's first view. An
// empty text or a document without a view is left alone. Key "3-5" spans columns 2 to 5, the end
// being start plus width.
void KxFileJoinDialog::SelectKeys(TaveroDoc& doc, const KxFileJoin::Key& key)
{
    TaveroView* view = doc.GetFirstEditView();
    const std::int64_t last = doc.GetBase().LinesInDoc();
    if (!view || last <= 0)
        return;
    view->SetSel(0, key.start, last - 1, key.start + key.width, 2, 0);
    view->update();
}
