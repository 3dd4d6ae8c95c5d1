#pragma once
// KxFilterDialog ("Launch File with"): the list of file patterns that a double-click always opens in the editor
// (key "FILTER" of section "FilterDialog"); other files go to the desktop's program for them. The list cannot
// be saved empty: OK on an empty edit puts "*.*" there and keeps the dialog open.

#include <QDialog>

class QLineEdit;

class KxFilterDialog : public QDialog
{
public:
    static constexpr const char* kDefaultList =
        "*.A;*.B;*.C;*.CER;*.CNT;*.Cpp;*.DAT;*.DIR;*.DXF;*.E;*.ERR;*.FOR;*.H;*.HLF;*.INF;*.INI;*.INL;*.HPP;*.K;*.L;"
        "*.LOG;*.LST;*.MAK;*.MNU;*.MSG;*.N;*.NEW;*.R;*.RC;*.T;*.TPL;*.TXT;*.V;*.Z;";

    explicit KxFilterDialog(QWidget* parent = nullptr);

    QLineEdit* GetEdit() const { return m_pEdit; }
    void accept() override;

    /// The stored pattern list (the default one for a new user).
    static QString LoadList();
    /// Whether the file name matches the stored list.
    static int MatchesFile(const QString& fileName);

private:
    QLineEdit* m_pEdit;
};
