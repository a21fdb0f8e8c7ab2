#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace forms {

// Big-endian reads of a font table that fail softly: past the end, ok turns
// false and the read gives 0.
class FontTable {
public:
    explicit FontTable(const QByteArray& bytes)
        : m_bytes(bytes.toStdString())
    {
    }
    bool ok() const { return m_ok; }
    qint64 size() const { return static_cast<qint64>(m_bytes.size()); }
    quint16 u16(qint64 at)
    {
        if (at < 0 || at + 2 > size())
            return fail();
        return static_cast<quint16>(static_cast<uchar>(m_bytes[at]) << 8 | static_cast<uchar>(m_bytes[at + 1]));
    }
    quint32 u32(qint64 at) { return static_cast<quint32>(u16(at)) << 16 | u16(at + 2); }

private:
    quint16 fail()
    {
        m_ok = false;
        return 0;
    }
    std::string m_bytes;
    bool m_ok = true;
};

} // namespace forms
