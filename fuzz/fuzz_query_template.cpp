#include "FuzzInput.h"

#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/QueryTemplate.h"

namespace {

// Answers every prompt with the text after the query's first NUL.
class CAnsweringUi : public IKwDbUi
{
public:
    explicit CAnsweringUi(QString answer) : m_answer(std::move(answer)) {}
    std::optional<QString> AskText(const QString&, const QString&) override { return m_answer; }

private:
    QString m_answer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto [query, answer] = FuzzTextPair(data, size);
    CAnsweringUi ui(answer);
    ExpandQueryTemplate(query, &ui);
    return 0;
}
