/*
 * Keeps a check box and a percentage field in step, the field being enabled only while the box is
 * clear. The number survives a switch to fitting and back.
 */
#include "platform/widgets/PrintScale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpinBox>

PrintScale::PrintScale(std::optional<int> scale, QWidget* parent)
    : QWidget(parent),
      fit_(new QCheckBox("Уместить по ширине страницы", this)),
      percent_(new QSpinBox(this)) {
    setObjectName("printScale");
    fit_->setObjectName("printScaleFit");
    percent_->setObjectName("printScalePercent");
    // Set before the value: a spin box ends at 99 by default and would cut 100 down to 99.
    percent_->setRange(10, 400);
    percent_->setSuffix(" %");
    percent_->setValue(scale.value_or(100));
    percent_->setEnabled(scale.has_value());
    fit_->setChecked(!scale);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fit_);
    layout->addWidget(percent_);
    // Connected after the initial values are set, so construction emits no changed().
    connect(fit_, &QCheckBox::toggled, this, [this](bool fit) {
        percent_->setEnabled(!fit);
        emit changed();
    });
    connect(percent_, &QSpinBox::valueChanged, this, &PrintScale::changed);
}

std::optional<int> PrintScale::scale() const {
    if (fit_->isChecked()) return std::nullopt;
    return percent_->value();
}
