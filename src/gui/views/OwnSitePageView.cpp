#include "gui/views/OwnSitePageView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/SitePopStores.h"
#include "gui/views/BoundTableModel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

CPageKeywordModel::CPageKeywordModel(const QStringList& lines, QObject* parent)
    : QAbstractTableModel(parent), m_lines(lines), m_rows(int(lines.size()))
{
}

void CPageKeywordModel::Reload()
{
    beginResetModel();
    m_rows = int(m_lines.size());
    endResetModel();
}

int CPageKeywordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CPageKeywordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CPageKeywordModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole) || index.row() >= m_lines.size())
        return {};
    const QString& line = m_lines.at(index.row());
    const qsizetype star = line.indexOf(u'*');
    if (index.column() == 0)
        return star < 0 ? QString() : QString::number(line.left(star).toInt());
    return star < 0 ? line : line.mid(star + 1);
}

QVariant CPageKeywordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return section == 0 ? QStringLiteral("Count") : QStringLiteral("Page Keyword");
    return QAbstractTableModel::headerData(section, orientation, role);
}

CPageLinksView::CPageLinksView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CResultListView(profile, QStringLiteral("Page Links View"),
                      QStringLiteral("#:w40f,Anchor:w200,URL:w220,Full URL:w260,Checked?:w90"), parent)
{
    setObjectName(QStringLiteral("pageLinksView"));
    setSortingEnabled(false);
    Model()->Bind(&document.m_pageLinks);
    connect(&document, &CBrickyardDoc::Updated, this, [this](QObject*, qint64, QObject* hint) {
        if (hint != app::SitePopRowHint())
            Model()->Reload();
    });
}

void CPageLinksView::FillMenu(QMenu* menu)
{
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    copy->addAction(Command(1455));
    copy->addAction(Command(1454));
    menu->addSeparator();
    menu->addAction(Command(1456));
    menu->addAction(Command(1457));
    menu->addAction(Command(1458));
    menu->addSeparator();
    menu->addAction(Command(1453));
}

QString CPageLinksView::RowAddress(int row) const
{
    return Model()->Text(row, QStringLiteral("Full URL"));
}

COwnSitePageView::COwnSitePageView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_document(document),
      m_keywordModel(new CPageKeywordModel(document.m_ownSiteTexts, this)), m_keywords(new QTableView(this)),
      m_links(new CPageLinksView(profile, document, this))
{
    setObjectName(QStringLiteral("ownSitePageView"));
    m_keywords->setObjectName(QStringLiteral("pageKeywordList"));
    m_keywords->setModel(m_keywordModel);
    m_keywords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_keywords->setAlternatingRowColors(true);
    m_keywords->setShowGrid(false);
    m_keywords->verticalHeader()->setVisible(false);
    m_keywords->verticalHeader()->setDefaultSectionSize(m_keywords->fontMetrics().height() + 6);
    m_keywords->horizontalHeader()->setStretchLastSection(true);
    m_keywords->setColumnWidth(0, 60);
    addWidget(m_keywords);
    addWidget(m_links);
    setStretchFactor(0, 1);
    setStretchFactor(1, 2);
    connect(m_links, &CResultListView::CopyText, this, &COwnSitePageView::CopyText);
    connect(m_links, &CResultListView::OpenUrlRequested, this, &COwnSitePageView::OpenUrlRequested);
    connect(&document, &CBrickyardDoc::Updated, this, [this](QObject*, qint64, QObject* hint) {
        if (hint != app::SitePopRowHint())
            m_keywordModel->Reload();
    });
}
