#include "field_widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <deque>

#include "composition.h"
#include "framework/dialogs.h"
#include "inserted_text.h"
#include "undo_steps.h"

namespace fw::internal {

namespace {

bool LineBreak(QChar c) {
  return IsLineBreak(c.unicode());
}

// Keeps a one-line field free of line breaks: pasted text ends at its first break.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const auto first = std::find_if(input.begin(), input.end(), LineBreak);
    if (first == input.end()) return Acceptable;
    const int at = static_cast<int>(first - input.begin());
    if (at < pos) {
      input.remove(at, pos - at);
      pos = at;
    }
    input.removeIf(LineBreak);
    return Acceptable;
  }
};

// Whether a line edit takes a key's text as typed, by Qt's own rule: text whose first character
// is printable (or a formatting or private-use character, or a surrogate pair), not with Ctrl or
// Ctrl+Shift alone; keys the widget acts on (editing, moving, shortcuts) give no such text.
bool TypesText(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers mods = e.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// A field's events: an input method's composition ends before what it would not survive, and
// the field notes whether one stays open after each of the input method's events. A key that the
// field's handler passes may still be refused by the field itself (refused).
bool FieldEvent(TextAreaImpl& control, QWidget& widget, QEvent& e,
                const std::function<bool(QEvent*)>& base,
                const std::function<bool(const QKeyEvent&)>& refused = {}) {
  if (EndsComposition(e)) EndComposition(widget);
  if (e.type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(e);
    if (control.KeyDown(key) || (refused && refused(key))) {
      e.accept();
      return true;
    }
  }
  QPointer<QWidget> guard(&widget);
  const bool done = DeliverToField(control, widget, e, base);
  if (guard && e.type() == QEvent::InputMethod)
    TrackComposition(widget, static_cast<const QInputMethodEvent&>(e));
  return done;
}

class LineEdit : public QLineEdit {
 public:
  LineEdit(TextAreaImpl& c, QWidget* parent) : QLineEdit(parent), control(c) {
    setValidator(new OneLineValidator(this));
  }
  TextAreaImpl& control;

 protected:
  bool event(QEvent* e) override {
    // The menu bar entered from the keyboard (Alt with a letter, Alt alone) takes the focus, and
    // Qt's field would drop its selection; the Edit items are to act on that selection, as they
    // do when the menus are opened by F10 or the mouse, which leave the focus where it is.
    if (e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent&>(*e).reason() == Qt::MenuBarFocusReason) {
      QFocusEvent kept(QEvent::FocusOut, Qt::PopupFocusReason);
      return QLineEdit::event(&kept);
    }
    return FieldEvent(
        control, *this, *e, [this](QEvent* x) { return QLineEdit::event(x); },
        [this](const QKeyEvent& key) { return RefusedByLimit(key); });
  }

 private:
  // A typed character that the character limit has no room for is refused as any refused key
  // is: with the alert sound, the text and the selection kept. The widget would drop it without
  // a sound, and a count would lose a digit unnoticed. Typed text replaces the selection, so the
  // selection makes room.
  bool RefusedByLimit(const QKeyEvent& key) {
    if (isReadOnly() || !TypesText(key)) return false;
    if (text().size() - selectedText().size() + key.text().size() <= maxLength()) return false;
    Beep();
    return true;
  }
};

// The style keeps what it draws of a scroll bar in the pixmap cache under keys that name the
// palette by its identity, and each field with colours of its own has a palette of its own: every
// new window's scroll bars would be new entries, kept long after the window has gone. Scroll bars
// of fields draw with one palette for all that look alike, so those entries serve every window.
class ScrollBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider)
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    QStyleOptionSlider same(*slider);
    same.palette = Shared(slider->palette);
    QProxyStyle::drawComplexControl(control, &same, painter, widget);
  }

 private:
  const QPalette& Shared(const QPalette& palette) const {
    for (const QPalette& known : palettes_)
      if (known == palette) return known;
    return palettes_.emplace_back(palette);
  }
  mutable std::deque<QPalette> palettes_;  // each palette a field has shown, once
};

ScrollBarStyle& ScrollBarStyleOfFields() {
  // The application's style underneath; never deleted, as scroll bars may outlive statics.
  static auto* style = new ScrollBarStyle(QApplication::style()->name());
  return *style;
}

class TextEdit : public QTextEdit {
 public:
  TextEdit(TextAreaImpl& c, QWidget* parent) : QTextEdit(parent), control(c) {
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
      bar->setStyle(&ScrollBarStyleOfFields());
  }
  TextAreaImpl& control;

 protected:
  bool event(QEvent* e) override {
    return FieldEvent(control, *this, *e, [this](QEvent* x) { return QTextEdit::event(x); });
  }
  bool viewportEvent(QEvent* e) override {
    if (EndsComposition(*e)) EndComposition(*this);
    return DeliverToField(control, *this, *e,
                          [this](QEvent* x) { return QTextEdit::viewportEvent(x); });
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (const auto data = InsertableData(control, *this, source))
      InsertAsOneStep(*this, [&] { QTextEdit::insertFromMimeData(data.get()); });
  }
};

}  // namespace

QWidget* MakeFieldWidget(TextAreaImpl& field, QWidget* parent) {
  if (field.multiline) return new TextEdit(field, parent);
  return new LineEdit(field, parent);
}

}  // namespace fw::internal
