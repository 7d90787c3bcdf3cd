#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QWidget>

// Walks a shown window's Tab order as a keyboard user does: from the widget that has the focus,
// Tab until the focus comes back. Returns the widgets in the order they took the focus; the walk
// stops after `limit` steps when the focus never returns (a trap or a chain that leaves the window).
inline QList<QWidget*> WalkTabOrder(QWidget* window, int limit = 300)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || (first != window && !window->isAncestorOf(first))) {
        QTest::keyClick(window, Qt::Key_Tab);
        first = QApplication::focusWidget();
    }
    QList<QWidget*> visited;
    int stayed = 0; // Tabs a widget kept for itself (a label's links); more than a few is a trap
    for (QWidget* current = first; current != nullptr && visited.size() < limit && stayed < 8;) {
        if (visited.isEmpty() || current != visited.last())
            visited.append(current);
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        stayed = next == current ? stayed + 1 : 0;
        if (next == first && next != current)
            return visited;
        current = next;
    }
    visited.append(nullptr); // the walk did not close
    return visited;
}

// What a Tab walk must reach: every shown, enabled widget that takes focus from Tab, counting a
// group of exclusive radio buttons once (Tab enters a group at its checked button).
inline QSet<QWidget*> TabReachable(QWidget* window)
{
    QSet<QWidget*> reachable;
    QSet<QWidget*> radioParents;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->focusProxy() != nullptr ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && button->autoExclusive() && button->isCheckable()) {
            if (radioParents.contains(widget->parentWidget()) || !button->isChecked())
                continue;
            radioParents.insert(widget->parentWidget());
        }
        reachable.insert(widget);
    }
    return reachable;
}

// A readable name of a widget for failure messages.
inline QString WidgetName(const QWidget* widget)
{
    if (widget == nullptr)
        return QStringLiteral("(none)");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral("#") + widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->text().isEmpty())
        name += QStringLiteral("'") + button->text() + QStringLiteral("'");
    return name;
}
