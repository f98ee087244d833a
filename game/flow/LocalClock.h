#pragma once

#include <functional>

// Today's date on the device's local clock, which decides when a new day's offers are drawn.
// Tests set their own source to play a start on any chosen date.
class LocalClock {
public:
    struct Date {
        int year = 1970;
        int month = 1;  // 1-12
        int day = 1;    // 1-31
        // yyyymmdd, as stored under "CurrentDate".
        int AsNumber() const { return year * 10000 + month * 100 + day; }
    };

    static Date Today();
    // Replaces the system clock; an empty function restores it.
    static void SetSource(std::function<Date()> source);
};
