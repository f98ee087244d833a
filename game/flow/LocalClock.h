#pragma once

#include <functional>

// Today's date and the time of day on the device's local clock: the date decides when a new
// day's offers are drawn, the time of day where the daily panel's countdown starts. Tests set
// their own sources to play a start on any chosen date and at any hour.
class LocalClock {
public:
    struct Date {
        int year = 1970;
        int month = 1;  // 1-12
        int day = 1;    // 1-31
        // yyyymmdd, as stored under "CurrentDate".
        int AsNumber() const { return year * 10000 + month * 100 + day; }
    };

    struct TimeOfDay {
        int hour = 0;    // 0-23
        int minute = 0;  // 0-59
        int second = 0;  // 0-59 (60 in a leap second)
    };

    static Date Today();
    static TimeOfDay Now();
    // Replace the system clock (the date and the time of day apart); an empty function
    // restores it.
    static void SetSource(std::function<Date()> source);
    static void SetTimeSource(std::function<TimeOfDay()> source);
};
