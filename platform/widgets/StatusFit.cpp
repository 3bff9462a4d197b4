#include "platform/widgets/StatusFit.h"

StatusParts FitStatus(const StatusParts& parts, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(parts.whole()) <= width) return parts;
    const int afterWidth = metrics.horizontalAdvance(parts.after);
    const int nameRoom = width - metrics.horizontalAdvance(parts.before) - afterWidth;
    if (!parts.name.isEmpty() && nameRoom >= metrics.horizontalAdvance(QChar(0x2026))) {
        StatusParts shortened = parts;
        shortened.name = metrics.elidedText(parts.name, Qt::ElideMiddle, nameRoom);
        return shortened;
    }
    // The end holds what the line is for (a run's total), so the beginning gives way next, and
    // the name with it; where even the end is too wide, as much of it as fits.
    if (afterWidth < width)
        return {
            metrics.elidedText(parts.before, Qt::ElideRight, width - afterWidth), {}, parts.after};
    return {{}, {}, metrics.elidedText(parts.after, Qt::ElideLeft, width)};
}
