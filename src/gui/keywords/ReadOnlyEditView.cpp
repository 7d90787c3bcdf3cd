/*
 * Sets up a read-only plain text pane with a 14-pixel Verdana font and black text on a pale cyan
 * base. Tab moves the focus on instead of typing.
 */
#include "gui/keywords/ReadOnlyEditView.h"

#include <QPalette>

CReadOnlyEditView::CReadOnlyEditView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("readOnlyEditView"));
    setReadOnly(true);
    setTabChangesFocus(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(245, 255, 255));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}
