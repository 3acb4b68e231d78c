#pragma once

#include <QElapsedTimer>

namespace platform {

// Lets pending window events run during a long pass on the one thread: at most every few
// hundredths of a second, so that a status line repaints and a Cancel button is seen without
// the pass paying for the event loop on every record.
class EventPump {
public:
    explicit EventPump(int everyMs = 25) : everyMs_(everyMs) {}
    // Runs pending events when the time has come (always the first time).
    void Run();

private:
    int everyMs_;
    QElapsedTimer since_;
};

} // namespace platform
