#pragma once

#include "widgets/Component.h"

#include <QProgressBar>

// A progress bar whose bar changes colour as it fills: green below 70 %,
// yellow from 70 %, red from 90 %.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int min) { setMinimum(min); }
    void SetMax(int max) { setMaximum(max); }
    // The share of the range that is filled, 0 to 1.
    double Fraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
