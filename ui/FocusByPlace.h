#pragma once
// Arrow keys move the keyboard focus to the nearest control in their
// direction, by the controls' places.
//
// They press nothing. At an edge the focus stays. In a field, Left and Right
// still move the text cursor; Up and Down move by place. While a control is
// covered by another shown above it (an error overlay), every arrow from it
// goes to the control on top, and covered controls cannot be reached.
#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

enum class ArrowDirection { Left, Right, Up, Down };

// The control to move to from `places[from]`, or -1 to stay. Of the places
// wholly beyond the current one in `direction`, those that overlap it
// across the direction are preferred; then the nearest edge wins, then the
// centre nearest across the direction, then the earlier index (the Tab
// order). Rectangles that overlap by a pixel count as touching.
int NearestByPlace(const QList<QRect>& places, int from, ArrowDirection direction);

class FocusByPlace : public QObject {
 public:
  // `controls` are children of one widget, in their Tab order.
  FocusByPlace(QList<QWidget*> controls, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The shown control stacked above `control` that covers it wholly.
  QWidget* CoveredBy(const QWidget* control) const;
  QWidget* Next(QWidget* from, ArrowDirection direction) const;

  QList<QWidget*> controls_;
};
