#include "overlay/Countdown.h"

namespace overlay {

Countdown Countdown::until(QDate examDate, const QDateTime& now)
{
    const QTime time = now.time();
    Countdown left;
    left.days = static_cast<int>(now.date().daysTo(examDate));
    // The clock reading 8:59:60 is 09:00:00; a negative hour borrows a day.
    left.hours = 8 - time.hour();
    left.minutes = 59 - time.minute();
    left.seconds = 60 - time.second();
    if (left.seconds == 60) {
        left.seconds = 0;
        left.minutes += 1;
    }
    if (left.minutes == 60) {
        left.minutes = 0;
        left.hours += 1;
    }
    if (left.hours < 0) {
        left.hours += 24;
        left.days -= 1;
    }
    return left;
}

QString Countdown::dayText(int days)
{
    QString text;
    if (days > 99)
        text = QString::number(days) + u'天';
    if (days < 100)
        text = u' ' + QString::number(days) + u'天';
    if (days < 10)
        text = QStringLiteral("  ") + QString::number(days) + u'天';
    return text;
}

QString Countdown::timeText(const Countdown& left)
{
    return QString::number(left.hours) + QStringLiteral("小时") + QString::number(left.minutes) +
        QStringLiteral("分钟") + QString::number(left.seconds) + u'秒';
}

} // namespace overlay
