/*
 * Backs the text field control: TextAreaImpl keeps the field's text and settings, makes either a
 * one-line QLineEdit or a multi-line QTextEdit through MakeFieldWidget, and pushes its settings
 * onto that widget in ApplyState. The public TextArea methods read and write the live widget when
 * there is one, and most fall back to the stored state when there is none. Callers count selection
 * positions in code points; Utf16Index and CharacterCount convert them to and from the widgets'
 * UTF-16 indexes. Setters that move text or the cursor end any input composition first, and
 * changing Multiline replaces the widget with the other kind, carrying the current text across.
 */
#include "text_area.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "clamp.h"
#include "composition.h"
#include "field_widgets.h"
#include "framework/property_list.h"
#include "framework/runtime.h"
#include "key_codes.h"
#include "undo_steps.h"
#include "utf8.h"

namespace fw {

namespace internal {

namespace {

// The text of a multi-line field with CR between lines, as the design data writes it.
std::string FromDocument(const QTextDocument& doc) {
  // toRawText keeps paragraph and line separators (U+2029, U+2028) instead of turning them into
  // LF, so each one becomes CR here; two paragraphs "a" and "b" give "a\rb".
  QString raw = doc.toRawText();
  for (QChar& c : raw)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\r';
  return U(raw);
}

// CR LF and lone CR become the LF on which setPlainText splits paragraphs.
QString ToDocument(const std::string& text) {
  return DisplayText(text);
}

// Positions in characters (code points) and in the platform's UTF-16 units.
int Utf16Index(const QString& s, std::int64_t characters) {
  // A valid surrogate pair counts as one character and moves two units, while a lone surrogate
  // counts as one. The walk stops at the end, so a count past the text gives s.size(). For "a😀b"
  // (units a, high, low, b), 2 characters give index 3.
  int i = 0;
  for (std::int64_t n = 0; n < characters && i < s.size(); ++n)
    i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
  return i;
}

std::int64_t CharacterCount(const QString& s, int utf16Index) {
  std::int64_t n = 0;
  // The index is clamped into the string, so a negative index gives 0. An index between a pair's
  // halves counts that pair whole: for "a😀b" and index 2, i goes 0→1→3 and the result is 2.
  const int end = std::clamp(utf16Index, 0, static_cast<int>(s.size()));
  for (int i = 0; i < end; ++n)
    i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
  return n;
}

bool AllBold(const QTextDocument& doc, int start, int end) {
  // A fragment with no weight of its own takes the boldness of the document's default font; any
  // weight at or above Bold counts as bold.
  auto bold = [&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold
                                                  : doc.defaultFont().bold();
  };
  // An empty selection reports the format at the cursor.
  if (start >= end) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(start);
    return bold(c.charFormat());
  }
  // Every fragment overlapping [start, end) must be bold; fragments that only touch an edge are
  // skipped by the check below.
  for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      if (!bold(f.charFormat())) return false;
    }
  }
  return true;
}

}  // namespace

QWidget* TextAreaImpl::MakeWidget(QWidget* parent) {
  return MakeFieldWidget(*this, parent);
}

void TextAreaImpl::ApplyState(bool withText) {
  const QFont qfont = MakeFont(style.font);
  // A tab-stop field takes focus by tab and by click, any other field only by click.
  widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  widget->setFont(qfont);
  QPalette p = widget->palette();
  p.setColor(QPalette::Base, Rgb(background));
  p.setColor(QPalette::Text, Rgb(style.textColor));
  widget->setPalette(p);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setFrame(hasBorder);
    line->setReadOnly(readOnly);
    line->setAlignment(HorizontalAlignment(style.alignment) | Qt::AlignVCenter);
    // 0 (no limit) and any value above 32767 both become 32767, the largest length used here.
    line->setMaxLength(maxChars > 0 ? ClampToInt(maxChars, 1, 32767) : 32767);
    if (withText) line->setText(Q(text));
  } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
    edit->setFrameShape(hasBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setReadOnly(readOnly);
    edit->setAcceptRichText(styled);
    edit->setTabChangesFocus(!allowTabs);
    edit->setHorizontalScrollBarPolicy(hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // With a horizontal scroll bar, lines never wrap; without one, they wrap at the widget's
    // width.
    edit->setLineWrapMode(hScroll ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    // The document's default font is what AllBold falls back on for text with no weight of its
    // own.
    edit->document()->setDefaultFont(qfont);
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(HorizontalAlignment(style.alignment));
    edit->document()->setDefaultTextOption(option);
    // With withText false, what the user typed stays in the widget.
    if (withText) edit->setPlainText(ToDocument(text));
  }
}

bool TextAreaImpl::KeyDown(const QKeyEvent& event) {
  if (!keyDown) return false;
  std::optional<std::string> key = KeyTextOf(event);
  if (!key) return false;
  Ref<TextArea> sender = self.SelfAs<TextArea>();
  bool discard = true;  // a handler that fails does not let its key through
  RunGuarded([&] { discard = keyDown(sender, *key); });
  return discard;
}

TextAreaImpl* FieldOf(const QLineEdit& edit) {
  Control::Impl* control = ControlOfWidget(&edit);
  // A line edit that is a control's own widget is a one-line field's.
  return control && control->widget == &edit ? static_cast<TextAreaImpl*>(control) : nullptr;
}

QTextDocument* DocumentOf(const TextArea& field) {
  // EnsureWidget makes the widget if needed; a one-line field, or no widget at all, gives null.
  auto* edit = qobject_cast<QTextEdit*>(field.impl().EnsureWidget());
  return edit ? edit->document() : nullptr;
}

}  // namespace internal

namespace {

internal::TextAreaImpl& Of(const TextArea& field) {
  return static_cast<internal::TextAreaImpl&>(field.impl());
}

}  // namespace

TextArea::TextArea() : RectControl(&internal::MakeImpl<internal::TextAreaImpl>) {}

std::string TextArea::Text() const {
  // The live widget comes first, because it holds what the user typed, which the stored text no
  // longer tracks.
  if (auto* line = qobject_cast<QLineEdit*>(Of(*this).widget)) return internal::U(line->text());
  if (auto* edit = qobject_cast<QTextEdit*>(Of(*this).widget))
    return internal::FromDocument(*edit->document());
  // No widget (not made yet, or its window is gone): a one-line field still holds no line break.
  if (!Of(*this).multiline) return Of(*this).text.substr(0, Of(*this).text.find_first_of("\r\n"));
  return Of(*this).text;
}

void TextArea::SetText(const std::string& text) {
  // Stored first, so a widget made later or remade by a Multiline change starts from this text.
  Of(*this).text = text;
  QWidget* w = Of(*this).EnsureWidget();
  // Code sets what the field holds and where its cursor is; a composition would not survive it.
  if (w) internal::EndComposition(*w);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(internal::Q(text));
  if (auto* edit = qobject_cast<QTextEdit*>(w)) edit->setPlainText(internal::ToDocument(text));
}

std::int64_t TextArea::SelStart() const {
  if (auto* line = qobject_cast<QLineEdit*>(Of(*this).widget)) {
    // With a selection this is its start, otherwise the cursor position.
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    return internal::CharacterCount(line->text(), at);
  }
  if (auto* edit = qobject_cast<QTextEdit*>(Of(*this).widget))
    return internal::CharacterCount(edit->document()->toRawText(),
                                    edit->textCursor().selectionStart());
  // With no widget there is no cursor, so the start is 0.
  return 0;
}

void TextArea::SetSelStart(std::int64_t start) {
  QWidget* w = Of(*this).EnsureWidget();
  if (w) internal::EndComposition(*w);
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    // A negative start is taken as 0; a start past the end lands at the end, because Utf16Index
    // stops there.
    line->setCursorPosition(internal::Utf16Index(line->text(), std::max<std::int64_t>(0, start)));
  } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
    QTextCursor c = edit->textCursor();
    c.setPosition(
        internal::Utf16Index(edit->document()->toRawText(), std::max<std::int64_t>(0, start)));
    edit->setTextCursor(c);
  }
}

std::int64_t TextArea::SelLength() const {
  if (auto* line = qobject_cast<QLineEdit*>(Of(*this).widget)) {
    if (!line->hasSelectedText()) return 0;
    // Counts the code points of the selected text itself, so a selected emoji is 1 even though it
    // is 2 units long.
    return internal::CharacterCount(line->selectedText(),
                                    static_cast<int>(line->selectedText().size()));
  }
  if (auto* edit = qobject_cast<QTextEdit*>(Of(*this).widget)) {
    const QString raw = edit->document()->toRawText();
    const QTextCursor c = edit->textCursor();
    // Taking the difference of two counts from the start of the document means a surrogate pair
    // inside the selection counts once.
    return internal::CharacterCount(raw, c.selectionEnd()) -
           internal::CharacterCount(raw, c.selectionStart());
  }
  return 0;
}

void TextArea::SetSelLength(std::int64_t length) {
  // The selection is anchored at the current SelStart; with no widget yet, SelStart gives 0, so
  // the selection starts at the beginning of the text.
  const std::int64_t start = SelStart();
  const std::int64_t len = std::max<std::int64_t>(0, length);
  QWidget* w = Of(*this).EnsureWidget();
  if (w) internal::EndComposition(*w);
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    const QString t = line->text();
    const int from = internal::Utf16Index(t, start);
    const int to = internal::Utf16Index(t, start + len);
    // A zero length, or one clipped to nothing at the end of the text, only places the cursor.
    if (to > from)
      line->setSelection(from, to - from);
    else
      line->setCursorPosition(from);
  } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
    const QString raw = edit->document()->toRawText();
    QTextCursor c = edit->textCursor();
    c.setPosition(internal::Utf16Index(raw, start));
    // The anchor stays at the start and the cursor moves to the end; both indexes are clamped to
    // the text by Utf16Index.
    c.setPosition(internal::Utf16Index(raw, start + len), QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
  }
}

bool TextArea::SelBold() const {
  auto* edit = qobject_cast<QTextEdit*>(Of(*this).widget);
  // With no multi-line widget, including any one-line field, the field's font style decides.
  if (!edit) return Of(*this).style.font.bold;
  const QTextCursor c = edit->textCursor();
  return internal::AllBold(*edit->document(), c.selectionStart(), c.selectionEnd());
}

void TextArea::SetSelBold(bool bold) {
  auto* edit = qobject_cast<QTextEdit*>(Of(*this).EnsureWidget());
  // A plain-text field has one style for all of its text.
  if (!edit || !Of(*this).styled) return;
  internal::EndComposition(*edit);
  QTextCursor c = edit->textCursor();
  // Only the weight is set in this format, so merging it keeps the selection's other character
  // formatting.
  QTextCharFormat f;
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  // A style the program sets is no edit of the user's to undo.
  internal::ChangeWithoutUndoStep(*edit->document(), [&] { c.mergeCharFormat(f); });
  edit->setTextCursor(c);
}

bool TextArea::Multiline() const {
  return Of(*this).multiline;
}
bool TextArea::ReadOnly() const {
  return Of(*this).readOnly;
}
std::int64_t TextArea::MaximumCharactersAllowed() const {
  return Of(*this).maxChars;
}

void TextArea::AddEventHandler(int eventId, const Ref<Delegate>& handler) {
  // Only KeyDown is bound here; every other event goes to the base control.
  if (eventId != EventId::KeyDown) return Control::AddEventHandler(eventId, handler);
  // The bound handler returns true to discard the key, as TextAreaImpl::KeyDown applies it.
  Of(*this).keyDown = internal::Bind<bool, Ref<TextArea>, std::string>(
      *this, handler, "KeyDown", "( TextArea, String ) as Boolean");
}

void TextArea::SetProperty(const std::string& name, const PropertyValue& value) {
  internal::TextAreaImpl& d = Of(*this);
  // Font and text-style names are tried first, and a name TextStyle accepts is applied to the
  // widget at once.
  if (d.style.Set(name, value)) {
    d.ApplyAll();
    return;
  }
  if (name == "Value") {
    d.text = value.Text();
    // Going through SetText also ends any composition and converts line breaks for a multi-line
    // widget.
    if (d.widget) SetText(d.text);
  } else if (name == "Multiline") {
    // The user's current text is captured before the widget may be replaced, so switching kinds
    // keeps what was typed.
    if (d.widget) d.text = Text();
    const bool wasMultiline = d.multiline;
    d.multiline = value.Boolean();
    if (d.widget && wasMultiline != d.multiline) {
      // Another kind of field: the old widget goes once its events are done.
      QWidget* old = d.widget;
      // The old widget is hidden at once and unlinked from its control, so FieldOf no longer
      // treats it as this field's; deleteLater waits until its pending events are done.
      old->hide();
      old->setProperty(internal::kControlProperty, QVariant());
      old->deleteLater();
      d.widget = nullptr;
      // Makes a widget of the new kind in its place.
      d.EnsureWidget();
    }
  } else if (name == "ReadOnly") {
    d.readOnly = value.Boolean();
    d.ApplyAll();
  } else if (name == "HasBorder" || name == "AllowStyledText" || name == "HasHorizontalScrollbar" ||
             name == "HasVerticalScrollbar" || name == "AllowTabs" ||
             name == "MaximumCharactersAllowed" || name == "BackgroundColor") {
    if (name == "HasBorder") d.hasBorder = value.Boolean();
    if (name == "AllowStyledText") d.styled = value.Boolean();
    if (name == "HasHorizontalScrollbar") d.hScroll = value.Boolean();
    if (name == "HasVerticalScrollbar") d.vScroll = value.Boolean();
    if (name == "AllowTabs") d.allowTabs = value.Boolean();
    // A negative maximum becomes 0, which means no limit.
    if (name == "MaximumCharactersAllowed") d.maxChars = std::max<std::int64_t>(0, value.Integer());
    if (name == "BackgroundColor") d.background = value.Rgb();
    d.ApplyAll();
  } else {
    // Any other name is a property that every control has.
    Control::SetProperty(name, value);
  }
}

}  // namespace fw
