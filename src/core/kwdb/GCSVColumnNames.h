#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The table that recognises planner column headings in many interface languages: groups whose
// first entry is a canonical heading and whose other entries are its other names. Built once
// from the program's resource ":/kwdb/ColumnNames.csv".
class CGCSVColumnNames
{
public:
    static QString ResourcePath() { return QStringLiteral(":/kwdb/ColumnNames.csv"); }

    // Builds the table from the resource when it is empty; returns the number of groups.
    int Load();
    // Builds the table from the resource's text (UTF-8, with or without a byte-order mark).
    int LoadFromText(const QString& text);

    const QList<QStringList>& Groups() const { return m_groups; }

    // True when the heading, cut after its first ":", is a name of the canonical heading's group.
    bool Matches(const QString& heading, const QString& canonical);

private:
    QList<QStringList> m_groups;
};
