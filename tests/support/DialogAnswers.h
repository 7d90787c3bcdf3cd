#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of the given kind once it shows: the test starts the command that
// opens it afterwards. The timer ends with the answer.
template <typename Dialog> void WhenShown(const std::function<void(Dialog*)>& fill)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fill] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fill(dialog);
    });
    timer->start();
}

// Accepts the next modal dialog of the kind once it shows.
template <typename Dialog> void AcceptWhenShown()
{
    WhenShown<Dialog>([](Dialog* dialog) { dialog->accept(); });
}

// Runs the action on the next modal dialog, which must be open when the event loop next runs.
template <typename Dialog> void OnNextDialog(std::function<void(Dialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(*dialog);
    });
}
