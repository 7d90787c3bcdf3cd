/*
 * Edits the six row colours and the font of one list section. The colours and font are read from
 * the profile on construction, and six picker buttons and a font button change copies held in the
 * dialog. After each change, Recolor refreshes the picker swatches and a 40-row preview. Colours
 * that are shown and picked go through ThemedColors, so the dialog works with the colours the list
 * actually paints. Only accept writes the values back, as six integers and a font record under the
 * same section.
 */
#include "gui/lists/ListCtrlVisualSetupDlg.h"

#include "core/settings/Profile.h"
#include "gui/lists/ListFonts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewRows = 40;
// Zero-based preview rows 7 to 10, shown as rows 8 to 11, use the special colours when the list
// has special rows.
constexpr int kFirstSpecialRow = 7;
constexpr int kLastSpecialRow = 10;

// Indexed by Slot, so this order must match the enum.
const char* const kSlotNames[] = {"backOdd", "textOdd", "backEven", "textEven", "backSpecial", "textSpecial"};

QIcon Swatch(const QColor& color)
{
    // Draws a 28 by 14 swatch with a grey border; the rectangle is shrunk by one pixel so its
    // right and bottom edges stay inside the pixmap.
    QPixmap pixmap(28, 14);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

CListCtrlVisualSetupDlg::CListCtrlVisualSetupDlg(CProfile& profile, const QString& section, bool special,
                                                 QWidget* parent)
    : QDialog(parent), m_profile(profile), m_section(section), m_special(special),
      m_colors(lists::ReadListColors(profile, section)), m_font(settings::ReadFontRecord(profile, section))
{
    setObjectName(QStringLiteral("listColorsDialog"));
    setWindowTitle(QStringLiteral("Colors & Fonts (%1)").arg(section));

    auto* even = new QGroupBox(QStringLiteral("Even Row Colors"), this);
    auto* evenLayout = new QHBoxLayout(even);
    evenLayout->addWidget(AddPicker(BackEven, QStringLiteral("Back "), even));
    evenLayout->addWidget(AddPicker(TextEven, QStringLiteral("Text"), even));
    auto* odd = new QGroupBox(QStringLiteral("Odd Row Colors"), this);
    auto* oddLayout = new QHBoxLayout(odd);
    oddLayout->addWidget(AddPicker(BackOdd, QStringLiteral("Back"), odd));
    oddLayout->addWidget(AddPicker(TextOdd, QStringLiteral("Text"), odd));
    m_specialGroup = new QGroupBox(QStringLiteral("Special Row Colors"), this);
    auto* specialLayout = new QHBoxLayout(m_specialGroup);
    specialLayout->addWidget(AddPicker(BackSpecial, QStringLiteral("Back"), m_specialGroup));
    specialLayout->addWidget(AddPicker(TextSpecial, QStringLiteral("Text"), m_specialGroup));
    auto* fontGroup = new QGroupBox(QStringLiteral("Font Face && Size"), this);
    auto* fontLayout = new QHBoxLayout(fontGroup);
    auto* fontButton = new QPushButton(QStringLiteral("Font..."), fontGroup);
    fontButton->setObjectName(QStringLiteral("fontButton"));
    connect(fontButton, &QPushButton::clicked, this, &CListCtrlVisualSetupDlg::ChooseFont);
    fontLayout->addWidget(fontButton);
    // Without special rows the special pickers are disabled and hidden, but they still exist, so
    // every slot has a button.
    if (!m_special) {
        m_specialGroup->setEnabled(false);
        m_specialGroup->hide();
    }

    auto* previewGroup = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    m_preview = new QTableWidget(kPreviewRows, 2, previewGroup);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setTabKeyNavigation(false);
    m_preview->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Column")});
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    m_preview->setShowGrid(false);
    m_preview->horizontalHeader()->setStretchLastSection(true);
    m_preview->setColumnWidth(0, 50);
    // The preview shows the rows as the list paints them.
    const ListColors shown = lists::ThemedColors(m_colors, palette());
    for (int row = 0; row < kPreviewRows; ++row) {
        const bool specialRow = m_special && row >= kFirstSpecialRow && row <= kLastSpecialRow;
        // The row numbers shown are row + 1, so even indexes are the odd rows: index 0 shows as
        // row 1, labelled "Odd Row".
        const QString kind = specialRow ? QStringLiteral("Special")
                                        : (row % 2 == 0 ? QStringLiteral("Odd") : QStringLiteral("Even"));
        // The items are created here once; Recolor only restyles them.
        m_preview->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        m_preview->setItem(row, 1, new QTableWidgetItem(kind + QStringLiteral(" Row")));
    }
    previewLayout->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CListCtrlVisualSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CListCtrlVisualSetupDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(even, 0, 0);
    grid->addWidget(odd, 0, 1);
    grid->addWidget(m_specialGroup, 1, 0);
    grid->addWidget(fontGroup, 1, 1);
    grid->addWidget(previewGroup, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
    resize(420, 460);
    // Applies the initial swatches, font and preview colours.
    Recolor();
}

QPushButton* CListCtrlVisualSetupDlg::AddPicker(Slot slot, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Each picker's object name is its slot name, so it can be found by name.
    button->setObjectName(QString::fromLatin1(kSlotNames[slot]));
    connect(button, &QPushButton::clicked, this, [this, slot] { PickColor(slot); });
    // Kept so Recolor can set the swatch icons.
    m_pickers[slot] = button;
    return button;
}

quint32& CListCtrlVisualSetupDlg::ValueOf(Slot slot)
{
    // slot / 2 picks the colour pair and slot % 2 picks back or text: TextEven (3) gives pair 1
    // and its text.
    ColorPair& pair = m_colors[RowColors(int(slot) / 2)];
    return int(slot) % 2 == 0 ? pair.back : pair.text;
}

QColor CListCtrlVisualSetupDlg::ColorOf(Slot slot) const
{
    // Returns the colour as ThemedColors resolves it against the palette, which is the one the
    // swatch and preview show, rather than the raw stored value.
    const ColorPair pair = lists::ThemedColors(m_colors, palette())[RowColors(int(slot) / 2)];
    return lists::ToQColor(int(slot) % 2 == 0 ? pair.back : pair.text);
}

void CListCtrlVisualSetupDlg::SetColor(Slot slot, const QColor& color)
{
    // A change starts from the colours shown, so the other five stay as the user sees them.
    m_colors = lists::ThemedColors(m_colors, palette());
    ValueOf(slot) = lists::FromQColor(color);
    Recolor();
}

void CListCtrlVisualSetupDlg::SetFont(const QFont& font)
{
    // The record's own colour is kept here; accept replaces it with the odd-row text colour.
    m_font = lists::RecordFromFont(font, m_font.color);
    Recolor();
}

void CListCtrlVisualSetupDlg::PickColor(Slot slot)
{
    const QColor chosen = QColorDialog::getColor(ColorOf(slot), this);
    // An invalid colour means the colour dialog was cancelled, so nothing changes.
    if (chosen.isValid())
        SetColor(slot, chosen);
}

void CListCtrlVisualSetupDlg::ChooseFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, lists::FontFromRecord(m_font), this);
    // A cancelled font dialog leaves the font as it was.
    if (ok)
        SetFont(chosen);
}

void CListCtrlVisualSetupDlg::Recolor()
{
    // All six pickers exist, including hidden special ones, so each gets a swatch.
    for (int slot = 0; slot < 6; ++slot)
        m_pickers[slot]->setIcon(Swatch(ColorOf(Slot(slot))));
    const QFont font = lists::FontFromRecord(m_font);
    m_preview->setFont(font);
    // Each row is the font's height plus 6 pixels, so the row height follows the chosen font.
    m_preview->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    // The preview shows the rows as the list paints them.
    const ListColors shown = lists::ThemedColors(m_colors, palette());
    for (int row = 0; row < kPreviewRows; ++row) {
        const bool specialRow = m_special && row >= kFirstSpecialRow && row <= kLastSpecialRow;
        // Special rows take precedence over the odd/even alternation.
        const ColorPair pair =
            shown[specialRow ? RowColors::Special : (row % 2 == 0 ? RowColors::Odd : RowColors::Even)];
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = m_preview->item(row, column);
            item->setBackground(lists::ToQColor(pair.back));
            item->setForeground(lists::ToQColor(pair.text));
            item->setFont(font);
        }
    }
}

void CListCtrlVisualSetupDlg::accept()
{
    const auto write = [this](const char* key, quint32 value) {
        // Each colour is written as a profile int under the section with the given key.
        m_profile.WriteProfileInt(m_section, QString::fromLatin1(key), int(value));
    };
    write("Row Text Odd", m_colors[RowColors::Odd].text);
    write("Row Text Even", m_colors[RowColors::Even].text);
    write("Row Back Odd", m_colors[RowColors::Odd].back);
    write("Row Back Even", m_colors[RowColors::Even].back);
    write("Row Back Special", m_colors[RowColors::Special].back);
    write("Row Text Special", m_colors[RowColors::Special].text);
    FontRecord font = m_font;
    // The stored font record carries the odd-row text colour.
    font.color = m_colors[RowColors::Odd].text;
    settings::WriteFontRecord(m_profile, font, m_section);
    QDialog::accept();
}
