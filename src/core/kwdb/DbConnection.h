#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

// One connection to a keyword database file, under a connection name of its own so that any
// number of them can live side by side. It carries the data source that ConfigureDataSource set
// up for it: the file and the open flags that ConnectDataSource uses.
class CDbConnection
{
public:
    struct DataSource
    {
        QString name;
        QString path;
        QString description;
        bool readOnly = false;
        bool exclusive = false;
    };

    CDbConnection();
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    void SetDataSource(const DataSource& source) { m_source = source; }
    const DataSource& Source() const { return m_source; }
    void RemoveDataSource() { m_source = DataSource(); }

    // Opens the data source's file with the access LIKE registered; false with a reason.
    bool Open(bool readOnly, bool exclusive, QString* error = nullptr);
    void Close();
    bool IsOpen() const;
    QString ConnectText() const { return m_connectText; }

    QSqlDatabase Database() const;
    sqlite3* Handle() const;

private:
    QString m_name;
    DataSource m_source;
    QString m_connectText;
};
