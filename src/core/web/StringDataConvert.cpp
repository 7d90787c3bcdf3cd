/*
 * Runs one conversion function on its own worker thread; Start launches it at most once, and the
 * destructor joins the thread before the job goes.
 */
#include "core/web/StringDataConvert.h"

CStringDataConvert::CStringDataConvert(const QString& key, const QString& input, ConvertFunction convert,
                                       QObject* parent)
    : QObject(parent), m_key(key), m_input(input), m_convert(std::move(convert))
{
}

CStringDataConvert::~CStringDataConvert()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CStringDataConvert::Start()
{
    // A repeated Start while the thread is joinable does nothing.
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this] {
        m_output = m_convert ? m_convert(m_input) : QString();
        m_done = true;
        Q_EMIT Done(m_key, m_output);
    });
}
