/*
 * Ties a string list view to one of the document's keyword lists and keeps the views in step
 * through the document's KeywordListChanged signal. A view's own commit announces its list. Each
 * view refreshes when its list is announced by someone else or when a project is read.
 */
#include "gui/keywords/KwListView.h"

#include "core/app/KelpieDoc.h"

#include <QScopedValueRollback>

CKwListView::CKwListView(CKelpieDoc& document, CProfile& profile, IFrameUi& ui, const QString& name,
                         QWidget* parent)
    : CStringListView(profile, ui, parent), m_document(document)
{
    setObjectName(name);
    SetEmptyText(tr("This list is empty.\nAdd keywords with Add or Paste, read a text file with Import, or "
                    "copy keywords here from another list or the keyword database."));
    const QChar letter = name.isEmpty() ? QChar() : name.back();
    // For example, "My Keyword List-C" gives 2. A last letter outside A to E gives -1, for which
    // GetListAt finds no list.
    m_listIndex = letter >= u'A' && letter <= u'E' ? letter.unicode() - u'A' : -1;
    SetProfileSection(name);
    LoadColorsAndFont(false);
    // Bound only after m_listIndex is set, because the list lookup depends on it.
    BindList();
    connect(&document, &CKelpieDoc::KeywordListChanged, this, [this](int list) {
        if (list == m_listIndex && !m_committing)
            Refresh();
    });
    // A project read replaces every list's entries.
    connect(&document, &CKelpieDoc::ProjectRead, this, &CStringListView::Refresh);
}

CUndoStringArray* CKwListView::GetListAt(int index)
{
    if (index == -1)
        index = m_listIndex;
    if (index < 0 || index >= int(m_document.m_keywordLists.size()))
        return nullptr;
    return &m_document.m_keywordLists[index];
}

void CKwListView::CommitChange(bool takeSnapshot)
{
    CStringListView::CommitChange(takeSnapshot);
    // The flag is up only while the signal is being emitted, so this view skips the refresh that
    // the base commit has just done.
    const QScopedValueRollback<bool> committing(m_committing, true);
    Q_EMIT m_document.KeywordListChanged(m_listIndex);
}

void CKwListView::OtherListChanged(int index)
{
    // Announces the other list so that the view showing it refreshes.
    Q_EMIT m_document.KeywordListChanged(index);
}
