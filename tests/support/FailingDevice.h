#pragma once

#include <QBuffer>

// A device that accepts the first N bytes written and fails every write after them, as a full
// disk does in the middle of a save.
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 failAfter) : m_failAfter(failAfter) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 room = m_failAfter - size();
        if (room <= 0)
            return -1;
        return QBuffer::writeData(data, qMin(room, length));
    }

private:
    qint64 m_failAfter;
};
