#pragma once

#include "core/kwdb/KwDbUi.h"

#include <QTextStream>
#include <cstdio>

// The keyword database's questions on stderr, answered from stdin; messages go to stderr.
class CliKwDbUi : public IKwDbUi
{
public:
    explicit CliKwDbUi(QTextStream& err) : m_err(err) {}
    std::optional<QString> AskText(const QString& title, const QString& prompt) override
    {
        m_err << title << ": " << prompt << " " << Qt::flush;
        QTextStream in(stdin);
        const QString line = in.readLine();
        if (line.isNull())
            return std::nullopt;
        return line;
    }
    void ShowMessage(const QString& text) override { m_err << text << "\n"; }

private:
    QTextStream& m_err;
};
