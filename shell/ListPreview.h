#pragma once

#include "ListLayout.h"

#include <QStringList>
#include <QWidget>

// The laid-out grid drawn small, letters in their cells, for the author to
// judge a layout before taking it to the maker. Only shows; a screen reader
// hears the layout's summary as its description.
class ListPreview : public QWidget
{
public:
    explicit ListPreview(QWidget* parent = nullptr);

    void setLayout(const QStringList& words, const ListLayout::Layout& layout);
    void clear();

    // The grid as rows of letters and dots (what is painted).
    const QStringList& rows() const { return rows_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList rows_;
};
