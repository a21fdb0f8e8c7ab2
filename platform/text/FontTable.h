#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace forms {

// Big-endian reads of a font table that fail softly: past the end, ok turns
// false and the read gives 0.
class FontTable {
public:
    explicit FontTable(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    bool ok() const { return m_ok; }
    qint64 size() const { return static_cast<qint64>(m_bytes.size()); }
    quint16 u16(qint64 at)
    {
        if (at < 0 || at + 2 > size())
            return fail();
        const auto* b = reinterpret_cast<const uchar*>(m_bytes.constData()) + at;
        return static_cast<quint16>(b[0] << 8 | b[1]);
    }
    quint32 u32(qint64 at) { return static_cast<quint32>(u16(at)) << 16 | u16(at + 2); }

private:
    quint16 fail()
    {
        m_ok = false;
        return 0;
    }
    QByteArray m_bytes;
    bool m_ok = true;
};

} // namespace forms
