/*
 * Checks kwdb::ExpandQueryTemplate, which rewrites query text in place and returns whether the
 * query may run. {UITEXT:...} fields are filled from a single prompt through an IKwDbUi. [TODAY],
 * [TODAY+n] and [TODAY-n] become slash-separated dates, and some bracketed field names are
 * renamed. AnsweringUi answers for the dialog: it records each title|prompt pair it is asked and
 * returns a fixed answer. Date builds the expected date text for a day offset from today.
 */
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/QueryTemplate.h"

#include <QDate>
#include <QtTest>

namespace {

class AnsweringUi : public IKwDbUi
{
public:
    // Left unset, the answer acts as a cancelled prompt, which cancelEmptiesText relies on.
    std::optional<QString> answer;
    QStringList asked;
    std::optional<QString> AskText(const QString& title, const QString& prompt) override
    {
        asked.append(title + u'|' + prompt);
        return answer;
    }
};

QString Date(int daysFromToday)
{
    const QDate d = QDate::currentDate().addDays(daysFromToday);
    return QString::asprintf("%d/%02d/%02d", d.year(), d.month(), d.day());
}

} // namespace

class QueryTemplateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void promptsOnce();
    void cancelEmptiesText();
    void otherBracesStopExpansion();
    void typedBracesAreNotFields();
    void datesAndRenames();
    void emptyTextFails();
};

void QueryTemplateTest::promptsOnce()
{
    AnsweringUi ui;
    ui.answer = QStringLiteral("red");
    QString text =
        QStringLiteral("[Keyword] Like '{UITEXT:Word|Type a word}%' OR [Keyword] Like '%{UITEXT:Other}'");
    QVERIFY(kwdb::ExpandQueryTemplate(text, &ui));
    // There are two fields but only one prompt: the first field's title and prompt are asked once,
    // and the answer fills both fields.
    QCOMPARE(ui.asked, QStringList{QStringLiteral("Word|Type a word")});
    QCOMPARE(text, QStringLiteral("[Keyword] Like 'red%' OR [Keyword] Like '%red'"));

    AnsweringUi plain;
    plain.answer = QStringLiteral("x");
    QString untitled = QStringLiteral("{UITEXT:Enter it}");
    QVERIFY(kwdb::ExpandQueryTemplate(untitled, &plain));
    // With no title before a bar, the prompt is asked under the title SQL Query.
    QCOMPARE(plain.asked, QStringList{QStringLiteral("SQL Query|Enter it")});
}

void QueryTemplateTest::cancelEmptiesText()
{
    AnsweringUi ui;
    QString text = QStringLiteral("[Keyword] Like '{UITEXT:Word|Type}'");
    QVERIFY(!kwdb::ExpandQueryTemplate(text, &ui));
    QVERIFY(text.isEmpty());
    QString noUi = QStringLiteral("{UITEXT:Word}");
    QVERIFY(!kwdb::ExpandQueryTemplate(noUi, nullptr));
}

void QueryTemplateTest::otherBracesStopExpansion()
{
    AnsweringUi ui;
    ui.answer = QStringLiteral("v");
    QString text = QStringLiteral("{abc} {UITEXT:x}");
    QVERIFY(kwdb::ExpandQueryTemplate(text, &ui));
    // A brace that is not a UITEXT field halts all field expansion. The call still succeeds, and
    // the text is left as it was.
    QCOMPARE(text, QStringLiteral("{abc} {UITEXT:x}"));
    QVERIFY(ui.asked.isEmpty());
}

void QueryTemplateTest::typedBracesAreNotFields()
{
    AnsweringUi ui;
    ui.answer = QStringLiteral("{UITEXT:again}");
    QString text = QStringLiteral("'{UITEXT:a}'");
    QVERIFY(kwdb::ExpandQueryTemplate(text, &ui));
    // The answer is inserted as typed; braces inside it are not read as a further field.
    QCOMPARE(text, QStringLiteral("'{UITEXT:again}'"));
    QCOMPARE(ui.asked.size(), 1);
}

void QueryTemplateTest::datesAndRenames()
{
    QString text =
        QStringLiteral("[Expiry Date] < [TODAY]\r\nAND\t[Last Checked At] > [TODAY-7] AND x < [TODAY-7]");
    QVERIFY(kwdb::ExpandQueryTemplate(text, nullptr));
    // The CR LF and the tab each become a single space, both [TODAY-7] terms are replaced, and the
    // two field names are renamed.
    QCOMPARE(text,
             QStringLiteral("[Registry Expiry] < %1 AND [Lookedup] > %2 AND x < %2").arg(Date(0), Date(-7)));
    QString ahead = QStringLiteral("[TODAY+3]");
    QVERIFY(kwdb::ExpandQueryTemplate(ahead, nullptr));
    QCOMPARE(ahead, Date(3));
    // A negative count turns the direction; the smallest integer too, held to the largest span.
    QString twice = QStringLiteral("[TODAY--3]");
    QVERIFY(kwdb::ExpandQueryTemplate(twice, nullptr));
    QCOMPARE(twice, Date(3));
    QString smallest = QStringLiteral("[TODAY--2147483648]");
    QVERIFY(kwdb::ExpandQueryTemplate(smallest, nullptr));
    // -2147483648 cannot be negated as an int, so the count is capped; the expected span is
    // 1000000 days ahead.
    QCOMPARE(smallest, Date(1000000));
    QString odd = QStringLiteral("[TODAY*7]");
    QVERIFY(kwdb::ExpandQueryTemplate(odd, nullptr));
    // An operator other than + or - is not a date term, so the text stays as written.
    QCOMPARE(odd, QStringLiteral("[TODAY*7]"));
}

void QueryTemplateTest::emptyTextFails()
{
    QString text;
    QVERIFY(!kwdb::ExpandQueryTemplate(text, nullptr));
}

QTEST_GUILESS_MAIN(QueryTemplateTest)
#include "tst_querytemplate.moc"
