#pragma once

#include <QWidget>
#include <optional>

class QCheckBox;
class QSpinBox;

// The scale of printed pages as the user picks it: «Уместить по ширине страницы», or else a
// percentage from 10 to 400.
class PrintScale : public QWidget {
    Q_OBJECT

public:
    explicit PrintScale(std::optional<int> scale, QWidget* parent = nullptr);

    // The percentage, or nothing for fitting the page's width.
    std::optional<int> scale() const;

signals:
    void changed();

private:
    QCheckBox* fit_;
    QSpinBox* percent_;
};
