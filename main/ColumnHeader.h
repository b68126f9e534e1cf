#pragma once
// The caption bar above a band table. Its caption names the table's columns
// with runs of blanks between the names ("PEQ   Frequency   Q ..."); the bar
// writes each name centred over its column, in any language and font, and
// any other caption as it stands.

#include "widgets/Label.h"

class ColumnHeader : public Label {
public:
    explicit ColumnHeader(QWidget* parent);

    // The names in the caption; a caption of six names heads a band table.
    QStringList ColumnNames() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
