#include "ui/FocusByPlace.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

// One axis of a rectangle, in doubled units so that centres stay integers.
struct Span {
  int low;
  int high;  // exclusive
  int Centre2() const { return low + high; }
};

Span Along(const QRect& r, ArrowDirection d) {
  const bool horizontal = d == ArrowDirection::Left || d == ArrowDirection::Right;
  return horizontal ? Span{r.x(), r.x() + r.width()} : Span{r.y(), r.y() + r.height()};
}

Span Across(const QRect& r, ArrowDirection d) {
  const bool horizontal = d == ArrowDirection::Left || d == ArrowDirection::Right;
  return horizontal ? Span{r.y(), r.y() + r.height()} : Span{r.x(), r.x() + r.width()};
}

bool Forward(ArrowDirection d) { return d == ArrowDirection::Right || d == ArrowDirection::Down; }

// How far `to` lies beyond `from` in the direction; nothing unless wholly.
std::optional<int> Gap(const QRect& from, const QRect& to, ArrowDirection d) {
  const Span a = Along(from, d);
  const Span b = Along(to, d);
  const int gap = Forward(d) ? b.low - a.high : a.low - b.high;
  if (gap < 0) return std::nullopt;
  return gap;
}

std::optional<ArrowDirection> DirectionOf(int key) {
  switch (key) {
    case Qt::Key_Left: return ArrowDirection::Left;
    case Qt::Key_Right: return ArrowDirection::Right;
    case Qt::Key_Up: return ArrowDirection::Up;
    case Qt::Key_Down: return ArrowDirection::Down;
    default: return std::nullopt;
  }
}

}  // namespace

int NearestByPlace(const QList<QRect>& places, int from, ArrowDirection direction) {
  // Controls that overlap by a pixel, as abutting controls of the design
  // do, count as touching: each rectangle loses a pixel on every side.
  const QRect current = places[from].adjusted(1, 1, -1, -1);
  const Span across = Across(current, direction);
  int best = -1;
  // Ranked by: not overlapping across, the gap, the centre's distance.
  std::tuple<bool, int, int> bestRank;
  for (int i = 0; i < places.size(); ++i) {
    if (i == from || places[i].isNull()) continue;
    const QRect place = places[i].adjusted(1, 1, -1, -1);
    const std::optional<int> gap = Gap(current, place, direction);
    if (!gap) continue;
    const Span other = Across(place, direction);
    const bool overlaps = other.low < across.high && other.high > across.low;
    const std::tuple<bool, int, int> rank{!overlaps, *gap,
                                          std::abs(other.Centre2() - across.Centre2())};
    // Strictly better only: ties keep the earlier in the Tab order.
    if (best < 0 || rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  return best;
}

FocusByPlace::FocusByPlace(QList<QWidget*> controls, QObject* parent)
    : QObject(parent), controls_(std::move(controls)) {
  for (QWidget* control : controls_) control->installEventFilter(this);
}

QWidget* FocusByPlace::CoveredBy(const QWidget* control) const {
  const QWidget* parent = control->parentWidget();
  if (parent == nullptr) return nullptr;
  // Children are stacked in the order of the list, the last on top.
  const QObjectList& stack = parent->children();
  QWidget* cover = nullptr;
  for (qsizetype i = stack.indexOf(control) + 1; i < stack.size(); ++i) {
    auto* above = qobject_cast<QWidget*>(stack[i]);
    if (above != nullptr && controls_.contains(above) && above->isVisible() &&
        above->geometry().contains(control->geometry())) {
      cover = above;
    }
  }
  return cover;
}

QWidget* FocusByPlace::Next(QWidget* from, ArrowDirection direction) const {
  if (QWidget* cover = CoveredBy(from)) return cover;
  QList<QRect> places;
  places.reserve(controls_.size());
  for (QWidget* control : controls_) {
    const bool reachable = control == from || (control->isVisible() && control->isEnabled() &&
                                               CoveredBy(control) == nullptr);
    places.append(reachable ? control->geometry() : QRect());
  }
  const int next = NearestByPlace(places, static_cast<int>(controls_.indexOf(from)), direction);
  return next < 0 ? nullptr : controls_[next];
}

bool FocusByPlace::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const std::optional<ArrowDirection> direction = DirectionOf(key->key());
  // Arrows with Shift, Ctrl, Alt or Meta keep what the control does.
  if (!direction || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  auto* from = static_cast<QWidget*>(watched);
  const bool sideways = *direction == ArrowDirection::Left || *direction == ArrowDirection::Right;
  // In a field the sideways arrows read along the text.
  if (sideways && qobject_cast<QLineEdit*>(from) != nullptr && CoveredBy(from) == nullptr) {
    return false;
  }
  key->accept();
  if (QWidget* next = Next(from, *direction)) next->setFocus(Qt::TabFocusReason);
  return true;
}
