#include "ui/ReadOnlyFieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace dentaku::ui {

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(QLineEdit* field)
    // The role a read-only line edit has anyway; its state says read-only.
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ReadOnlyFieldAccessible::field() const { return static_cast<QLineEdit*>(widget()); }

QString ReadOnlyFieldAccessible::shownText() const {
  // A hidden text is never read out, as with Qt's own interface.
  return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
}

void* ReadOnlyFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return nullptr;
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadOnlyFieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.editable = false;
  state.selectableText = true;
  return state;
}

QString ReadOnlyFieldAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return shownText();
  return QAccessibleWidget::text(t);
}

void ReadOnlyFieldAccessible::setText(QAccessible::Text, const QString&) {}

void ReadOnlyFieldAccessible::selection(int selectionIndex, int* startOffset,
                                        int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

int ReadOnlyFieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void ReadOnlyFieldAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void ReadOnlyFieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

// Selecting (to copy) and moving the cursor leave the text as it is, so they
// stay open to assistive technology.
void ReadOnlyFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  field()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

void ReadOnlyFieldAccessible::setCursorPosition(int position) {
  field()->setCursorPosition(position);
}

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const {
  const QString shown = shownText();
  const int size = static_cast<int>(shown.size());
  startOffset = std::clamp(startOffset, 0, size);
  endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
  return shown.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::characterCount() const { return static_cast<int>(shownText().size()); }

QRect ReadOnlyFieldAccessible::characterRect(int offset) const {
  const QString shown = field()->displayText();
  if (offset < 0 || offset >= shown.size()) return QRect();
  // Qt tells only where the cursor is drawn; a character lies as far from it
  // as the text between them is wide.
  const QFontMetrics metrics = field()->fontMetrics();
  const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int cursorAt = field()->cursorPosition();
  const int left = cursor.x() + metrics.horizontalAdvance(shown.left(offset)) -
                   metrics.horizontalAdvance(shown.left(cursorAt));
  const QRect rect(left, cursor.y(), metrics.horizontalAdvance(shown.at(offset)), metrics.height());
  return rect.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int ReadOnlyFieldAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = field()->mapFromGlobal(point);
  if (!field()->rect().contains(local)) return -1;
  return field()->cursorPositionAt(local);
}

void ReadOnlyFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // Moving the cursor scrolls the field to it.
  field()->setCursorPosition(endIndex);
  field()->setCursorPosition(startIndex);
}

QString ReadOnlyFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font and colour for the whole field: no attributes to tell.
  *startOffset = *endOffset = offset;
  return QString();
}

QAccessibleInterface* ReadOnlyFieldFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QLineEdit")) return nullptr;
  auto* field = qobject_cast<QLineEdit*>(object);
  if (field == nullptr || !field->isReadOnly()) return nullptr;
  return new ReadOnlyFieldAccessible(field);
}

ReadOnlyFieldAccessibility::ReadOnlyFieldAccessibility() {
  // The factory installed last is asked first; a QApplication installs Qt's
  // own when it starts, so ours goes in again after it.
  QAccessible::removeFactory(&ReadOnlyFieldFactory);
  QAccessible::installFactory(&ReadOnlyFieldFactory);
}

}  // namespace dentaku::ui
