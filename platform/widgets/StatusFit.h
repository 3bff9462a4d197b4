#pragma once

#include <QFontMetrics>
#include <QString>

// A status text in three parts: the words before a name (a file's or a workbook's), the name,
// and the words after it.
struct StatusParts {
    QString before;
    QString name;
    QString after;

    QString whole() const { return before + name + after; }
};

// The parts as they fit in `width` pixels of `metrics`: whole where they fit; else with the name
// shortened in its middle, so the words before and after it stay whole; else with the words
// after the name whole (they end with what the text is for) and the beginning cut, the name
// gone; else, where even those are too wide, as much of their end as fits. A shortening shows
// as "…".
StatusParts FitStatus(const StatusParts& parts, const QFontMetrics& metrics, int width);
