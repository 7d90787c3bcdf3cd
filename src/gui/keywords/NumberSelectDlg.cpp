/*
 * Asks for a word-count comparison and a number. Both combo boxes are filled from the settings on
 * first show, so a title, prompt and comparison preset set through Settings() before exec take
 * effect. OK passes both chosen indices to the settings.
 */
#include "gui/keywords/NumberSelectDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CNumberSelectDlg::CNumberSelectDlg(CProfile& profile, QWidget* parent) : QDialog(parent), m_settings(profile)
{
    setObjectName(QStringLiteral("numberSelectDlg"));
    setWindowTitle(CNumberSelectSettings::DefaultTitle());
    m_prompt = new QLabel(CNumberSelectSettings::DefaultPrompt(), this);
    m_comparison = new QComboBox(this);
    m_comparison->setObjectName(QStringLiteral("comparison"));
    m_number = new QComboBox(this);
    m_number->setObjectName(QStringLiteral("number"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(m_comparison, 1);
    row->addWidget(m_number);
    row->addWidget(new QLabel(QStringLiteral("words"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

void CNumberSelectDlg::showEvent(QShowEvent* event)
{
    // The items are added only here, once, so a second show keeps the boxes as they are.
    if (!m_prepared) {
        m_prepared = true;
        const ChoiceList comparisons = m_settings.ComparisonChoices();
        m_comparison->addItems(comparisons.items);
        m_comparison->setCurrentIndex(comparisons.selected);
        // A disabled comparison box keeps the preselected comparison.
        m_comparison->setEnabled(comparisons.enabled);
        if (!m_settings.title.isEmpty())
            setWindowTitle(m_settings.title);
        if (!m_settings.prompt.isEmpty())
            m_prompt->setText(m_settings.prompt);
        const ChoiceList numbers = m_settings.NumberChoices();
        m_number->addItems(numbers.items);
        m_number->setCurrentIndex(numbers.selected);
    }
    QDialog::showEvent(event);
}

void CNumberSelectDlg::accept()
{
    // Indices, not texts, go to the settings; Comparison() and Number() read the result back from
    // there.
    m_settings.Accept(m_comparison->currentIndex(), m_number->currentIndex());
    QDialog::accept();
}
