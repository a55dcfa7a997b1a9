#pragma once
// The default locale for the duration of a test, as choosing a language in
// the settings sets it (widgets made meanwhile read and write numbers in
// it); the locale before comes back at the end. The process locale is left
// alone.

#include <QLocale>

class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    QLocale previous;
};
