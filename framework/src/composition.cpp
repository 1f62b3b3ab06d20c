#include "composition.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "key_codes.h"

namespace fw::internal {

namespace {

// A one-line field shows nobody its preedit, so the framework notes it as the events come.
constexpr const char* kComposing = "fwComposing";

}  // namespace

bool Composing(QWidget& field) {
  if (auto* edit = qobject_cast<QTextEdit*>(&field)) {
    // Where Qt itself looks for it.
    const QTextLayout* layout = edit->textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
  }
  return qobject_cast<QLineEdit*>(&field) && field.property(kComposing).toBool();
}

void TrackComposition(QWidget& field, const QInputMethodEvent& event) {
  if (qobject_cast<QLineEdit*>(&field))
    field.setProperty(kComposing, !event.preeditString().isEmpty());
}

bool EndsComposition(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      // A modifier alone moves nothing and types nothing.
      return KeyTextOf(static_cast<const QKeyEvent&>(event)).has_value();
    case QEvent::Drop:
    case QEvent::ContextMenu:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // A left click outside the preedit is the field's own to end; one inside it is the input
      // method's.
      return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
    default:
      return false;
  }
}

void EndComposition(QWidget& field) {
  if (!Composing(field)) return;
  QPointer<QWidget> guard(&field);
  QInputMethod* platform = QGuiApplication::inputMethod();
  const bool focused = QGuiApplication::focusObject() == &field;
  // As on every focus change: the platform's input method commits, through the field's events.
  if (focused) platform->commit();
  if (!guard || !Composing(field)) return;
  // No event removes the selection: the empty event below would take it with the preedit.
  if (auto* edit = qobject_cast<QTextEdit*>(&field); edit && edit->textCursor().hasSelection()) {
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
  }
  QInputMethodEvent cancel;
  QCoreApplication::sendEvent(&field, &cancel);
  // The platform forgets it too.
  if (guard && focused) platform->reset();
}

}  // namespace fw::internal
