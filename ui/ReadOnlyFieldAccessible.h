#pragma once
// What assistive technology (screen readers, on-screen keyboards, voice
// control) is given for a read-only QLineEdit such as the display and the
// register fields: its name, value and text to read, its cursor and selection,
// but no way to edit it. Qt's own interface for a line edit ignores read-only
// and lets any client of the accessibility bus replace the text, so that a
// field would show a number the calculator does not hold.
#include <QAccessibleWidget>

class QLineEdit;

namespace dentaku::ui {

class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReadOnlyFieldAccessible(QLineEdit* field);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  // Refuses: Qt's bridge falls back to this when a client writes text to an
  // object that has no editable text.
  void setText(QAccessible::Text t, const QString& text) override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QLineEdit* field() const;
  QString shownText() const;
};

// The factory that gives each read-only QLineEdit the interface above.
QAccessibleInterface* ReadOnlyFieldFactory(const QString& className, QObject* object);

// Puts ReadOnlyFieldFactory ahead of Qt's own factories, which a QApplication
// installs when it starts: a window holds one so that its fields, created
// after it, get the interface above.
struct ReadOnlyFieldAccessibility {
  ReadOnlyFieldAccessibility();
};

}  // namespace dentaku::ui
