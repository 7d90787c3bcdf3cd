/*
 * Builds one SQLite keyword database of kKeywords rows in a temporary data directory, once per
 * process, and hands out its path and profile. The first Get() call runs the constructor. There,
 * CKwDatabase creates the application's schema and its twelve month columns, and then raw SQLite
 * inserts every row through one prepared statement inside one transaction. Later calls return the
 * same instance.
 */
#pragma once

// A keyword database of one million keywords with volumes, competition and twelve month columns,
// built once per benchmark run straight through SQLite (an import would take minutes).
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KwDatabase.h"

#include <QLocale>
#include <QString>
#include <random>
#include <sqlite3.h>

class MillionKeywords
{
public:
    static constexpr int kKeywords = 1000000;

    static MillionKeywords& Get()
    {
        // A function-local static is built on the first call only, so the million rows are written
        // once per run.
        static MillionKeywords instance;
        return instance;
    }
    QString Path() const { return m_data.filePath(QStringLiteral("million.sqlite")); }
    CProfile& Profile() { return m_temp.profile(); }
    // Month runs from 1 to 12. QLocale::c() gives English month names whatever the system locale,
    // so 3 gives "March 2025". The constructor creates and fills these same column names.
    static QString MonthColumn(int month) { return QLocale::c().monthName(month) + QStringLiteral(" 2025"); }

private:
    MillionKeywords()
    {
        {
            // The schema is the application's own; a row stored and deleted adds the month columns.
            CKwDatabase create(m_temp.profile());
            create.CreateDatabase(Path());
            create.StoreKeywordRow(QStringLiteral("x"), {});
            for (int month = 1; month <= 12; ++month)
                create.SetKeywordNumber(QStringLiteral("x"), MonthColumn(month), 0);
            create.DeleteAllKeywords();
        }
        static const char* const adjectives[] = {"cheap",   "best",   "athletic", "used",
                                                 "kids",    "mens",   "womens",   "leather",
                                                 "running", "summer", "winter",   "vintage"};
        static const char* const colours[] = {"red",   "blue",  "green", "black",
                                              "white", "brown", "pink",  "grey"};
        static const char* const items[] = {"shoes",   "boots", "hat",   "jacket", "bag",  "dress", "shirt",
                                            "sandals", "socks", "scarf", "watch",  "belt", "coat"};
        sqlite3* handle = nullptr;
        sqlite3_open(Path().toUtf8().constData(), &handle);
        // One transaction around all inserts; without it SQLite would commit each row on its own.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        QString columns = QStringLiteral("Keyword, \"Avg Search Volume\", \"Advertiser Competition\"");
        QString marks = QStringLiteral("?, ?, ?");
        for (int month = 1; month <= 12; ++month) {
            columns += QStringLiteral(", \"%1\"").arg(MonthColumn(month));
            marks += QStringLiteral(", ?");
        }
        // Fifteen columns and fifteen placeholders: keyword, volume, competition, then the twelve
        // months, bound by index 1 to 15 below.
        const QByteArray sql =
            (QStringLiteral("INSERT INTO Keywords (") + columns + QStringLiteral(") VALUES (") + marks + u')')
                .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
        // A fixed seed gives the same keywords and numbers on every run, so timings compare across
        // runs.
        std::mt19937 random(11);
        for (int i = 0; i < kKeywords; ++i) {
            // Each modulus matches its array's length. The trailing index i keeps every keyword
            // distinct even when the three words repeat.
            const QByteArray keyword = QStringLiteral("%1 %2 %3 %4")
                                           .arg(QString::fromLatin1(adjectives[random() % 12]),
                                                QString::fromLatin1(colours[random() % 8]),
                                                QString::fromLatin1(items[random() % 13]))
                                           .arg(i)
                                           .toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because keyword is destroyed at the end
            // of the iteration.
            sqlite3_bind_text(stmt, 1, keyword.constData(), int(keyword.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, int(random() % 100000));
            // Competition runs from 0.00 to 0.99 in steps of 0.01.
            sqlite3_bind_double(stmt, 3, (random() % 100) / 100.0);
            for (int month = 0; month < 12; ++month)
                sqlite3_bind_int(stmt, 4 + month, int(random() % 100000));
            sqlite3_step(stmt);
            // Resetting lets the prepared statement run again; the next iteration binds every
            // column afresh.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }

    // Both members are constructed before the constructor body, which uses the profile and the
    // directory.
    TempProfile m_temp;
    TempDataDir m_data;
};
