#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

// A text conversion too slow for the user-interface thread, run on its own worker thread. The
// worker touches only this job and reports with a queued signal; deleting the job waits for it.
class CStringDataConvert : public QObject
{
    Q_OBJECT
public:
    using ConvertFunction = std::function<QString(const QString&)>;

    CStringDataConvert(const QString& key, const QString& input, ConvertFunction convert,
                       QObject* parent = nullptr);
    ~CStringDataConvert() override;

    void Start();
    QString Key() const { return m_key; }
    bool IsDone() const { return m_done; }
    // Valid once Done has been emitted.
    QString Output() const { return m_output; }

Q_SIGNALS:
    void Done(const QString& key, const QString& output);

private:
    QString m_key;
    QString m_input;
    QString m_output;
    std::atomic<bool> m_done{false};
    ConvertFunction m_convert;
    std::thread m_thread;
};
