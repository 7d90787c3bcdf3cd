#pragma once

#include "core/lists/ListColors.h"
#include "core/settings/FontRecord.h"

#include <QDialog>

class CProfile;
class QColor;
class QFont;
class QGroupBox;
class QPushButton;
class QTableWidget;

// "Colors and Font": the six row colours and the font of a list's colour section, with a preview
// of 40 rows. OK writes them to the profile; Cancel writes nothing.
class CListCtrlVisualSetupDlg : public QDialog
{
    Q_OBJECT
public:
    // The six pickers, named after their slots (objectName "backOdd" ... "textSpecial").
    enum Slot
    {
        BackOdd,
        TextOdd,
        BackEven,
        TextEven,
        BackSpecial,
        TextSpecial
    };

    CListCtrlVisualSetupDlg(CProfile& profile, const QString& section, bool special,
                            QWidget* parent = nullptr);

    // What a picker or the font dialog hands back; the preview follows at once.
    void SetColor(Slot slot, const QColor& color);
    QColor ColorOf(Slot slot) const;
    void SetFont(const QFont& font);
    const FontRecord& Font() const { return m_font; }
    QTableWidget* Preview() const { return m_preview; }
    QGroupBox* SpecialGroup() const { return m_specialGroup; }

    void accept() override;

private:
    QPushButton* AddPicker(Slot slot, const QString& text, QWidget* parent);
    void PickColor(Slot slot);
    void ChooseFont();
    void Recolor();
    quint32& ValueOf(Slot slot);

    CProfile& m_profile;
    QString m_section;
    bool m_special;
    ListColors m_colors;
    FontRecord m_font;
    QPushButton* m_pickers[6] = {};
    QGroupBox* m_specialGroup = nullptr;
    QTableWidget* m_preview = nullptr;
};
