#include "platform/event_pump.h"

#include <QCoreApplication>

namespace platform {

void EventPump::Run() {
    if (since_.isValid() && since_.elapsed() < everyMs_)
        return;
    QCoreApplication::processEvents();
    since_.start();
}

} // namespace platform
