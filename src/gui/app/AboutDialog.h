#pragma once

#include <QDialog>

// The about box: logo, product name, the build date line (a link to the update page) and the link
// to the home page. Links are handed to the frame, which opens them.
class CAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);

Q_SIGNALS:
    void LinkActivated(const QString& url);
};
