#pragma once

#include "widgets/Component.h"

#include <QLabel>

// A label that shows formatted text (HTML subset of Qt) with word wrap; the
// help documents are made of these.
class RichLabel : public QLabel {
public:
    explicit RichLabel(QWidget* parent = nullptr);

    void SetRichText(const QString& html);
    QString RichText() const { return text(); }
};
