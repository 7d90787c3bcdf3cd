/*
 * Builds the open and save-as project dialogs; each is given a default size, then its kept
 * placement, which is saved again on destruction under its own name. The open dialog shows a
 * sorted list of the given projects plus Browse, which records a chosen file path and closes as
 * cancelled so the caller reads the path instead of a selection. The save-as dialog pairs a
 * persistent name box with the sorted project list; picking a list entry copies it into the box,
 * and accept checks the typed name against the projects before closing.
 */
#include "gui/widgets/ProjectDialogs.h"

#include "core/app/FrameUi.h"
#include "core/app/ProjectNameCheck.h"
#include "core/settings/Profile.h"
#include "core/text/TextFiles.h"
#include "gui/widgets/DialogPlacement.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOpenSection = QStringLiteral("Project Open Dialog");
const QString kSaveAsSection = QStringLiteral("Project Save As Dialog");

} // namespace

CProjectOpenDlg::CProjectOpenDlg(CProfile& profile, IFrameUi& ui, const QStringList& projects,
                                 QWidget* parent)
    : QDialog(parent), m_profile(profile), m_ui(ui)
{
    setObjectName(QStringLiteral("projectOpenDialog"));
    setWindowTitle(QStringLiteral("Open Project"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* text =
        new QLabel(QStringLiteral("Please select a project from the list below or use the browse button "
                                  "to look for more projects."),
                   group);
    text->setWordWrap(true);
    groupLayout->addWidget(text);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->addItems(projects);
    // Sorting changes only the display; SelectedName returns the item's text, not an index into
    // projects.
    m_list->sortItems();
    groupLayout->addWidget(m_list, 1);
    layout->addWidget(group, 1);

    auto* row = new QHBoxLayout;
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    row->addWidget(browse);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The file pattern remembered for this extension gives the start folder, and the folder of
        // a chosen file is remembered for the next time.
        const QString extension = QStringLiteral("dvq3");
        m_browsedPath =
            m_ui.ChooseOpenFile(QStringLiteral("Open"), QStringLiteral("DVQ3 Files (*.dvq3)"),
                                text::FolderPart(text::RememberedFilePattern(m_profile, extension)));
        // An empty path means the file dialog was cancelled, and the Open dialog then stays open.
        if (!m_browsedPath.isEmpty()) {
            text::RememberFileFolder(m_profile, extension, m_browsedPath);
            reject(); // closes as cancelled; the frame opens the chosen file
        }
    });
    resize(380, 320);
    RestoreDialogPlacement(this, m_profile, kOpenSection);
}

CProjectOpenDlg::~CProjectOpenDlg()
{
    SaveDialogPlacement(this, m_profile, kOpenSection);
}

QString CProjectOpenDlg::SelectedName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, so both are checked; nothing selected gives
    // an empty name, which the caller treats as no choice.
    return item && item->isSelected() ? item->text() : QString();
}

CProjectSaveAsDlg::CProjectSaveAsDlg(CProfile& profile, IFrameUi& ui, const QStringList& projects,
                                     QWidget* parent)
    : QDialog(parent), m_profile(profile), m_ui(ui), m_projects(projects)
{
    setObjectName(QStringLiteral("projectSaveAsDialog"));
    setWindowTitle(QStringLiteral("Save Project As"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Type in the new project name"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // The name box keeps its history in the "Project Names" section, with 20 as its item limit and
    // trimming on.
    m_nameBox = new CPersistentComboBox(profile, QStringLiteral("Project Names"), 20, true, group);
    m_nameBox->setObjectName(QStringLiteral("projectNameBox"));
    // The box's constructor restores the last kept edit text; clearing it makes the dialog start
    // with an empty name.
    m_nameBox->setEditText(QString());
    groupLayout->addWidget(m_nameBox);
    layout->addWidget(group);
    auto* text = new QLabel(QStringLiteral("Existing projects (in data store directory)..."), this);
    layout->addWidget(text);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->addItems(projects);
    m_list->sortItems();
    layout->addWidget(m_list, 1);
    // With no projects the label and the list are greyed out.
    text->setEnabled(!projects.isEmpty());
    m_list->setEnabled(!projects.isEmpty());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CProjectSaveAsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Choosing an existing project puts its name in the box, ready to be saved over.
    connect(m_list, &QListWidget::currentTextChanged, m_nameBox, &QComboBox::setEditText);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CProjectSaveAsDlg::accept);
    resize(380, 360);
    RestoreDialogPlacement(this, m_profile, kSaveAsSection);
}

CProjectSaveAsDlg::~CProjectSaveAsDlg()
{
    SaveDialogPlacement(this, m_profile, kSaveAsSection);
}

void CProjectSaveAsDlg::accept()
{
    // The typed text is read first because CommitText reloads the box and clears the edit line
    // when the history refuses the text; it is put back so that a refused or rejected name stays
    // visible for correction.
    const QString typed = m_nameBox->currentText();
    // The name enters the history before it is checked, so an invalid or declined name is
    // remembered too.
    m_nameBox->CommitText();
    m_nameBox->setEditText(typed);
    const ProjectNameCheck check = app::CheckProjectSaveName(typed, m_projects);
    // An invalid name shows a message and leaves the dialog open.
    if (check.result == ProjectNameCheck::Result::Invalid) {
        m_ui.ShowMessage(app::kInvalidProjectName);
        return;
    }
    // Overwriting an existing project needs a Yes; No or Cancel returns with the dialog still
    // open.
    if (check.result == ProjectNameCheck::Result::AskOverwrite &&
        m_ui.Ask(app::OverwriteQuestion(check.name)) != IFrameUi::Answer::Yes)
        return;
    // The cleaned name from the check, not the typed text, becomes the result.
    m_name = check.name;
    QDialog::accept();
}
