#pragma once

#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"

#include <QStringList>
#include <QtTest>

// The filter language of the keyword database view, as one table that every engine runs: the
// keywords stored (in this order), and for each filter text the keywords shown in row id order.
// A text starting with "SQL:" is the user's own condition.
inline QStringList FilterCaseKeywords()
{
    return {QStringLiteral("red shoes"),  QStringLiteral("blue [x] hat"),  QStringLiteral("Red Hat"),
            QStringLiteral("blue_shoes"), QStringLiteral("ΣΊΣΥΦΟΣ shoes"), QStringLiteral("Straße 12"),
            QStringLiteral("50% off")};
}

inline void AddFilterCaseRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all") << QString() << FilterCaseKeywords();
    QTest::newRow("anywhere any case")
        << QStringLiteral("RED") << QStringList{QStringLiteral("red shoes"), QStringLiteral("Red Hat")};
    QTest::newRow("literal brackets") << QStringLiteral("[x]") << QStringList{QStringLiteral("blue [x] hat")};
    QTest::newRow("or") << QStringLiteral("shoes|hat")
                        << QStringList{QStringLiteral("red shoes"), QStringLiteral("blue [x] hat"),
                                       QStringLiteral("Red Hat"), QStringLiteral("blue_shoes"),
                                       QStringLiteral("ΣΊΣΥΦΟΣ shoes")};
    QTest::newRow("and") << QStringLiteral("red+shoes") << QStringList{QStringLiteral("red shoes")};
    QTest::newRow("own wildcard") << QStringLiteral("b%")
                                  << QStringList{QStringLiteral("blue [x] hat"),
                                                 QStringLiteral("blue_shoes")};
    // Prefixes start from the keyword index; the range must not lose any letter case.
    QTest::newRow("prefix any case") << QStringLiteral("RE%")
                                     << QStringList{QStringLiteral("red shoes"), QStringLiteral("Red Hat")};
    QTest::newRow("prefix with space") << QStringLiteral("red h%") << QStringList{QStringLiteral("Red Hat")};
    QTest::newRow("prefix with s") << QStringLiteral("blue_s%") << QStringList{QStringLiteral("blue_shoes")};
    // "+" binds closer than "|".
    QTest::newRow("and within or") << QStringLiteral("blue+hat|red+shoes")
                                   << QStringList{QStringLiteral("red shoes"),
                                                  QStringLiteral("blue [x] hat")};
    QTest::newRow("quote in a prefix") << QStringLiteral("red'%") << QStringList{};
    // Letter case folds in every script, final sigma included.
    QTest::newRow("greek any case") << QStringLiteral("σίσυφος")
                                    << QStringList{QStringLiteral("ΣΊΣΥΦΟΣ shoes")};
    QTest::newRow("one character") << QStringLiteral("stra_e") << QStringList{QStringLiteral("Straße 12")};
    // Classes are the user's own SQL's: the filter text takes brackets as they are.
    QTest::newRow("percent sign in a class")
        << QStringLiteral("SQL:Keyword Like '%[%]%'") << QStringList{QStringLiteral("50% off")};
    QTest::newRow("class of letters")
        << QStringLiteral("SQL:[Keyword] Like '%[H-I]AT'")
        << QStringList{QStringLiteral("blue [x] hat"), QStringLiteral("Red Hat")};
    QTest::newRow("negated class") << QStringLiteral("SQL:keyword LIKE '[!rb]%'")
                                   << QStringList{QStringLiteral("ΣΊΣΥΦΟΣ shoes"),
                                                  QStringLiteral("Straße 12"), QStringLiteral("50% off")};
    QTest::newRow("sql like") << QStringLiteral("SQL:[Keyword] Like 'r%' AND Keyword Like '%[st]'")
                              << QStringList{QStringLiteral("red shoes"), QStringLiteral("Red Hat")};
    QTest::newRow("sql numbers") << QStringLiteral("SQL:[Avg Search Volume] > 15 OR SID = 1")
                                 << QStringList{QStringLiteral("red shoes"),  QStringLiteral("Red Hat"),
                                                QStringLiteral("blue_shoes"), QStringLiteral("ΣΊΣΥΦΟΣ shoes"),
                                                QStringLiteral("Straße 12"),  QStringLiteral("50% off")};
    QTest::newRow("sql date template")
        << QStringLiteral("SQL:Keyword Like '%shoes' AND '[TODAY-1]' < '[TODAY]'")
        << QStringList{QStringLiteral("red shoes"), QStringLiteral("blue_shoes"),
                       QStringLiteral("ΣΊΣΥΦΟΣ shoes")};
}

// Stores the keywords, each with a volume for the SQL rows; false when a store failed.
inline bool StoreFilterCaseKeywords(CKwDatabase& db)
{
    const QStringList keywords = FilterCaseKeywords();
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (!db.StoreKeywordRow(keywords[i], {{QStringLiteral("Avg Search Volume"), qlonglong(10 * i)}}))
            return false;
    }
    db.CountKeywords();
    return true;
}

inline kwdb::KeywordQuery FilterCaseQuery(const QString& text)
{
    if (text.startsWith(QStringLiteral("SQL:")))
        return kwdb::KeywordQuery::FromSql(text.mid(4), QStringLiteral("SID"), false);
    return kwdb::KeywordQuery::FromFilterText(text, QStringLiteral("SID"), false);
}
