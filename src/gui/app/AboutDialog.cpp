/*
 * Builds the about box from three stacked parts. The top row holds the application icon at 64
 * pixels, the tagline and the site link. Next comes a group with the product name in bold 20-pixel
 * Arial and two lines of description. The bottom row holds the build-date link and the Close
 * button. Neither link is opened here: both labels' linkActivated signals are relayed as the
 * dialog's LinkActivated signal, so the receiver decides what to do with the address.
 */
#include "gui/app/AboutDialog.h"

#include "core/app/BuildDate.h"
#include "core/app/WebLinks.h"
#include "gui/widgets/CommandIcons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setPixmap(ApplicationIcon().pixmap(64, 64));
    top->addWidget(logo);
    auto* tagline = new QLabel(QStringLiteral("Keyword research workbench"), this);
    // Stretch factor 1 gives the tagline all spare width, which pushes the site link to the right
    // edge.
    top->addWidget(tagline, 1);
    // The address comes from the "chome" link word; openExternalLinks stays off, so a click only
    // emits linkActivated.
    auto* site = new QLabel(
        QStringLiteral("<a href=\"%1\">Visit the web site</a>").arg(app::WebLinkUrl(QStringLiteral("chome"))),
        this);
    site->setObjectName(QStringLiteral("siteLink"));
    // Keyboard access is added to mouse access, so the site link can also be reached with the
    // keyboard.
    site->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(site, &QLabel::linkActivated, this, &CAboutDialog::LinkActivated);
    top->addWidget(site, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* name = new QLabel(app::kProductName + QStringLiteral(" v3"), group);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(20);
    name->setFont(font);
    groupLayout->addWidget(name);
    groupLayout->addWidget(new QLabel(
        QStringLiteral("Competition research, keyword lists, site popularity and a local keyword database."),
        group));
    groupLayout->addWidget(
        new QLabel(QStringLiteral("Free software under the GNU GPL, version 3 or later."), group));
    layout->addWidget(group);

    auto* bottom = new QHBoxLayout;
    auto* version = new QLabel(
        QStringLiteral("<a href=\"%1\"> Build Date: %2</a>")
            .arg(app::WebLinkUrl(QStringLiteral("update")), app::BuildDate().toString(Qt::ISODate)),
        this);
    version->setObjectName(QStringLiteral("versionLink"));
    connect(version, &QLabel::linkActivated, this, &CAboutDialog::LinkActivated);
    bottom->addWidget(version, 1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // As the default button, Enter closes the dialog through accept.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close);
    layout->addLayout(bottom);
}
